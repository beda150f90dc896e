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

#include "FakeDialogs.h"
#include "TestFiles.h"
#include "UserActions.h"
#include "app/ui/HelpWindow.h"
#include "app/ui/U_About.h"
#include "app/ui/U_Volmaro31.h"
#include "controls/Dialogs.h"
#include "controls/EditBox.h"
#include "memory/ui/U_Memoire.h"

namespace {

// Enabled state of the menu titles "Voilure", "Banque de profils", "Mémoire", "Hangar" and
// "? Aide ?", as the menu bar shows them.
QList<bool> MenuStates()
{
    QList<bool> states;
    for (QMenu* menu : {Find<QMenu>("M_Voilure"), Find<QMenu>("M_Pfl"), Find<QMenu>("M_Memoire"),
                        Find<QMenu>("M_Hangar"), Find<QMenu>("M_aide")})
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
    void initTestCase() { dialogs_ = InstallFakeDialogs(); }

    // The windows of a start-up in an empty folder, which stops early; the last step of a
    // complete start-up then chooses the page "Principale" from code, and the window opens.
    void init()
    {
        dir_ = std::make_unique<WorkFolder>();
        QVERIFY(dir_->IsValid());
        CreateWindows();
        dialogs_->errors.clear();
        dialogs_->helpRequests = 0;
        MainWindow()->SelectPage(Find<QWidget>("TS_principale"));
        MemoryWindow()->hide();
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
        QVERIFY(MemoryWindow()->isVisible());
        QCOMPARE(MenuStates(), kAllEnabled);
    }

    void tabsSetTheMenusAndTheMemoryWindow()
    {
        ClickTab(1);
        QCOMPARE(Find<QTabWidget>("PC1")->currentWidget(), Find<QWidget>("TS_Voilure"));
        QCOMPARE(MenuStates(), kOtherPageMenus);
        QVERIFY(!Find<QMenu>("M_Pfl")->isEnabled());
        QVERIFY(!MemoryWindow()->isVisible());
        QCOMPARE(MainWindow()->focusWidget(), static_cast<QWidget*>(Find<volmaro::ui::EditBox>("E_SaisieVoilure")));

        ClickTab(0);
        QCOMPARE(Find<QTabWidget>("PC1")->currentWidget(), Find<QWidget>("TS_principale"));
        QCOMPARE(MenuStates(), kPrincipaleMenus);
        QVERIFY(MemoryWindow()->isVisible());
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
        QCOMPARE(Find<QTabWidget>("PC1")->currentWidget(), Find<QWidget>("TS_MAquette"));
        QCOMPARE(MemoryWindow()->isVisible(), visible);
        QCOMPARE(MenuStates(), kOtherPageMenus);
    }

    // Right after start-up: opening "Voilure" shows that page and hides the memory window,
    // the menus keep their state; opening "Hangar" from there comes back.
    void menuTitlesLeadToTheirPages()
    {
        OpenAndCloseMenu(Find<QMenu>("M_Voilure"));
        QCOMPARE(Find<QTabWidget>("PC1")->currentWidget(), Find<QWidget>("TS_Voilure"));
        QVERIFY(!MemoryWindow()->isVisible());
        QCOMPARE(MenuStates(), kAllEnabled);

        OpenAndCloseMenu(Find<QMenu>("M_Hangar"));
        QCOMPARE(Find<QTabWidget>("PC1")->currentWidget(), Find<QWidget>("TS_principale"));
        QVERIFY(MemoryWindow()->isVisible());
        QCOMPARE(MainWindow()->MainState().ActiveBank, Bank::Hangar);
        QCOMPARE(MenuStates(), kAllEnabled);

        OpenAndCloseMenu(Find<QMenu>("M_Voilure"));
        OpenAndCloseMenu(Find<QMenu>("M_Pfl"));
        QCOMPARE(Find<QTabWidget>("PC1")->currentWidget(), Find<QWidget>("TS_principale"));
        QCOMPARE(MainWindow()->MainState().ActiveBank, Bank::Profiles);
        QVERIFY(MemoryWindow()->isVisible());
    }

    // A page already shown is not shown again: opening "Hangar" on "Principale" changes
    // only the active bank, the memory window closed by the user stays closed.
    void menuTitleOnTheShownPageRunsNoPageHandler()
    {
        MemoryWindow()->close();
        QVERIFY(!MemoryWindow()->isVisible());
        OpenAndCloseMenu(Find<QMenu>("M_Hangar"));
        QCOMPARE(MainWindow()->MainState().ActiveBank, Bank::Hangar);
        QVERIFY(!MemoryWindow()->isVisible());
        QCOMPARE(MenuStates(), kAllEnabled);

        // The same holds for a page chosen again from code.
        MainWindow()->SelectPage(Find<QWidget>("TS_principale"));
        QVERIFY(!MemoryWindow()->isVisible());
    }

    // "Terminé" calls PC1Change directly: the menus follow the page shown.
    void pc1ChangeCalledByCodeAppliesThePage()
    {
        MainWindow()->PC1Change();
        QCOMPARE(MenuStates(), kPrincipaleMenus);
        MainWindow()->SelectPage(Find<QWidget>("TS_MAquette"));
        QCOMPARE(MenuStates(), kPrincipaleMenus);
        MainWindow()->PC1Change();
        QCOMPARE(MenuStates(), kOtherPageMenus);
    }

    // The page "Voilure" shows the top of the window.
    void voilureResetsTheVerticalScroll()
    {
        QScrollBar* bar = Find<QScrollArea>("ClientArea")->verticalScrollBar();
        if (bar->maximum() == 0) QSKIP("the client area fits its window here");
        bar->setValue(bar->maximum());
        ClickTab(1);
        QCOMPARE(bar->value(), 0);
    }

    // "A Propos" shows the box without making it modal; a second time brings it to the
    // front; Enter closes it, and it can be shown again.
    void aboutBoxIsNotModal()
    {
        QVERIFY(!AboutWindow()->isVisible());
        Find<QAction>("SM_Apropos")->trigger();
        QVERIFY(AboutWindow()->isVisible());
        QVERIFY(!AboutWindow()->isModal());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(MainWindow()->isEnabled());

        // The main window stays usable meanwhile.
        ClickTab(1);
        QCOMPARE(Find<QTabWidget>("PC1")->currentWidget(), Find<QWidget>("TS_Voilure"));

        Find<QAction>("SM_Apropos")->trigger();
        QVERIFY(AboutWindow()->isVisible());
        QCOMPARE(MainWindow()->findChildren<TAboutBox*>().size(), 1);

        QTest::keyClick(AboutWindow(), Qt::Key_Return);
        QVERIFY(!AboutWindow()->isVisible());

        Find<QAction>("SM_Apropos")->trigger();
        QVERIFY(AboutWindow()->isVisible());
        QTest::mouseClick(Find<QPushButton>("OKButton"), Qt::LeftButton);
        QVERIFY(!AboutWindow()->isVisible());
        QVERIFY(dialogs_->errors.isEmpty());
    }

    void aboutBoxTexts()
    {
        QCOMPARE(AboutWindow()->windowTitle(), QStringLiteral("A propos"));
        QCOMPARE(AboutWindow()->size(), QSize(298, 213));
        QCOMPARE(AboutWindow()->minimumSize(), AboutWindow()->maximumSize());
        QCOMPARE(Find<QLabel>("ProductName")->text(), QStringLiteral("Volmaro3.exe"));
        QCOMPARE(Find<QLabel>("Version")->text(), QStringLiteral("Version 31      2006"));
        QCOMPARE(Find<QPushButton>("OKButton")->text(), QStringLiteral("OK"));
        QVERIFY(Find<QPushButton>("OKButton")->isDefault());
        // The box's picture as the box shows it.
        Find<QAction>("SM_Apropos")->trigger();
        QVERIFY(!Find<QLabel>("ProgramIcon")->pixmap().isNull());
        QVERIFY(Find<QLabel>("Disclaimer")->text().contains(QStringLiteral("planeur")));
        QVERIFY(!Find<QLabel>("Comments")->text().isEmpty());
    }

    // "Comment ça marche ?" asks the dialog service for the help's table of contents.
    void helpCommandAsksForTheContents()
    {
        Find<QAction>("SM_Aide")->trigger();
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
        for (const char* term : {"ChargeAl", "g/dm²", "VolStab", "Ang.Attak", "TAS", "km/h", "Foyer", "Re Moy",
                                 "Finesse", "Angle V", "Marge statique", "Sensibilité", "d Cz / ° Angle V"})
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
