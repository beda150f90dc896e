// Pictures out of the program: each chart and the planform drawing writes itself to a PNG
// or SVG file from its context menu, at the size shown, never leaving a half-written
// file; and the focus always shows in the grids and edit boxes.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QtTest>
#include <memory>

#include "FakeDialogs.h"
#include "TestFiles.h"
#include "UserActions.h"
#include "controls/Canvas.h"
#include "controls/EditBox.h"
#include "controls/StringGrid.h"

using volmaro::ui::Canvas;

namespace {

// Semicolon-separated rows ending in CRLF, written out as the program's start files. The third
// field of both hangar rows is RG15, which is also the first row of kProfiles; Zed is used by
// neither.
const char* const kHangar = "Alpha;2500;RG15;50;45;6;70;1200;\r\nBravo;2000;RG15;40;40;5;60;900;\r\n";
const char* const kProfiles = "RG15;-2.5;-0.06;1.3;\r\nZed;-3;-0.08;1.2;\r\n";

// Finds the action by its exact visible label, ellipsis character included, so a reworded menu
// entry gives null. Only everyPictureHasTheSaveMenu checks for that; the other tests call
// trigger() on the result directly.
QAction* SaveAction(Canvas* canvas)
{
    for (QAction* action : canvas->actions())
        if (action->text() == QStringLiteral("Enregistrer l'image…")) return action;
    return nullptr;
}

}  // namespace

// QtTest runs init() and cleanup() around every test function and every data row, so each case
// starts the program afresh in its own state. The tests queue file names in dialogs_->fileAnswers,
// trigger the menu action, then read back the recorded requests, the error texts and the files in
// dir_.
class TestChartImages : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        StartProgram(dir_, dialogs_, w_, kHangar, kProfiles);
        // Checked before Reset(), so an error raised while starting fails here. The later checks
        // expect exact counts, such as one image request, that start-up must not add to.
        QVERIFY(dialogs_->errors.isEmpty());
        dialogs_->Reset();
    }
    void cleanup() { StopProgram(dir_, w_); }

    void everyPictureHasTheSaveMenu_data();
    void everyPictureHasTheSaveMenu();
    void pngAtTheShownSize_data();
    void pngAtTheShownSize();
    void svgHoldsTheChartTexts();
    void cancelledChooserWritesNothing();
    void failedSaveKeepsTheOldFile();
    void focusedGridFramesItsCurrentCell_data();
    void focusedGridFramesItsCurrentCell();
    void focusedEditBoxShowsIt();

private:
    std::unique_ptr<WorkFolder> dir_;
    // Both pointers are refilled by StartProgram() for each test and never deleted in this class,
    // so don't keep them beyond cleanup().
    FakeDialogs* dialogs_ = nullptr;
    TForm1* w_ = nullptr;
};

// QtTest pairs this with the test of the same name without _data; each row becomes one run, and
// QFETCH reads its columns by name.
void TestChartImages::everyPictureHasTheSaveMenu_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("moments") << QStringLiteral("I_Moment");
    QTest::newRow("polar") << QStringLiteral("I_polaire1");
    QTest::newRow("planform") << QStringLiteral("I_Plan");
}

void TestChartImages::everyPictureHasTheSaveMenu()
{
    QFETCH(QString, name);
    Canvas* canvas = Find<Canvas>(qPrintable(name));
    // With this policy Qt builds the right-click menu from the widget's actions(), so an action in
    // that list is on the menu.
    QCOMPARE(canvas->contextMenuPolicy(), Qt::ActionsContextMenu);
    QAction* save = SaveAction(canvas);
    QVERIFY(save);
    QCOMPARE(save, canvas->SaveImageAction());
    QVERIFY(save->isEnabled());
}

void TestChartImages::pngAtTheShownSize_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    QTest::newRow("moments") << QStringLiteral("I_Moment") << QStringLiteral("moments.png");
    QTest::newRow("polar") << QStringLiteral("I_polaire1") << QStringLiteral("polaire.png");
    // The upper-case suffix checks that the picture type is chosen whatever the case: the file
    // must still read back as png.
    QTest::newRow("planform") << QStringLiteral("I_Plan") << QStringLiteral("plan.PNG");
}

