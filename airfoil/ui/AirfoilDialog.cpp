#include "airfoil/ui/AirfoilDialog.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <exception>

#include "airfoil/XFoilRunner.h"
#include "common/Errors.h"
#include "common/Numbers.h"
#include "common/Utf8.h"
#include "controls/Canvas.h"
#include "controls/Dialogs.h"
#include "controls/Guard.h"
#include "controls/Layout.h"
#include "controls/Texts.h"
#include "controls/UserEvent.h"
#include "tables/TableOps.h"

using namespace volmaro::airfoil;
using volmaro::layout::MakeLabel;
using volmaro::layout::Place;
using volmaro::ui::Dialogs;
using volmaro::ui::Q;
using volmaro::ui::S;

namespace {

QString PercentAt(double value, double at)
{
    return Q(volmaro::FormatFixed(100 * value, 1)) + QStringLiteral(" % à ") + Q(volmaro::FormatFixed(100 * at, 1)) +
           QStringLiteral(" %");
}

QLineEdit* MakeBox(QWidget* parent, const char* name, int x, int y, int w, bool readOnly)
{
    auto* box = Place(new QLineEdit(parent), name, x, y, w, 21);
    box->setReadOnly(readOnly);
    box->setAlignment(Qt::AlignRight);
    return box;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, int x, int y, int w)
{
    auto* button = Place(new QPushButton(text, parent), name, x, y, w, 25);
    button->setAutoDefault(false);
    return button;
}

const char* const kNoXFoil =
    "XFoil n'est pas installé sur cet ordinateur (paquet Debian « xfoil ») : le Cz max peut être tapé dans sa case.";

}  // namespace

TAirfoilDialog::TAirfoilDialog(Section section, bool isNaca, const QString& reynoldsText, AddRow addRow,
                               QWidget* parent)
    : QDialog(parent), section_(std::move(section)), isNaca_(isNaca), addRow_(std::move(addRow))
{
    // The figures first: a section the computation refuses opens no dialog.
    const Shape shape = SectionShape(section_);
    const ZeroLift zeroLift = InviscidZeroLift(section_);
    alpha0Text_ = Q(volmaro::FormatFixed(zeroLift.alpha0, 2));
    cm0Text_ = Q(volmaro::FormatFixed(zeroLift.cm0, 3));

    setObjectName(QStringLiteral("AirfoilDialog"));
    setWindowTitle(QStringLiteral("Profil"));
    setFont(volmaro::layout::MainFont());
    setFixedSize(kDrawingWidth + 16, 420);

    PB_Profil = Place(new volmaro::ui::Canvas(kDrawingWidth, kDrawingHeight, this), "PB_Profil", 8, 8, kDrawingWidth,
                      kDrawingHeight);

    int y = kDrawingHeight + 16;
    L_Nom = MakeLabel(this, "L_Nom", Q(volmaro::VisibleText(section_.name)), 8, y, kDrawingWidth, 18);
    L_Nom->setFont(volmaro::layout::SizedFont(13, true));
    y += 24;
    MakeLabel(this, "L_EpaisseurTitre", QStringLiteral("Epaisseur max :"), 8, y, 100, 18);
    L_Epaisseur = MakeLabel(this, "L_Epaisseur", PercentAt(shape.thickness, shape.thicknessAt), 110, y, 180, 18);
    MakeLabel(this, "L_CambrureTitre", QStringLiteral("Cambrure max :"), 310, y, 100, 18);
    L_Cambrure = MakeLabel(this, "L_Cambrure", PercentAt(shape.camber, shape.camberAt), 412, y, 180, 18);
    MakeLabel(this, "L_Corde", QStringLiteral("(en % de la corde, position depuis le bord d'attaque)"), 8, y + 18, 400,
              18);
    y += 46;

    MakeLabel(this, "L_Alpha0", QStringLiteral("Alpha 0 [°]"), 8, y + 2, 80, 18);
    E_Alpha0 = MakeBox(this, "E_Alpha0", 90, y, 70, true);
    E_Alpha0->setText(alpha0Text_);
    MakeLabel(this, "L_Cmo", QStringLiteral("Cmo"), 190, y + 2, 40, 18);
    E_Cmo = MakeBox(this, "E_Cmo", 232, y, 70, true);
    E_Cmo->setText(cm0Text_);
    MakeLabel(this, "L_Inviscide", QStringLiteral("(écoulement non visqueux, méthode des panneaux)"), 320, y + 2, 290,
              18);
    y += 36;

    MakeLabel(this, "L_Reynolds", QStringLiteral("Reynolds"), 8, y + 2, 80, 18);
    E_Reynolds = MakeBox(this, "E_Reynolds", 90, y, 90, false);
    E_Reynolds->setText(reynoldsText);
    B_XFoil = MakeButton(this, "B_XFoil", QStringLiteral("Calculer avec XFoil"), 200, y - 2, 150);
    B_Annuler = MakeButton(this, "B_Annuler", QStringLiteral("Annuler"), 360, y - 2, 90);
    B_Annuler->setEnabled(false);
    y += 30;
    PB_XFoil = Place(new QProgressBar(this), "PB_XFoil", 200, y, 250, 18);
    PB_XFoil->setRange(0, 100);
    PB_XFoil->setValue(0);
    PB_XFoil->setTextVisible(false);
    L_XFoil = MakeLabel(this, "L_XFoil", QString(), 460, y, 150, 18);
    y += 30;

    MakeLabel(this, "L_CzMax", QStringLiteral("Cz max"), 8, y + 2, 80, 18);
    E_CzMax = MakeBox(this, "E_CzMax", 90, y, 70, false);
    MakeLabel(this, "L_CzMaxAide", QStringLiteral("(calculé par XFoil, ou tapé)"), 170, y + 2, 200, 18);
    y += 40;

    B_Ajouter = MakeButton(this, "B_Ajouter", QStringLiteral("Ajouter à la banque"), 8, y, 150);
    B_EnregistrerDat = MakeButton(this, "B_EnregistrerDat", QStringLiteral("Enregistrer *.dat"), 168, y, 130);
    B_EnregistrerDat->setVisible(isNaca_);
    B_Fermer = MakeButton(this, "B_Fermer", QStringLiteral("Fermer"), kDrawingWidth + 8 - 90, y, 90);

    if (!XFoilAvailable()) {
        B_XFoil->setEnabled(false);
        B_XFoil->setToolTip(QString::fromUtf8(kNoXFoil));
    }

    using volmaro::ui::OnUserEvent;
    OnUserEvent(B_XFoil, &QPushButton::clicked, this, &TAirfoilDialog::B_XFoilClick);
    OnUserEvent(B_Annuler, &QPushButton::clicked, this, &TAirfoilDialog::B_AnnulerClick);
    OnUserEvent(B_Ajouter, &QPushButton::clicked, this, &TAirfoilDialog::B_AjouterClick);
    OnUserEvent(B_EnregistrerDat, &QPushButton::clicked, this, &TAirfoilDialog::B_EnregistrerDatClick);
    connect(B_Fermer, &QPushButton::clicked, this, &QDialog::close);

    DrawSection();
}

