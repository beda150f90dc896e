// The program as it starts on a desktop: its working folder prepared (created, default
// files copied, a user's file never replaced), Qt's own texts in French, and its icon.
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "FakeDialogs.h"
#include "TestFiles.h"
#include "UserActions.h"
#include "app/ui/ProgramIcon.h"
#include "app/ui/Startup.h"
#include "app/ui/WorkingFolder.h"

using volmaro::ui::DefaultFileNames;
using volmaro::ui::FolderPreparation;
using volmaro::ui::PrepareWorkingFolder;

namespace {

const QString kSourceData = QStringLiteral(VOLMARO_SOURCE_DIR "/data");

// A button's or menu item's text without its shortcut marks.
QString Plain(QString text)
{
    return text.remove(QLatin1Char('&'));
}

QByteArray SourceFile(const QString& name)
{
    return ReadFile(kSourceData + QLatin1Char('/') + name);
}

// Sets an environment variable for the lifetime of the object, then puts back what was.
class EnvironmentValue {
public:
    EnvironmentValue(const char* name, const QString& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), previous_(qgetenv(name))
    {
        qputenv(name_, value.toLocal8Bit());
    }
    ~EnvironmentValue()
    {
        if (had_)
            qputenv(name_, previous_);
        else
            qunsetenv(name_);
    }
    EnvironmentValue(const EnvironmentValue&) = delete;
    EnvironmentValue& operator=(const EnvironmentValue&) = delete;

private:
    const char* name_;
    bool had_;
    QByteArray previous_;
};

// Goes back to the current folder of the test's start when the test ends.
class KeepCurrentFolder {
public:
    KeepCurrentFolder() : previous_(QDir::currentPath()) {}
    ~KeepCurrentFolder() { QDir::setCurrent(previous_); }
    KeepCurrentFolder(const KeepCurrentFolder&) = delete;
    KeepCurrentFolder& operator=(const KeepCurrentFolder&) = delete;

private:
    QString previous_;
};

}  // namespace