void TestChartImages::pngAtTheShownSize()
{
    QFETCH(QString, name);
    QFETCH(QString, file);
    Canvas* canvas = Find<Canvas>(qPrintable(name));
    const QString path = dir_->FilePath(file);
    // The answer has to be queued first, because trigger() runs the whole save before it returns.
    dialogs_->fileAnswers.push_back(path);
    SaveAction(canvas)->trigger();
    QCOMPARE(dialogs_->imageRequests, 1);
    QCOMPARE(dialogs_->errors, QStringList());

    QImageReader reader(path);
    QCOMPARE(reader.format(), QByteArray("png"));
    const QImage saved = reader.read();
    QVERIFY(!saved.isNull());
    // Widget sizes are in logical pixels and the file holds device pixels: a 400 by 300 canvas at
    // ratio 2 must give an 800 by 600 image.
    QCOMPARE(saved.size(), canvas->size() * canvas->devicePixelRatioF());
    // The very picture the window shows.
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32),
             canvas->Render(canvas->devicePixelRatioF()).convertToFormat(QImage::Format_RGB32));
}

void TestChartImages::svgHoldsTheChartTexts()
{
    struct Case {
        const char* canvas;
        QStringList texts;
    };
    const Case cases[] = {
        {"I_Moment", {QStringLiteral("Cm Aile"), QStringLiteral("Cm Tot"), QStringLiteral("Attak [°]")}},
        {"I_polaire1", {QStringLiteral("[km/h]"), QStringLiteral("- [m/s]"), QStringLiteral("2.5")}},
    };
    for (const Case& c : cases) {
        Canvas* canvas = Find<Canvas>(c.canvas);
        const QString path = dir_->FilePath(QLatin1String(c.canvas) + QStringLiteral(".svg"));
        dialogs_->fileAnswers.push_back(path);
        SaveAction(canvas)->trigger();
        QCOMPARE(dialogs_->errors, QStringList());
        const QString svg = QString::fromUtf8(ReadFile(path));
        QVERIFY2(svg.contains(QStringLiteral("<svg")), c.canvas);
        // The closing quote is left out, so a unit or decimals may follow: a width of 400 matches
        // both width="400" and width="400px".
        QVERIFY2(svg.contains(QStringLiteral("width=\"%1").arg(canvas->width())), c.canvas);
        QVERIFY2(svg.contains(QStringLiteral("height=\"%1").arg(canvas->height())), c.canvas);
        // The texts must be stored as characters, not drawn as outlines. They are escaped as in
        // the markup, where & would appear as &amp;.
        for (const QString& text : c.texts)
            QVERIFY2(svg.contains(text.toHtmlEscaped()), qPrintable(QLatin1String(c.canvas) + QLatin1Char(' ') + text));
    }
}

void TestChartImages::cancelledChooserWritesNothing()
{
    SaveAction(Find<Canvas>("I_polaire1"))->trigger();  // no answer: cancelled
    // The chooser must have been shown once, which tells a cancelled save from an action that did
    // nothing.
    QCOMPARE(dialogs_->imageRequests, 1);
    QCOMPARE(dialogs_->errors, QStringList());
    QCOMPARE(QDir(dir_->Path()).entryList({QStringLiteral("*.png"), QStringLiteral("*.svg")}, QDir::Files),
             QStringList());
}