TAirfoilDialog::~TAirfoilDialog()
{
    StopWorker();
}

// The section at one scale for x and y, centred, with the chord line dotted: upper
// surface, lower surface, and the mean line in another colour.
void TAirfoilDialog::DrawSection()
{
    PB_Profil->Clear(Qt::white);
    const Surfaces surfaces = SectionSurfaces(section_);
    double low = 0, high = 0;
    for (const auto* line : {&surfaces.upper, &surfaces.lower})
        for (const Point& p : *line) {
            low = std::min(low, p.y);
            high = std::max(high, p.y);
        }
    const int margin = 12;
    const double width = kDrawingWidth - 2 * margin;
    double scale = width;
    if ((high - low) * scale > kDrawingHeight - 2 * margin) scale = (kDrawingHeight - 2 * margin) / (high - low);
    const double middle = kDrawingHeight / 2.0 + (high + low) / 2 * scale;
    const auto X = [&](double x) { return static_cast<int>(std::lround(margin + x * scale)); };
    const auto Y = [&](double y) { return static_cast<int>(std::lround(middle - y * scale)); };

    PB_Profil->SetPenStyle(Qt::DotLine);
    PB_Profil->Line(X(0), Y(0), X(1), Y(0), QColor(160, 160, 160));
    PB_Profil->SetPenStyle(Qt::SolidLine);
    const auto polyline = [&](const std::vector<Point>& points, const QColor& colour, int pen) {
        for (std::size_t i = 1; i < points.size(); ++i)
            PB_Profil->Line(X(points[i - 1].x), Y(points[i - 1].y), X(points[i].x), Y(points[i].y), colour, pen);
    };
    polyline(surfaces.upper, Qt::black, 2);
    polyline(surfaces.lower, Qt::black, 2);
    polyline(surfaces.meanLine, QColor(200, 0, 0), 1);
}

// --- XFoil -------------------------------------------------------------------------------------

