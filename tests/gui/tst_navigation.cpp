// Page navigation through the tabs and the menu titles, the memory window following the
// page "Principale", the about box and the help command, driven through the real widgets.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include "app/HelpWindow.h"
#include "app/Startup.h"
#include "app/U_About.h"
#include "app/U_Volmaro31.h"
#include "controls/Dialogs.h"
#include "controls/EditBox.h"
#include "memory/U_Memoire.h"
#include "FakeDialogs.h"
#include "TestFiles.h"
#include "UserActions.h"

namespace {


// Enabled state of the menu titles "Voilure", "Banque de profils", "Mémoire", "Hangar" and
// "? Aide ?", as the menu bar shows them.
QList<bool> MenuStates()
{
    QList<bool> states;
    for (QMenu* menu : {Form1->M_Voilure, Form1->M_Pfl, Form1->M_Memoire, Form1->M_Hangar, Form1->M_aide})
        states << menu->menuAction()->isEnabled();
    return states;
}

const QList<bool> kAllEnabled = {true, true, true, true, true};
const QList<bool> kPrincipaleMenus = {false, true, true, true, true};
const QList<bool> kOtherPageMenus = {true, false, false, false, true};

}  // namespace

class TestNavigation : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        dialogs_ = InstallFakeDialogs();
    }

    // The windows of a start-up in an empty folder, which stops early; the last step of a
    // complete start-up then chooses the page "Principale" from code, and the window opens.
    void init()
    {
        dir_ = std::make_unique<WorkFolder>();
        QVERIFY(dir_->IsValid());
        CreateWindows();
        dialogs_->errors.clear();
        dialogs_->helpRequests = 0;
        Form1->SelectPage(Form1->TS_principale);
        F_Memoire->hide();
        ShowMainWindow();
    }

    void cleanup()
    {
        DestroyWindows();
        dir_.reset();
    }

    // The page "Principale" coming into view with the window brings the memory window;
    // selecting it from code ran no PC1Change: every menu is enabled.
    void firstDisplayShowsTheMemoryWindow()
    {
        QVERIFY(F_Memoire->isVisible());
        QCOMPARE(MenuStates(), kAllEnabled);
    }

    void tabsSetTheMenusAndTheMemoryWindow()
    {
        ClickTab(1);
        QCOMPARE(Form1->PC1->currentWidget(), Form1->TS_Voilure);
        QCOMPARE(MenuStates(), kOtherPageMenus);
        QVERIFY(!Form1->M_Pfl->isEnabled());
        QVERIFY(!F_Memoire->isVisible());
        QCOMPARE(Form1->focusWidget(), static_cast<QWidget*>(Form1->E_SaisieVoilure));

        ClickTab(0);
        QCOMPARE(Form1->PC1->currentWidget(), Form1->TS_principale);
        QCOMPARE(MenuStates(), kPrincipaleMenus);
        QVERIFY(F_Memoire->isVisible());
        QVERIFY(dialogs_->errors.isEmpty());
    }

    // "Maquettes et outils" leaves the memory window as it was.
    void toolsPageLeavesTheMemoryWindow_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("visible");
        QTest::newRow("from Principale") << 0 << true;
        QTest::newRow("from Voilure") << 1 << false;
    }

    void toolsPageLeavesTheMemoryWindow()
    {
        QFETCH(int, from);
        QFETCH(bool, visible);
        ClickTab(from);
        ClickTab(2);
        QCOMPARE(Form1->PC1->currentWidget(), Form1->TS_MAquette);
        QCOMPARE(F_Memoire->isVisible(), visible);
        QCOMPARE(MenuStates(), kOtherPageMenus);
    }

    // Right after start-up: opening "Voilure" shows that page and hides the memory window,
    // the menus keep their state; opening "Hangar" from there comes back.
    void menuTitlesLeadToTheirPages()
    {
        OpenAndCloseMenu(Form1->M_Voilure);
        QCOMPARE(Form1->PC1->currentWidget(), Form1->TS_Voilure);
        QVERIFY(!F_Memoire->isVisible());
        QCOMPARE(MenuStates(), kAllEnabled);

        OpenAndCloseMenu(Form1->M_Hangar);
        QCOMPARE(Form1->PC1->currentWidget(), Form1->TS_principale);
        QVERIFY(F_Memoire->isVisible());
        QCOMPARE(Form1->ActiveBank, 1);
        QCOMPARE(MenuStates(), kAllEnabled);

        OpenAndCloseMenu(Form1->M_Voilure);
        OpenAndCloseMenu(Form1->M_Pfl);
        QCOMPARE(Form1->PC1->currentWidget(), Form1->TS_principale);
        QCOMPARE(Form1->ActiveBank, 2);
        QVERIFY(F_Memoire->isVisible());
    }

    // A page already shown is not shown again: opening "Hangar" on "Principale" changes
    // only the active bank, the memory window closed by the user stays closed.
    void menuTitleOnTheShownPageRunsNoPageHandler()
    {
        F_Memoire->close();
        QVERIFY(!F_Memoire->isVisible());
        OpenAndCloseMenu(Form1->M_Hangar);
        QCOMPARE(Form1->ActiveBank, 1);
        QVERIFY(!F_Memoire->isVisible());
        QCOMPARE(MenuStates(), kAllEnabled);

        // The same holds for a page chosen again from code.
        Form1->SelectPage(Form1->TS_principale);
        QVERIFY(!F_Memoire->isVisible());
    }

    // "Terminé" calls PC1Change directly: the menus follow the page shown.
    void pc1ChangeCalledByCodeAppliesThePage()
    {
        Form1->PC1Change();
        QCOMPARE(MenuStates(), kPrincipaleMenus);
        Form1->SelectPage(Form1->TS_MAquette);
        QCOMPARE(MenuStates(), kPrincipaleMenus);
        Form1->PC1Change();
        QCOMPARE(MenuStates(), kOtherPageMenus);
    }

    // The page "Voilure" shows the top of the window.
    void voilureResetsTheVerticalScroll()
    {
        QScrollBar* bar = Form1->ClientArea->verticalScrollBar();
        if (bar->maximum() == 0) QSKIP("the client area fits its window here");
        bar->setValue(bar->maximum());
        ClickTab(1);
        QCOMPARE(bar->value(), 0);
    }

    // "A Propos" shows the box without making it modal; a second time brings it to the
    // front; Enter closes it, and it can be shown again.
    void aboutBoxIsNotModal()
    {
        QVERIFY(!AboutBox->isVisible());
        Form1->SM_Apropos->trigger();
        QVERIFY(AboutBox->isVisible());
        QVERIFY(!AboutBox->isModal());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(Form1->isEnabled());

        // The main window stays usable meanwhile.
        ClickTab(1);
        QCOMPARE(Form1->PC1->currentWidget(), Form1->TS_Voilure);

        Form1->SM_Apropos->trigger();
        QVERIFY(AboutBox->isVisible());
        QCOMPARE(Form1->findChildren<TAboutBox*>().size(), 1);

        QTest::keyClick(AboutBox, Qt::Key_Return);
        QVERIFY(!AboutBox->isVisible());

        Form1->SM_Apropos->trigger();
        QVERIFY(AboutBox->isVisible());
        QTest::mouseClick(AboutBox->OKButton, Qt::LeftButton);
        QVERIFY(!AboutBox->isVisible());
        QVERIFY(dialogs_->errors.isEmpty());
    }

    void aboutBoxTexts()
    {
        QCOMPARE(AboutBox->windowTitle(), QStringLiteral("A propos"));
        QCOMPARE(AboutBox->size(), QSize(298, 213));
        QCOMPARE(AboutBox->minimumSize(), AboutBox->maximumSize());
        QCOMPARE(AboutBox->ProductName->text(), QStringLiteral("Volmaro3.exe"));
        QCOMPARE(AboutBox->Version->text(), QStringLiteral("Version 31      2006"));
        QCOMPARE(AboutBox->OKButton->text(), QStringLiteral("OK"));
        QVERIFY(AboutBox->OKButton->isDefault());
        QVERIFY(!AboutBox->ProgramIcon->pixmap().isNull());
        QVERIFY(AboutBox->Disclaimer->text().contains(QStringLiteral("planeur")));
        QVERIFY(!AboutBox->Comments->text().isEmpty());
    }

    // "Comment ça marche ?" asks the dialog service for the help's table of contents.
    void helpCommandAsksForTheContents()
    {
        Form1->SM_Aide->trigger();
        QCOMPARE(dialogs_->helpRequests, 1);
        QVERIFY(dialogs_->errors.isEmpty());
    }

    // The program's help window opens on its contents, every topic has its page, and it
    // comes back to the contents when asked again.
    void helpWindowOpensOnItsContents()
    {
        OpenHelpContents();
        HelpWindow* help = TheHelpWindow();
        QVERIFY(help);
        QVERIFY(help->isVisible());
        QCOMPARE(help->Contents()->currentRow(), 0);
        QCOMPARE(help->Contents()->item(0)->text(), QStringLiteral("Sommaire"));
        QCOMPARE(help->Text()->source().fileName(), QStringLiteral("sommaire.html"));
        const QString contents = help->Text()->toPlainText();
        for (int row = 1; row < help->Contents()->count(); ++row)
            QVERIFY2(contents.contains(help->Contents()->item(row)->text()),
                     qPrintable(help->Contents()->item(row)->text()));

        // Every topic, chosen in the list, shows its own page.
        QStringList titles;
        for (int row = 0; row < help->Contents()->count(); ++row) {
            QListWidget* list = help->Contents();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                              list->visualItemRect(list->item(row)).center());
            QCOMPARE(help->Contents()->currentRow(), row);
            QVERIFY2(help->Text()->toPlainText().size() > 300, qPrintable(list->item(row)->text()));
            titles << help->Text()->documentTitle();
        }
        QCOMPARE(QSet<QString>(titles.begin(), titles.end()).size(), titles.size());

        OpenHelpContents();
        QCOMPARE(TheHelpWindow(), help);
        QCOMPARE(help->Contents()->currentRow(), 0);
        QCOMPARE(help->Text()->source().fileName(), QStringLiteral("sommaire.html"));
    }

    // The results page explains every result of the page "Principale" with its unit.
    void helpExplainsEveryResult()
    {
        OpenHelpContents();
        HelpWindow* help = TheHelpWindow();
        help->ShowTopic(QStringLiteral("resultats.html"));
        const QString text = help->Text()->toPlainText();
        for (const char* term : {"ChargeAl", "g/dm²", "VolStab", "Ang.Attak", "TAS", "km/h", "Foyer",
                                 "Re Moy", "Finesse", "Angle V", "Marge statique", "Sensibilité",
                                 "d Cz / ° Angle V"})
            QVERIFY2(text.contains(QString::fromUtf8(term)), term);
        // A link inside a page keeps the list in step with the page shown.
        help->Text()->setSource(QUrl(QStringLiteral("qrc:/help/centrage.html")));
        QCOMPARE(help->Contents()->currentItem()->text(), QStringLiteral("Le centrage proposé"));
    }

private:
    FakeDialogs* dialogs_ = nullptr;
    std::unique_ptr<WorkFolder> dir_;
};

QTEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
