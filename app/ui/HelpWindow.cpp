#include "app/ui/HelpWindow.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QListWidget>
#include <QShortcut>
#include <QSplitter>
#include <QTextBrowser>
#include <QUrl>

#include "controls/Layout.h"

// The help pages live in a resource of the GUI library; a static library needs its
// resources registered by name.
static void RegisterHelpResources()
{
    Q_INIT_RESOURCE(help);
}

namespace {

struct Topic {
    const char* title;
    const char* page;
};

// Table of contents, in reading order.
const Topic kTopics[] = {
    {"Sommaire", "sommaire.html"},
    {"Prise en main", "demarrage.html"},
    {"Page Principale", "principale.html"},
    {"Les résultats et leurs unités", "resultats.html"},
    {"Le centrage proposé", "centrage.html"},
    {"Courbe des moments et polaire", "graphiques.html"},
    {"Hangar et banque de profils", "tables.html"},
    {"Page Voilure", "voilure.html"},
    {"Maquettes et outils", "outils.html"},
    {"Fenêtre Mémoire", "memoire.html"},
    {"Formats des fichiers", "fichiers.html"},
};

const QString kPrefix = QStringLiteral("qrc:/help/");

HelpWindow* helpWindow = nullptr;

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    RegisterHelpResources();
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Volmaro - Comment ça marche ?"));
    setFont(volmaro::layout::SizedFont(13));
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(860, 620);
    // Escape closes the help, as it closes a dialog.
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);

    auto* splitter = new QSplitter(this);
    contents_ = new QListWidget(splitter);
    contents_->setObjectName(QStringLiteral("HelpContents"));
    for (const Topic& topic : kTopics) {
        auto* item = new QListWidgetItem(QString::fromUtf8(topic.title), contents_);
        item->setData(Qt::UserRole, QString::fromLatin1(topic.page));
    }
    text_ = new QTextBrowser(splitter);
    text_->setObjectName(QStringLiteral("HelpText"));
    text_->setOpenExternalLinks(false);
    splitter->addWidget(contents_);
    splitter->addWidget(text_);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 640});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(splitter);

    connect(contents_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row < static_cast<int>(std::size(kTopics))) ShowTopic(QString::fromLatin1(kTopics[row].page));
    });
    connect(text_, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) { SourceChanged(url); });
}

void HelpWindow::ShowContents()
{
    ShowTopic(QString::fromLatin1(kTopics[0].page));
}

void HelpWindow::ShowTopic(const QString& page)
{
    const QUrl url(kPrefix + page);
    if (text_->source() != url) text_->setSource(url);
    SourceChanged(url);
}

void HelpWindow::SourceChanged(const QUrl& url)
{
    // The list follows the page shown, also when it was reached through a link.
    const QString page = url.fileName();
    for (int row = 0; row < contents_->count(); ++row) {
        if (contents_->item(row)->data(Qt::UserRole).toString() == page) {
            const QSignalBlocker blocker(contents_);
            contents_->setCurrentRow(row);
            return;
        }
    }
}

HelpWindow* TheHelpWindow()
{
    return helpWindow;
}

void OpenHelpContents()
{
    if (!helpWindow) helpWindow = new HelpWindow;
    helpWindow->ShowContents();
    helpWindow->show();
    helpWindow->raise();
    helpWindow->activateWindow();
}

void DestroyHelpWindow()
{
    delete helpWindow;
    helpWindow = nullptr;
}