void TAirfoilDialog::B_XFoilClick()
{
    if (Running()) return;
    const double reynolds = volmaro::StrToFloat(S(E_Reynolds->text()));
    XFoilRequest request;
    request.reynolds = reynolds;
    if (!std::isfinite(reynolds) || reynolds < 1000 || reynolds > 1e9)
        throw volmaro::VolmaroError("Le nombre de Reynolds doit être compris entre 1000 et 1000000000.");
    lastAlpha_ = request.lastAlpha;
    cancel_ = false;
    ShowRunning(true);
    L_XFoil->setText(QStringLiteral("XFoil démarre…"));
    // The worker owns copies of what it reads; it reports through queued calls on this
    // dialog, which are dropped if the dialog is gone (it waits for the worker first).
    worker_ = std::thread([this, section = section_, request] {
        bool ok = false, cancelled = false;
        double clMax = 0;
        QString message;
        try {
            const XFoilResult r = XFoilMaxLift(
                section, request,
                [this](double alpha) {
                    QMetaObject::invokeMethod(
                        this, [this, alpha] { XFoilProgress(alpha); }, Qt::QueuedConnection);
                },
                [this] { return cancel_.load(); });
            clMax = r.clMax;
            ok = true;
        } catch (const XFoilCancelledError&) {
            cancelled = true;
        } catch (const std::exception& e) {
            message = QString::fromUtf8(e.what());
        } catch (...) {
            message = QStringLiteral("XFoil : erreur inconnue.");
        }
        QMetaObject::invokeMethod(
            this, [this, ok, clMax, message, cancelled] { XFoilDone(ok, clMax, message, cancelled); },
            Qt::QueuedConnection);
    });
}

void TAirfoilDialog::B_AnnulerClick()
{
    cancel_ = true;
}

void TAirfoilDialog::XFoilProgress(double alpha)
{
    if (!Running()) return;
    const int percent = static_cast<int>(std::lround(100 * std::clamp(alpha / lastAlpha_, 0.0, 1.0)));
    PB_XFoil->setValue(percent);
    L_XFoil->setText(QStringLiteral("Incidence ") + Q(volmaro::FormatFixed(alpha, 1)) + QStringLiteral("°"));
}

void TAirfoilDialog::XFoilDone(bool ok, double clMax, const QString& message, bool cancelled)
{
    if (worker_.joinable()) worker_.join();
    ShowRunning(false);
    if (ok) {
        E_CzMax->setText(Q(volmaro::FormatFixed(clMax, 2)));
        PB_XFoil->setValue(100);
        L_XFoil->setText(QStringLiteral("Terminé"));
        return;
    }
    PB_XFoil->setValue(0);
    L_XFoil->setText(cancelled ? QStringLiteral("Annulé") : QStringLiteral("Echec"));
    // Outside any user action: the message box is shown here, the Cz max box left for typing.
    if (!cancelled) volmaro::ui::RunGuarded([&] { Dialogs().Error(message); });
}

void TAirfoilDialog::ShowRunning(bool running)
{
    B_XFoil->setEnabled(!running && XFoilAvailable());
    B_Annuler->setEnabled(running);
    E_Reynolds->setReadOnly(running);
}

void TAirfoilDialog::StopWorker()
{
    if (!worker_.joinable()) return;
    cancel_ = true;
    worker_.join();
}

void TAirfoilDialog::closeEvent(QCloseEvent* event)
{
    StopWorker();
    QDialog::closeEvent(event);
}

void TAirfoilDialog::reject()
{
    StopWorker();
    QDialog::reject();
}

// --- The bank and the file ---------------------------------------------------------------------

void TAirfoilDialog::B_AjouterClick()
{
    const std::string czMax = S(E_CzMax->text().trimmed());
    if (czMax.empty() || !volmaro::IsFloatText(czMax) || !std::isfinite(volmaro::StrToFloat(czMax))) {
        Dialogs().Warning(
            QStringLiteral("Le Cz max n'est pas un nombre : calculez-le avec XFoil ou tapez-le avant d'ajouter le "
                           "profil à la banque."));
        return;
    }
    std::string name = section_.name;
    std::replace(name.begin(), name.end(), ';', ' ');
    // A cancelled question about a name already in the bank leaves the dialog open.
    if (addRow_ && !addRow_({name, S(alpha0Text_), S(cm0Text_), czMax})) return;
    accept();
}

void TAirfoilDialog::B_EnregistrerDatClick()
{
    volmaro::ui::FileRequest request;
    request.filter = QStringLiteral("Profils (*.dat)|*.dat");
    request.defaultExt = QStringLiteral("dat");
    const std::optional<QString> file = Dialogs().SaveFileName(request);
    if (!file) return;
    volmaro::WriteFileBytes(S(*file), SeligBytes(section_));
}