class TestProgramStart : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { dialogs_ = InstallFakeDialogs(); }
    void init()
    {
        QVERIFY(tmp_.isValid());
        dialogs_->Reset();
    }
    void cleanup() { DestroyWindows(); }

    void defaultsAreFoundInTheSources()
    {
        // Run from the build folder: no share/volmaro beside the program.
        QCOMPARE(QDir(volmaro::ui::DefaultDataFolder()).canonicalPath(), QDir(kSourceData).canonicalPath());
    }

    void userFolderIsVolmaroHomeElseVolmaroInHome()
    {
        {
            EnvironmentValue home("VOLMARO_HOME", tmp_.filePath(QStringLiteral("planeurs")));
            QCOMPARE(volmaro::ui::UserFolder(), tmp_.filePath(QStringLiteral("planeurs")));
        }
        EnvironmentValue empty("VOLMARO_HOME", QString());
        QCOMPARE(volmaro::ui::UserFolder(), QDir::homePath() + QStringLiteral("/Volmaro"));
    }

    void missingFolderIsCreatedWithTheDefaultFiles()
    {
        const QString folder = tmp_.filePath(QStringLiteral("a/b/Volmaro"));
        const FolderPreparation done = PrepareWorkingFolder(folder, kSourceData);
        QCOMPARE(done.error, QString());
        QCOMPARE(done.copied, DefaultFileNames());
        QVERIFY(QFileInfo(folder).isDir());
        for (const QString& name : DefaultFileNames()) {
            QVERIFY2(!SourceFile(name).isEmpty(), qPrintable(name));
            QCOMPARE(ReadFile(QDir(folder).filePath(name)), SourceFile(name));
        }
        // Nothing else is left there (no temporary file of the copies).
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).size(), 3);
    }

    void usersFilesAreNeverReplaced_data()
    {
        QTest::addColumn<QString>("usersFile");
        for (const QString& name : DefaultFileNames()) QTest::newRow(qPrintable(name)) << name;
    }
    void usersFilesAreNeverReplaced()
    {
        QFETCH(QString, usersFile);
        const QString folder = tmp_.filePath(QStringLiteral("user-") + usersFile);
        QVERIFY(QDir().mkpath(folder));
        // A user's file, even an empty one, stays as it is; the others come in.
        const QByteArray mine =
            usersFile == QStringLiteral("Profils.CMO") ? QByteArray() : QByteArray("Mon;planeur;\r\n");
        WriteFile(QDir(folder).filePath(usersFile), mine);
        FolderPreparation done = PrepareWorkingFolder(folder, kSourceData);
        QCOMPARE(done.error, QString());
        QStringList expected = DefaultFileNames();
        expected.removeOne(usersFile);
        QCOMPARE(done.copied, expected);
        QCOMPARE(ReadFile(QDir(folder).filePath(usersFile)), mine);

        // The next start copies nothing: every file is the user's now.
        WriteFile(QDir(folder).filePath(expected.first()), "changé");
        done = PrepareWorkingFolder(folder, kSourceData);
        QCOMPARE(done.error, QString());
        QCOMPARE(done.copied, QStringList());
        QCOMPARE(ReadFile(QDir(folder).filePath(expected.first())), QByteArray("changé"));
        QCOMPARE(ReadFile(QDir(folder).filePath(usersFile)), mine);
    }

    void folderThatCannotBeMadeIsReported()
    {
        // A file stands where the folder should be.
        const QString blocker = tmp_.filePath(QStringLiteral("fichier"));
        WriteFile(blocker, "x");
        const QString folder = blocker + QStringLiteral("/Volmaro");
        const FolderPreparation done = PrepareWorkingFolder(folder, kSourceData);
        QCOMPARE(done.error,
                 QStringLiteral("Impossible de créer le dossier de travail ") + QDir::toNativeSeparators(folder));
        QVERIFY(done.copied.isEmpty());
        QCOMPARE(ReadFile(blocker), QByteArray("x"));
    }

    void programStartsInTheUserFolderWithItsFiles()
    {
        KeepCurrentFolder keep;
        const QString folder = tmp_.filePath(QStringLiteral("maison/Volmaro"));
        EnvironmentValue home("VOLMARO_HOME", folder);
        QVERIFY(volmaro::ui::EnterWorkingFolder());
        QCOMPARE(QDir::currentPath(), QDir(folder).canonicalPath());
        QVERIFY(dialogs_->errors.isEmpty());

        // The windows then load the default hangar and bank by their bare names.
        CreateWindows();
        QCOMPARE(dialogs_->errors, QStringList());
        QVERIFY(Grid("G_Planeurs")->Table().RowCount() > 2);
        QCOMPARE(Find<QTabWidget>("PC1")->currentWidget(), Find<QWidget>("TS_principale"));
    }

    void programStaysInItsFolderWhenTheUserFolderCannotBeMade()
    {
        KeepCurrentFolder keep;
        const QString before = QDir::currentPath();
        const QString blocker = tmp_.filePath(QStringLiteral("bloque"));
        WriteFile(blocker, "x");
        EnvironmentValue home("VOLMARO_HOME", blocker + QStringLiteral("/Volmaro"));
        QVERIFY(!volmaro::ui::EnterWorkingFolder());
        QCOMPARE(QDir::currentPath(), before);
        QCOMPARE(dialogs_->errors.size(), 1);
        QVERIFY2(dialogs_->errors.first().startsWith(QStringLiteral("Impossible de créer le dossier de travail ")),
                 qPrintable(dialogs_->errors.first()));
        QVERIFY(dialogs_->errors.first().endsWith(QDir::toNativeSeparators(before)));
    }

    void qtTextsAreFrench()
    {
        QVERIFY(InstallFrenchTranslation());
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save);
        QCOMPARE(Plain(buttons.button(QDialogButtonBox::Cancel)->text()), QStringLiteral("Annuler"));
        QCOMPARE(Plain(buttons.button(QDialogButtonBox::Save)->text()), QStringLiteral("Enregistrer"));
        QMessageBox box(QMessageBox::Question, QStringLiteral("Volmaro"), QStringLiteral("?"),
                        QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(Plain(box.button(QMessageBox::Yes)->text()), QStringLiteral("Oui"));
        QCOMPARE(Plain(box.button(QMessageBox::No)->text()), QStringLiteral("Non"));

        // The context menu of an edit box.
        QLineEdit edit(QStringLiteral("12.5"));
        std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList texts;
        for (QAction* action : menu->actions())
            if (!action->isSeparator()) texts << Plain(action->text()).section(QLatin1Char('\t'), 0, 0);
        QVERIFY2(texts.contains(QStringLiteral("Copier")), qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY2(texts.contains(QStringLiteral("Coller")), qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY2(!texts.contains(QStringLiteral("Copy")), qPrintable(texts.join(QLatin1Char('|'))));
    }

    void windowsShowTheProgramIcon()
    {
        const QIcon icon = volmaro::ui::ProgramIcon();
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.pixmap(QSize(256, 256)).size(), QSize(256, 256));
        // A sailplane on a blue tile: blue at the corner of the tile, white on the wing.
        const QImage image = icon.pixmap(QSize(256, 256)).toImage();
        QVERIFY(qBlue(image.pixel(30, 30)) > 150 && qRed(image.pixel(30, 30)) < 120);
        QCOMPARE(image.pixel(60, 106) & 0xffffff, 0xffffffu);
        QCOMPARE(qAlpha(image.pixel(1, 1)), 0);
        // The sizes offered to the window system are those installed for the desktop; any
        // other size asked for is drawn at that size.
        const QList<QSize> offered = icon.availableSizes();
        QCOMPARE(offered.size(), 7);
        QCOMPARE(offered.first(), QSize(16, 16));
        QCOMPARE(offered.last(), QSize(256, 256));
        QCOMPARE(icon.pixmap(QSize(40, 40)).size(), QSize(40, 40));

        WorkFolder dir;
        CreateWindows();
        QVERIFY(!MainWindow()->windowIcon().isNull());
        QCOMPARE(MainWindow()->windowIcon().cacheKey(), icon.cacheKey());
        QCOMPARE(AboutWindow()->windowIcon().cacheKey(), icon.cacheKey());
    }

private:
    QTemporaryDir tmp_;
    FakeDialogs* dialogs_ = nullptr;
};

QTEST_MAIN(TestProgramStart)
#include "tst_program_start.moc"
