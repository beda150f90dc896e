#include "app/ui/U_About.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "app/ui/ProgramIcon.h"
#include "controls/Layout.h"
#include "controls/Pictures.h"
#include "controls/UserEvent.h"

using volmaro::layout::MakeLabel;
using volmaro::layout::Place;

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("A propos"));
    setWindowIcon(volmaro::ui::ProgramIcon());
    setFont(volmaro::layout::SizedFont(11));
    setModal(false);
    // Fixed dialog border: no resizing, no minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    setFixedSize(298, 213);
    setAttribute(Qt::WA_QuitOnClose, false);

    // Lowered outer bevel with a raised inner bevel.
    Panel1 = Place(new QFrame(this), "Panel1", 13, 8, 276, 161);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);
    auto* inner = Place(new QFrame(Panel1), "Panel1Inner", 1, 1, 274, 159);
    inner->setFrameShape(QFrame::Panel);
    inner->setFrameShadow(QFrame::Raised);
    inner->lower();

    ProgramIcon = MakeLabel(Panel1, "ProgramIcon", QString(), 13, 7, 72, 59);
    volmaro::pictures::SetPictureWhenShown(ProgramIcon, volmaro::pictures::AboutIcon, QSize(72, 59));
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setAlignment(Qt::AlignCenter);

    ProductName = MakeLabel(Panel1, "ProductName", QStringLiteral("Volmaro3.exe"), 146, 10, 110, 20);
    ProductName->setFont(volmaro::layout::SizedFont(16));
    Version = MakeLabel(Panel1, "Version", QStringLiteral("Version 31      2006"), 128, 40, 120, 13);

    Disclaimer = MakeLabel(Panel1, "Disclaimer",
                           QStringLiteral("Faites de ce logiciel ce que bon vous semble : son auteur décline toute "
                                          "responsabilité en cas de casse de votre planeur."),
                           13, 73, 250, 52);
    Disclaimer->setWordWrap(true);
    Disclaimer->setAlignment(Qt::AlignCenter);

    // Wrapped on two lines, kept inside the panel.
    Comments = MakeLabel(Panel1, "Comments", QStringLiteral("Les développeurs de Volmaro"), 160, 128, 108, 28);
    Comments->setWordWrap(true);

    OKButton = Place(new QPushButton(QStringLiteral("OK"), this), "OKButton", 111, 180, 75, 25);
    OKButton->setDefault(true);
    volmaro::ui::OnUserEvent(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);

    // Centred on the screen.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

TAboutBox::~TAboutBox() = default;

void TAboutBox::OKButtonClick()
{
    hide();
}