void TestChartImages::failedSaveKeepsTheOldFile()
{
    // An unknown picture type is refused; a folder that cannot be written leaves the old
    // picture there as it was.
    dialogs_->fileAnswers.push_back(dir_->FilePath(QStringLiteral("polaire.jpg")));
    SaveAction(Find<Canvas>("I_polaire1"))->trigger();
    QCOMPARE(dialogs_->errors.size(), 1);
    QVERIFY2(dialogs_->errors.first().startsWith(QStringLiteral("Type d'image inconnu")),
             qPrintable(dialogs_->errors.first()));
    QVERIFY(!QFile::exists(dir_->FilePath(QStringLiteral("polaire.jpg"))));

    // A folder that does not exist.
    dialogs_->errors.clear();
    const QString nowhere = dir_->FilePath(QStringLiteral("absent/polaire.png"));
    dialogs_->fileAnswers.push_back(nowhere);
    SaveAction(Find<Canvas>("I_polaire1"))->trigger();
    QCOMPARE(dialogs_->errors.size(), 1);
    QCOMPARE(dialogs_->errors.first(), QStringLiteral("Impossible d'enregistrer l'image ") +
                                           QDir::toNativeSeparators(nowhere) +
                                           QStringLiteral(" : dossier introuvable"));
    // Without a filter entryList() also returns folders, so this catches a save that creates the
    // missing "absent" folder.
    QCOMPARE(QDir(dir_->Path()).entryList({QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("absent")}),
             QStringList());

    const QString folder = dir_->FilePath(QStringLiteral("protege"));
    QVERIFY(QDir().mkpath(folder));
    const QString old = folder + QStringLiteral("/polaire.png");
    WriteFile(old, "ancienne image");
    // Only the folder loses its write permission; polaire.png itself stays writable. Overwriting
    // it in place would succeed, so the refusal expected below holds only if saving needs to write
    // in the folder.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Root ignores permission bits, so a real file is created to find out. QSKIP leaves the
    // function at once, hence the clean-up before it.
    if (QFile probe(folder + QStringLiteral("/probe")); probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QSKIP("the folder stays writable (running as root)");
    }
    dialogs_->errors.clear();
    dialogs_->fileAnswers.push_back(old);
    SaveAction(Find<Canvas>("I_polaire1"))->trigger();
    // Restored before the checks, since a failing QCOMPARE returns immediately and would leave a
    // folder whose contents can't be deleted.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(dialogs_->errors.size(), 1);
    QCOMPARE(dialogs_->errors.first(), QStringLiteral("Impossible d'enregistrer l'image ") +
                                           QDir::toNativeSeparators(old) + QStringLiteral(" : accès refusé"));
    QCOMPARE(ReadFile(old), QByteArray("ancienne image"));
    // Hidden files are listed too, so a leftover temporary file with a dotted name would show up.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({QStringLiteral("polaire.png")}));
}

void TestChartImages::focusedGridFramesItsCurrentCell_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("hangar") << QStringLiteral("G_Planeurs");
    QTest::newRow("profiles") << QStringLiteral("G_profils");
}

void TestChartImages::focusedGridFramesItsCurrentCell()
{
    QFETCH(QString, name);
    volmaro::ui::StringGrid* grid = Grid(qPrintable(name));
    QVERIFY(QTest::qWaitForWindowExposed(grid->window()));
    // Focus is first moved elsewhere to get a picture without the frame. The QTRY checks keep the
    // event loop running until the focus change has arrived.
    Find<QLineEdit>("E_CordeMin")->setFocus();
    QTRY_VERIFY(!grid->hasFocus());
    const QImage unfocused = grid->grab().toImage();
    grid->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(grid->hasFocus());
    const QImage focused = grid->grab().toImage();
    QCOMPARE(focused.size(), unfocused.size());
    // The difference lies on the current row's frame, nowhere else.
    const QRect current = grid->CellRect(grid->Table().Col(), grid->Table().Row());
    int changed = 0;
    for (int y = 0; y < focused.height(); ++y)
        for (int x = 0; x < focused.width(); ++x)
            if (focused.pixel(x, y) != unfocused.pixel(x, y)) {
                ++changed;
                // The grab covers the whole grid widget, while the cell rectangle is compared in
                // viewport coordinates. If the viewport starts at (1, 1), image pixel (10, 30)
                // becomes (9, 29).
                const QPoint inViewport = grid->viewport()->mapFrom(grid, QPoint(x, y));
                // Only the vertical range is tested, so the frame may run along the whole row and
                // not just the current cell.
                QVERIFY2(inViewport.y() >= current.top() && inViewport.y() <= current.bottom(),
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
    // The loop passes when nothing changed at all, so a minimum number of differing pixels proves
    // that a frame was drawn.
    QVERIFY2(changed > 40, qPrintable(QString::number(changed)));
}

void TestChartImages::focusedEditBoxShowsIt()
{
    QLineEdit* box = Find<QLineEdit>("E_CordeMin");
    Grid("G_Planeurs")->setFocus();
    QTRY_VERIFY(!box->hasFocus());
    const QImage unfocused = box->grab().toImage();
    box->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(box->hasFocus());
    const QImage focused = box->grab().toImage();
    QVERIFY(focused != unfocused);
}

// Supplies main() with the QApplication that widgets need. The .moc include must follow the class,
// because Q_OBJECT is used in a .cpp file.
QTEST_MAIN(TestChartImages)
#include "tst_chart_images.moc"
