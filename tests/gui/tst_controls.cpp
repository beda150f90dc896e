// The program's own controls, driven as the user drives them: keys, clicks, typing and
// Enter, with a dialog service that records what would have been shown.
#include <QApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "FakeDialogs.h"
#include "common/Errors.h"
#include "controls/Canvas.h"
#include "controls/Dialogs.h"
#include "controls/EditBox.h"
#include "controls/Guard.h"
#include "controls/Layout.h"
#include "controls/Memo.h"
#include "controls/StringGrid.h"
#include "controls/TrackBar.h"
#include "controls/UpDown.h"

using namespace volmaro::ui;

namespace {

// A shown grid in cell editing whose first data cell holds "Ka6", its editor opened with F2.
void OpenEditorOnKa6(StringGrid& grid)
{
    // Editing mode has to be on before the F2, since F2 in a read-only grid opens nothing. The
    // helper selects no cell itself: with one fixed row and no fixed column the grid starts on
    // column 0, row 1, which is where the text goes, so it suits grids built with that layout.
    grid.resize(300, 200);
    grid.show();
    grid.Table().SetEditing(true);
    grid.SetCellText(0, 1, QStringLiteral("Ka6"));
    QTest::keyClick(&grid, Qt::Key_F2);
    QVERIFY(grid.EditorOpen());
}

// Answers the real file dialog that is about to open with a file name, as a user typing
// it and pressing the Open/Save button would, and tells which filter the dialog showed.
void AnswerFileDialog(const QString& fileName, QString* shownFilter)
{
    // A zero timer fires once an event loop runs, and here that is the loop the modal dialog
    // starts for itself. The helper must therefore be called before the dialog is opened, and the
    // string behind shownFilter must outlive that dialog, because the lambda writes to it later.
    QTimer::singleShot(0, [fileName, shownFilter] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        *shownFilter = dialog->selectedNameFilter();
        // The filter has been read before this line, so the test learns what the dialog showed on
        // opening and not what choosing a name may have made of it.
        dialog->selectFile(fileName);
        // QFileDialog declares accept() as protected, while QDialog has it public. Calling it
        // through the base gives access, and as the function is virtual, QFileDialog's own checks
        // and extension handling still run.
        static_cast<QDialog*>(dialog)->accept();
    });
}

// The regions that a widget was asked to paint.
class PaintLog : public QObject {
public:
    // The log sees the paint events from its creation on, so a test first lets the outstanding
    // paints run and creates the log afterwards. Qt drops the filter when the log is destroyed.
    explicit PaintLog(QWidget* widget) { widget->installEventFilter(this); }
    std::vector<QRegion> regions;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Paint events are filtered before the widget handles them. The region is kept as asked
        // for, so a test can tell a repaint of one cell from a repaint of the whole viewport.
        if (event->type() == QEvent::Paint) regions.push_back(static_cast<QPaintEvent*>(event)->region());
        // Returning false passes the event on; with true the widget would never be painted, and
        // the pixel comparisons made beside the log would fail.
        return false;
    }
};

// Lets the posted events run, the window's paint pass included.
void LetPaint()
{
    // Handling one event may post another, as an update request leads to a paint, so a single
    // round could stop halfway. Three rounds give such chains time to finish before a test counts
    // what was painted.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// A chart-like drawing: a grid with its scales, then a curve that depends on the value.
void DrawChart(Canvas& canvas, int value)
{
    // The value is first used after the scales and the title, so two drawings with different
    // values begin with the same run of items and differ in the last two. The canvas tests count
    // on that shared beginning.
    canvas.Clear(Qt::white);
    for (int i = 0; i < 6; ++i) {
        canvas.Line(20 + 30 * i, 10, 20 + 30 * i, 110, Qt::black, 1);
        canvas.Text(15 + 30 * i, 115, QString::number(10 * i), Qt::black);
    }
    // The brush also fills the background of text, so the title gets a yellow ground here. The
    // call without a colour below takes the brush away again, or the ellipse at the end would be
    // filled as well.
    canvas.SetBrush(Qt::yellow);
    canvas.Text(5, 5, QStringLiteral("Cm Tot"), Qt::red);
    canvas.SetBrush();
    // With a value of 5 the line runs from (20, 95) to (170, 25) and the ellipse spans 85 to 95
    // across, against (20, 100) to (170, 20) and 80 to 90 with a value of 0.
    canvas.Line(20, 100 - value, 170, 20 + value, Qt::red, 2);
    canvas.Ellipse(80 + value, 50, 90 + value, 60, Qt::blue, 1);
}

QImage Opaque(const QImage& image)
{
    // QImage counts two images of different formats as different even when they look alike. A
    // grabbed widget and a rendered canvas need not share a format, so both are brought to one
    // without alpha before they are compared.
    return image.convertToFormat(QImage::Format_RGB32);
}

// A track bar that tells where its thumb is drawn.
class ProbeBar : public TrackBar {
public:
    using TrackBar::TrackBar;
    // The style works the place out from the bar's present size and value. Resize the bar before
    // asking, and ask again after the thumb has moved, since an earlier answer then no longer
    // holds. The result is in the bar's own coordinates, ready for simulated mouse events.
    QRect HandleRect() const
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    }
};

using Cell = std::pair<int, int>;

}  // namespace

Q_DECLARE_METATYPE(Qt::Key)

class TestControls : public QObject {
    Q_OBJECT

    FakeDialogs* dialogs_ = nullptr;

private slots:
    // Qt Test calls this once, ahead of the first test. The service installed here stays for the
    // whole run, and the pointer gives the tests access to the messages it recorded.
    void initTestCase() { dialogs_ = InstallFakeDialogs(); }
    // Runs before each test function and before each row of a data-driven one, so the counts of
    // recorded errors start from nothing and no test depends on the one before it.
    void init() { dialogs_->Reset(); }

    // --- Guard ---------------------------------------------------------------------------

    void guardShowsTheMessageOfAnyFailure()
    {
        // Three kinds of failure go through the guard: the program's own exception, a standard
        // one, and a plain int. The int carries no text to compare, so for it the test asks merely
        // that some message was shown.
        RunGuarded([] { throw volmaro::ConversionError("'x' n'est pas une valeur entière correcte"); });
        RunGuarded([] { throw std::runtime_error("Débordement en virgule flottante"); });
        RunGuarded([] { throw 42; });
        QCOMPARE(dialogs_->errors.size(), 3);
        QCOMPARE(dialogs_->errors.at(0), QStringLiteral("'x' n'est pas une valeur entière correcte"));
        QCOMPARE(dialogs_->errors.at(1), QStringLiteral("Débordement en virgule flottante"));
        QVERIFY(!dialogs_->errors.at(2).isEmpty());
        // The mark of a running user action must be taken back on the way out through an exception
        // too, otherwise the program would think itself inside an action from the first failure
        // on.
        QVERIFY(!InUserAction());
    }

    // The inner guard shows its failure and returns normally, so the statement after it is reached
    // and the outer guard has nothing to catch. That is why one message is expected and not two.
    void guardNestedActionCatchesItsOwnFailure()
    {
        bool outerWentOn = false;
        bool insideAction = false;
        RunGuarded([&] {
            insideAction = InUserAction();
            RunGuarded([] { throw volmaro::VolmaroError("inner"); });
            outerWentOn = true;
        });
        QVERIFY(insideAction);
        QVERIFY(outerWentOn);
        QCOMPARE(dialogs_->errors, QStringList{QStringLiteral("inner")});
        QVERIFY(!InUserAction());
    }

    // --- Dialog filters -----------------------------------------------------------------

    void nameFiltersFromStoredText_data()
    {
        // The stored text alternates descriptions and patterns, parted by bars. A description that
        // already names its pattern in brackets is taken over as it stands, even without a space
        // before the bracket, as "Mémoire(*.MEM)" shows.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("save list") << QStringLiteral(
                                          "Données des planeurs (*.HAN)|*.HAN|Mémoire(*.MEM)|*.MEM|TOUS (*.*)|*.*")
                                   << QStringList{QStringLiteral("Données des planeurs (*.HAN)"),
                                                  QStringLiteral("Mémoire(*.MEM)"), QStringLiteral("TOUS (*.*)")};
        // Without brackets in the description the pattern is appended in them, because Qt reads
        // the patterns from there: "TOUS" with "*.*" becomes "TOUS (*.*)".
        QTest::newRow("bare description") << QStringLiteral("TOUS|*.*") << QStringList{QStringLiteral("TOUS (*.*)")};
        // Stored patterns are parted by semicolons and Qt's by spaces, so "*.HAN;*.CMO" has to
        // come out as "*.HAN *.CMO".
        QTest::newRow("several patterns")
            << QStringLiteral("Tables|*.HAN;*.CMO") << QStringList{QStringLiteral("Tables (*.HAN *.CMO)")};
        QTest::newRow("empty") << QString() << QStringList();
    }
    void nameFiltersFromStoredText()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, expected);
        QCOMPARE(QtNameFilters(stored), expected);
    }

    // The real file dialogs, answered as soon as they are up.
    void qtOpenDialogAcceptsTheNameOfAMissingFile()
    {
        // A fresh directory guarantees that no "absent.CMO" exists in it. The open dialog must
        // still hand the name back, leaving the missing file to the caller.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString stored = QStringLiteral(
            "Données de planeur (*.HAN)|*.HAN|Données de profil (*.CMO)|*.CMO|Mémoire (*.MEM)|*.MEM|TOUS|*.*");
        auto service = MakeQtDialogs(nullptr);
        QString shownFilter;
        AnswerFileDialog(dir.filePath(QStringLiteral("absent.CMO")), &shownFilter);
        // Filters are numbered from 1, so 2 selects the second pair of the stored text, the
        // profile data, and not the third as an index from 0 would.
        const std::optional<QString> name = service->OpenFileName(FileRequest{stored, 2, QString(), QString()});
        QVERIFY(name.has_value());
        // Both sides go through absoluteFilePath() so that the comparison concerns the file meant
        // and not the way its path is written.
        QCOMPARE(QFileInfo(*name).absoluteFilePath(),
                 QFileInfo(dir.filePath(QStringLiteral("absent.CMO"))).absoluteFilePath());
        QCOMPARE(shownFilter, QStringLiteral("Données de profil (*.CMO)"));
    }

    void qtSaveDialogAddsTheDefaultExtension()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString stored =
            QStringLiteral("Données des planeurs (*.HAN)|*.HAN|Données de profils (*.CMO)|*.CMO|Mémoire(*.MEM)|*.MEM");
        auto service = MakeQtDialogs(nullptr);
        QString shownFilter;
        AnswerFileDialog(dir.filePath(QStringLiteral("mon_hangar")), &shownFilter);
        // Filter 3 is the last pair, and the extension is given without its dot. The name typed
        // has none of its own, so "mon_hangar" comes back as "mon_hangar.MEM".
        const std::optional<QString> name =
            service->SaveFileName(FileRequest{stored, 3, QStringLiteral("MEM"), QString()});
        QVERIFY(name.has_value());
        QCOMPARE(QFileInfo(*name).fileName(), QStringLiteral("mon_hangar.MEM"));
        QCOMPARE(shownFilter, QStringLiteral("Mémoire(*.MEM)"));

        // The second dialog is closed instead of accepted. A cancelled dialog must return no value
        // at all, so that a caller can tell it from a chosen name.
        QTimer::singleShot(0, [&] {
            if (auto* dialog = QApplication::activeModalWidget()) dialog->close();
        });
        QVERIFY(!service->SaveFileName(FileRequest{stored, 1, QStringLiteral("HAN"), QString()}).has_value());
    }

    void qtHelpRunsTheGivenFunction()
    {
        int shown = 0;
        // The service is a temporary that is gone at the end of this statement, so the count
        // checked below also shows that the function ran during the call and was not put off.
        MakeQtDialogs([&] { ++shown; })->ShowHelpContents();
        QCOMPARE(shown, 1);
    }

    // --- TrackBar ------------------------------------------------------------------------

    void trackBarSetPositionClampsAndReportsRealChanges_data()
    {
        // Whether the handler runs depends on the position after clamping, not on the number
        // passed in. From 10, a request for 95 ends at 80 and is one change; from 80 the same
        // request ends at 80 again and is none.
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("runs");
        QTest::newRow("inside") << 10 << 33 << 33 << 1;
        QTest::newRow("same value") << 10 << 10 << 10 << 0;
        QTest::newRow("above, clamped") << 10 << 95 << 80 << 1;
        QTest::newRow("below, clamped") << 10 << -3 << 5 << 1;
        QTest::newRow("above while at the end") << 80 << 95 << 80 << 0;
        QTest::newRow("below while at the start") << 5 << 2 << 5 << 0;
    }
    void trackBarSetPositionClampsAndReportsRealChanges()
    {
        QFETCH(int, start);
        QFETCH(int, set);
        QFETCH(int, expected);
        QFETCH(int, runs);
        TrackBar bar(5, 80, start);
        std::vector<int> seen;
        bar.SetChangeHandler([&] { seen.push_back(bar.Position()); });
        bar.SetPosition(set);
        QCOMPARE(bar.Position(), expected);
        QCOMPARE(int(seen.size()), runs);
        if (runs > 0) QCOMPARE(seen.front(), expected);  // the handler sees the new position
    }

    // A position set by the program lets the handler's exception out to the caller and shows no
    // dialog. The caller decides what to do, unlike with the user's keys, where the failure ends
    // in the dialog service.
    void trackBarFailureReachesTheCodeThatSetIt()
    {
        TrackBar bar(5, 80, 10);
        bar.SetChangeHandler([] { throw volmaro::FloatFault(volmaro::kMsgDivByZero); });
        bool caught = false;
        try {
            bar.SetPosition(40);
        } catch (const volmaro::FloatFault& e) {
            caught = QString::fromUtf8(e.what()) == QString::fromUtf8(volmaro::kMsgDivByZero);
        }
        QVERIFY(caught);
        // The bar takes its new position before the handler runs and does not go back when the
        // handler throws, so code that catches the failure finds the bar at 40.
        QCOMPARE(bar.Position(), 40);
        QVERIFY(dialogs_->errors.isEmpty());
    }

    // A key press has no calling code that could catch a failure, so the exception must end in the
    // dialog service. The counter goes up before the throw, which lets the test count runs that
    // failed.
    void trackBarUserKeysRunTheHandlerGuarded()
    {
        TrackBar bar(5, 80, 10);
        int runs = 0;
        bar.SetChangeHandler([&] {
            ++runs;
            throw volmaro::VolmaroError("boom");
        });
        // The bar goes from 10 to 11 and stays there despite the failure. The list of errors is
        // compared right after this key, because the later keys make the handler fail again and
        // would lengthen it.
        QTest::keyClick(&bar, Qt::Key_Right);
        QCOMPARE(bar.Position(), 11);
        QCOMPARE(runs, 1);
        QCOMPARE(dialogs_->errors, QStringList{QStringLiteral("boom")});

        QTest::keyClick(&bar, Qt::Key_End);
        QCOMPARE(bar.Position(), 80);
        QCOMPARE(runs, 2);
        QTest::keyClick(&bar, Qt::Key_Right);  // already at the end: nothing moves
        QCOMPARE(runs, 2);
        QTest::keyClick(&bar, Qt::Key_PageDown);  // page size 1
        QCOMPARE(bar.Position(), 79);
        QCOMPARE(runs, 3);
    }

    void trackBarClickOnGrooveMovesOneStep()
    {
        ProbeBar bar(5, 80, 10);
        bar.resize(300, 40);
        int runs = 0;
        bar.SetChangeHandler([&] { ++runs; });
        // The click lands five pixels from the right end, level with the thumb and far from it.
        // The bar must go one step towards the click, from 10 to 11, and not jump to the place
        // clicked.
        QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(bar.width() - 5, bar.HandleRect().center().y()));
        QCOMPARE(bar.Position(), 11);
        QCOMPARE(runs, 1);
    }

    // Press and release happen at the same point, so the position stays 40. The press reports
    // nothing and the release reports once, which means a handler must accept being run with an
    // unchanged position.
    void trackBarThumbReleaseIsReportedEvenWithoutMove()
    {
        ProbeBar bar(5, 80, 40);
        bar.resize(300, 40);
        int runs = 0;
        bar.SetChangeHandler([&] { ++runs; });
        const QPoint thumb = bar.HandleRect().center();
        QTest::mousePress(&bar, Qt::LeftButton, {}, thumb);
        QCOMPARE(runs, 0);
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, thumb);
        QCOMPARE(bar.Position(), 40);
        QCOMPARE(runs, 1);
    }

    void trackBarDragReportsEachStepAndTheRelease()
    {
        ProbeBar bar(0, 10, 0);
        bar.resize(300, 40);
        bar.show();
        std::vector<int> seen;
        bar.SetChangeHandler([&] { seen.push_back(bar.Position()); });
        const QPoint thumb = bar.HandleRect().center();
        QTest::mousePress(&bar, Qt::LeftButton, {}, thumb);
        // The thumb's travel is the width less the thumb, divided here among the 10 intervals from
        // 0 to 10. With a thumb 20 wide that would be 280 / 10 = 28 pixels for a step.
        const int step = (bar.width() - bar.HandleRect().width()) / 10;
        // The targets are measured from where the thumb was pressed, not from where it has got to,
        // so move i asks for position i.
        for (int i = 1; i <= 3; ++i) QTest::mouseMove(&bar, thumb + QPoint(i * step, 0));
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, thumb + QPoint(3 * step, 0));
        QCOMPARE(bar.Position(), 3);
        // The three moves give 1, 2 and 3. The second 3 comes from the release, which is reported
        // on its own.
        QCOMPARE(seen, (std::vector<int>{1, 2, 3, 3}));
    }

    // The two centre-of-gravity bars set each other: clamping ends the exchange.
    void trackBarsSettingEachOtherSettleOnTheClampedValue()
    {
        TrackBar main(5, 80, 40);
        TrackBar plan(10, 60, 40);
        int mainRuns = 0;
        // Setting 70 runs this handler, and the other bar clamps 70 to 60. Its own handler then
        // sets this bar to 60, which runs this handler a second time, but now the other bar is
        // already at 60 and reports nothing. Without the rule that an unchanged position is silent
        // the two would call each other without end.
        main.SetChangeHandler([&] {
            ++mainRuns;
            plan.SetPosition(main.Position());
        });
        plan.SetChangeHandler([&] { main.SetPosition(plan.Position()); });
        main.SetPosition(70);
        QCOMPARE(main.Position(), 60);
        QCOMPARE(plan.Position(), 60);
        QCOMPARE(mainRuns, 2);

        main.SetPosition(75);  // the other bar already sits at its end: no pull back
        QCOMPARE(main.Position(), 75);
        QCOMPARE(plan.Position(), 60);
    }

    // --- UpDown --------------------------------------------------------------------------

    void upDownClickMovesWithinRange_data()
    {
        // The range is 1 to 200 and a click moves by one. At either end the click changes nothing,
        // and the handler must not run.
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("runs");
        QTest::newRow("up") << 59 << true << 60 << 1;
        QTest::newRow("down") << 7 << false << 6 << 1;
        QTest::newRow("up at the maximum") << 200 << true << 200 << 0;
        QTest::newRow("down at the minimum") << 1 << false << 1 << 0;
    }
    void upDownClickMovesWithinRange()
    {
        QFETCH(int, start);
        QFETCH(bool, up);
        QFETCH(int, expected);
        QFETCH(int, runs);
        UpDown upDown(1, 200, start);
        // The buttons are clicked at their centres, so the control needs a size and must be shown
        // for them to have been laid out.
        upDown.resize(17, 24);
        upDown.show();
        std::vector<int> seen;
        upDown.SetClickHandler([&] { seen.push_back(upDown.Position()); });
        QToolButton* button = up ? upDown.UpButton() : upDown.DownButton();
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(upDown.Position(), expected);
        QCOMPARE(int(seen.size()), runs);
        if (runs > 0) QCOMPARE(seen.front(), expected);
    }

    void upDownUpButtonIsOnTop()
    {
        UpDown upDown(1, 200, 7);
        upDown.resize(17, 24);
        upDown.show();
        // The bottom of a QRect is its last row of pixels, so a strict comparison requires the two
        // buttons to share not a single row.
        QVERIFY(upDown.UpButton()->geometry().bottom() < upDown.DownButton()->geometry().top());
        QCOMPARE(upDown.UpButton()->arrowType(), Qt::UpArrow);
    }

    // Unlike the track bar, this control reports clicks and not positions set by the program: 500
    // becomes 200 and -4 becomes 1 without a run of the handler. Code that sets the position has
    // to do any follow-up work itself.
    void upDownSetPositionClampsSilently()
    {
        UpDown upDown(1, 200, 7);
        int runs = 0;
        upDown.SetClickHandler([&] { ++runs; });
        upDown.SetPosition(500);
        QCOMPARE(upDown.Position(), 200);
        upDown.SetPosition(-4);
        QCOMPARE(upDown.Position(), 1);
        QCOMPARE(runs, 0);
    }

    void upDownFailingHandlerIsGuarded()
    {
        UpDown upDown(1, 200, 7);
        upDown.resize(17, 24);
        upDown.show();
        // The position moves from 7 to 8 before the handler is called and is kept when it throws.
        // The failure of a click goes to the dialog service.
        upDown.SetClickHandler([] { throw volmaro::VolmaroError("Cz"); });
        QTest::mouseClick(upDown.UpButton(), Qt::LeftButton);
        QCOMPARE(upDown.Position(), 8);
        QCOMPARE(dialogs_->errors, QStringList{QStringLiteral("Cz")});
    }

    // --- EditBox -------------------------------------------------------------------------

    void editBoxSetTextReportsOnlyChanges()
    {
        EditBox box(QStringLiteral("0"));
        QStringList seen;
        // The handler reads the text back from the box, so the recorded "150" also shows that the
        // new text is in place by the time the handler runs.
        box.SetChangeHandler([&] { seen << box.Text(); });
        box.ChangeText(QStringLiteral("0"));
        QVERIFY(seen.isEmpty());
        box.ChangeText(QStringLiteral("150"));
        QCOMPARE(seen, QStringList{QStringLiteral("150")});
        QCOMPARE(box.Text(), QStringLiteral("150"));
    }

    // A handler that rewrites a text that is not a whole number: the inner run for the
    // new text completes before the outer one goes on, and the exchange stops there.
    void editBoxHandlerRewritingItsOwnTextNests()
    {
        EditBox box(QStringLiteral("0"));
        QStringList trace;
        box.SetChangeHandler([&] {
            // The text is copied because the call further down may change the box; the closing
            // entry of the trace must name the text this run began with.
            const QString text = box.Text();
            trace << QStringLiteral("begin ") + text;
            bool ok = false;
            const int value = text.toInt(&ok);
            // For "12a" the conversion fails and "0" is set, which starts a nested run. In that
            // run "0" converts to 0 and the same text is set again, so there is no third run. For
            // "15" the text equals its number and nothing nests.
            box.ChangeText(QString::number(ok ? value : 0));
            trace << QStringLiteral("end ") + text;
        });
        box.ChangeText(QStringLiteral("12a"));
        const QStringList expected{QStringLiteral("begin 12a"), QStringLiteral("begin 0"), QStringLiteral("end 0"),
                                   QStringLiteral("end 12a")};
        QCOMPARE(trace, expected);
        QCOMPARE(box.Text(), QStringLiteral("0"));

        // The same when the user types: every keystroke is one run.
        trace.clear();
        box.clear();  // by Qt, not by the program: no run
        QVERIFY(trace.isEmpty());
        QTest::keyClicks(&box, QStringLiteral("15"));
        QCOMPARE(trace, (QStringList{QStringLiteral("begin 1"), QStringLiteral("end 1"), QStringLiteral("begin 15"),
                                     QStringLiteral("end 15")}));
        trace.clear();
        // The key arrives as a lower-case x at the end of "15", and "15x" is no number, so one
        // keystroke gives two runs and leaves "0" in the box.
        QTest::keyClick(&box, Qt::Key_X);
        QCOMPARE(trace, (QStringList{QStringLiteral("begin 15x"), QStringLiteral("begin 0"), QStringLiteral("end 0"),
                                     QStringLiteral("end 15x")}));
        QCOMPARE(box.Text(), QStringLiteral("0"));
        QVERIFY(dialogs_->errors.isEmpty());
    }

    // The same handler fails on two paths: from ChangeText the exception reaches the caller, from
    // a keystroke it is shown. In both cases the text stays changed, which is why typing 2 after
    // the failed "1" gives "12".
    void editBoxFailureOnSetTextReachesCallerAndTypingIsGuarded()
    {
        EditBox box;
        box.SetChangeHandler([] { throw volmaro::ConversionError("bad"); });
        bool caught = false;
        try {
            box.ChangeText(QStringLiteral("1"));
        } catch (const volmaro::ConversionError&) {
            caught = true;
        }
        QVERIFY(caught);
        QVERIFY(dialogs_->errors.isEmpty());
        QTest::keyClick(&box, Qt::Key_2);
        QCOMPARE(box.Text(), QStringLiteral("12"));
        QCOMPARE(dialogs_->errors, QStringList{QStringLiteral("bad")});
    }

    // The keypad's Enter and the main Return key both arrive as Key_Return, so a handler has a
    // single code to test. Neither adds anything to the text, which stays "7".
    void editBoxReportsKeysAndEnter()
    {
        EditBox box;
        std::vector<std::pair<int, QString>> keys;
        box.SetKeyPressHandler([&](int key, const QString& text) { keys.emplace_back(key, text); });
        QTest::keyClick(&box, Qt::Key_7);
        QTest::keyClick(&box, Qt::Key_Enter);
        QTest::keyClick(&box, Qt::Key_Return);
        QCOMPARE(int(keys.size()), 3);
        QCOMPARE(keys[0].first, int(Qt::Key_7));
        QCOMPARE(keys[0].second, QStringLiteral("7"));
        QCOMPARE(keys[1].first, int(Qt::Key_Return));
        QCOMPARE(keys[2].first, int(Qt::Key_Return));
        QCOMPARE(box.Text(), QStringLiteral("7"));
    }

    void editBoxFailingKeyHandlerTypesNothing()
    {
        EditBox box;
        // The key handler is asked before the character goes in. When it throws, the key is used
        // up: the box stays empty and the message is shown once.
        box.SetKeyPressHandler([](int, const QString&) { throw volmaro::VolmaroError("Entrée non valide"); });
        QTest::keyClick(&box, Qt::Key_5);
        QCOMPARE(box.Text(), QString());
        QCOMPARE(dialogs_->errors, QStringList{QStringLiteral("Entrée non valide")});
    }

    // --- StringGrid ----------------------------------------------------------------------

    void gridEveryClickReportsItsCell()
    {
        // The arguments are columns, rows, fixed rows and fixed columns. Cells are named column
        // first, and row 0 and column 0 are fixed here, so the first cell that can be selected is
        // (1, 1).
        StringGrid grid(5, 4, 1, 1);
        grid.resize(400, 200);
        grid.show();
        grid.Table().SetEditing(true);
        std::vector<Cell> reports;
        grid.SetSelectCellHandler([&](int col, int row) { reports.emplace_back(col, row); });

        // Mouse events go to the viewport, not to the grid, because the cells are painted there
        // and CellRect answers in its coordinates.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(2, 3).center());
        QCOMPARE(reports, (std::vector<Cell>{{2, 3}}));
        QCOMPARE(grid.Table().Row(), 3);
        QCOMPARE(grid.Table().Col(), 2);

        // A click on the current cell picks it again.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(2, 3).center());
        QCOMPARE(reports, (std::vector<Cell>{{2, 3}, {2, 3}}));

        // Title row and fixed column are not selectable.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(3, 0).center());
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(0, 2).center());
        QCOMPARE(int(reports.size()), 2);
    }

    // A key that the open editor does not use comes back up to the grid, which ends it
    // there; a character that no cell can hold is refused, typed or pasted.
    void gridEditorKeysEndAndRefuseCellBreaks()
    {
        StringGrid grid(3, 3, 1, 0);
        OpenEditorOnKa6(grid);
        // Each of these keys is sent to the editor and then to the grid itself. Neither way may
        // close the editor or leave a trace in its text, as the typing that follows would show.
        for (int key : {int(Qt::Key_F5), int(Qt::Key_F12), int(Qt::Key_Insert)}) {
            QTest::keyClick(grid.Editor(), Qt::Key(key));
            QTest::keyClick(&grid, Qt::Key(key));
        }
        QTest::keyClicks(grid.Editor(), QStringLiteral(";E;"));
        // Characters that reach the grid while the editor is open are passed on to it, so the 2 is
        // added after the E. The semicolons are dropped on both paths, which leaves "Ka6E2".
        QTest::keyClicks(&grid, QStringLiteral(";2"));
        QCOMPARE(grid.Editor()->text(), QStringLiteral("Ka6E2"));
        QCOMPARE(grid.CellText(0, 1), QStringLiteral("Ka6E2"));
    }

    void gridRowDisplaySelectsRows()
    {
        StringGrid grid(5, 4, 1, 0);
        grid.resize(400, 200);
        grid.show();
        std::vector<Cell> reports;
        grid.SetSelectCellHandler([&](int col, int row) { reports.emplace_back(col, row); });
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(3, 2).center());
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(1, 2).center());
        // Any cell of a row selects the row, in the column already current.
        QCOMPARE(reports, (std::vector<Cell>{{0, 2}, {0, 2}}));
        // From row 2 the first Down reaches row 3, the last. The second moves nothing and reports
        // nothing, whereas a click on the current row does report again. Home goes to row 1, the
        // first under the title.
        QTest::keyClick(&grid, Qt::Key_Down);
        QTest::keyClick(&grid, Qt::Key_Down);  // already on the last row
        QTest::keyClick(&grid, Qt::Key_Home);
        QCOMPARE(reports, (std::vector<Cell>{{0, 2}, {0, 2}, {0, 3}, {0, 1}}));
    }

    void gridFailingSelectHandlerIsGuarded()
    {
        StringGrid grid(3, 4, 1, 0);
        grid.resize(300, 200);
        grid.show();
        // The row is made current before the handler runs and remains so after the failure, so the
        // grid can stand on a row whose data could not be brought in.
        grid.SetSelectCellHandler([](int, int) { throw volmaro::FileError(2, "Fichier introuvable"); });
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(1, 2).center());
        QCOMPARE(dialogs_->errors, QStringList{QStringLiteral("Fichier introuvable")});
        QCOMPARE(grid.Table().Row(), 2);
    }

    void gridEnterInOpenEditorStoresThenReports()
    {
        StringGrid grid(5, 4, 1, 1);
        grid.resize(400, 200);
        grid.show();
        grid.Table().SetEditing(true);
        grid.SetCellText(1, 1, QStringLiteral("old"));
        std::vector<int> keys;
        QString seenInHandler;
        // Starts as true so that the check below fails if the handler never runs. The handler must
        // find the editor closed and the typed text already in the cell, since it may read that
        // cell or move on to another.
        bool editorOpenInHandler = true;
        grid.SetKeyDownHandler([&](int key) {
            keys.push_back(key);
            seenInHandler = grid.CellText(1, 1);
            editorOpenInHandler = grid.EditorOpen();
        });

        QTest::keyClick(&grid, Qt::Key_4);  // typing opens the editor and replaces the text
        QVERIFY(grid.EditorOpen());
        QCOMPARE(grid.Editor()->text(), QStringLiteral("4"));
        QTest::keyClicks(grid.Editor(), QStringLiteral("2"));
        // Keys used for editing stay with the editor: neither the 4 nor the 2 reached the key
        // handler, which hears of the Enter alone.
        QVERIFY(keys.empty());
        QTest::keyClick(grid.Editor(), Qt::Key_Return);

        QCOMPARE(keys, std::vector<int>{Qt::Key_Return});
        QCOMPARE(seenInHandler, QStringLiteral("42"));
        QVERIFY(!editorOpenInHandler);
        QVERIFY(!grid.EditorOpen());
        QCOMPARE(grid.CellText(1, 1), QStringLiteral("42"));

        // Enter with the editor closed is reported as well.
        QTest::keyClick(&grid, Qt::Key_Enter);
        QCOMPARE(keys, (std::vector<int>{Qt::Key_Return, Qt::Key_Return}));
    }

    void gridEscapeGivesBackTheOldText()
    {
        StringGrid grid(3, 3, 1, 0);
        OpenEditorOnKa6(grid);
        QCOMPARE(grid.Editor()->text(), QStringLiteral("Ka6"));
        // A cell takes over the typed text while the editor is still open, so Escape has to put
        // the earlier text back and not merely close the editor.
        QTest::keyClicks(grid.Editor(), QStringLiteral("E"));
        QTest::keyClick(grid.Editor(), Qt::Key_Escape);
        QVERIFY(!grid.EditorOpen());
        QCOMPARE(grid.CellText(0, 1), QStringLiteral("Ka6"));
    }

    void gridEditorTextStaysWhenTheCellMoves()
    {
        StringGrid grid(3, 4, 1, 0);
        grid.resize(300, 200);
        grid.show();
        grid.Table().SetEditing(true);
        std::vector<Cell> reports;
        QString seen;
        grid.SetSelectCellHandler([&](int col, int row) {
            reports.emplace_back(col, row);
            seen = grid.CellText(0, 1);
        });
        QTest::keyClick(&grid, Qt::Key_A);
        // Down is sent to the editor, which has no use for it in a single line. The grid stores
        // the "a", closes the editor and moves, in that order, so the select handler can already
        // read the finished text.
        QTest::keyClick(grid.Editor(), Qt::Key_Down);
        QCOMPARE(reports, (std::vector<Cell>{{0, 2}}));
        QCOMPARE(seen, QStringLiteral("a"));
        QVERIFY(!grid.EditorOpen());

        // Tab goes on to the next cell, and from the last column to the next row.
        QTest::keyClick(&grid, Qt::Key_Tab);
        QTest::keyClick(&grid, Qt::Key_Tab);
        QTest::keyClick(&grid, Qt::Key_Tab);
        QCOMPARE(reports, (std::vector<Cell>{{0, 2}, {1, 2}, {2, 2}, {0, 3}}));

        // Switching the mode with the editor open keeps the typed text in the cell.
        QTest::keyClick(&grid, Qt::Key_B);
        QVERIFY(grid.EditorOpen());
        grid.Table().SetEditing(false);
        QVERIFY(!grid.EditorOpen());
        QCOMPARE(grid.CellText(0, 3), QStringLiteral("b"));
    }

    void gridReadOnlyTypingEditsNothing()
    {
        StringGrid grid(3, 3, 1, 0);
        grid.resize(300, 200);
        grid.show();
        grid.SetCellText(0, 1, QStringLiteral("ASW 28"));
        // A grid starts read-only. Typing, F2, a double click and a direct call of OpenEditor must
        // each leave the cell as it is, so a caller has to turn editing on first.
        QVERIFY(!grid.Table().Editing());
        QTest::keyClicks(&grid, QStringLiteral("7x"));
        QTest::keyClick(&grid, Qt::Key_F2);
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(0, 1).center());
        QVERIFY(!grid.EditorOpen());
        grid.OpenEditor();
        QVERIFY(!grid.EditorOpen());
        QCOMPARE(grid.CellText(0, 1), QStringLiteral("ASW 28"));
    }

    void gridReportsAgainWhenLeavingCellEditing()
    {
        StringGrid grid(8, 5, 1, 0);
        grid.resize(500, 200);
        grid.show();
        // The row is chosen before the handler is set, so the list of reports begins empty and
        // holds just what the change of mode causes.
        grid.Table().SelectRow(3);
        std::vector<Cell> reports;
        grid.SetSelectCellHandler([&](int col, int row) { reports.emplace_back(col, row); });
        grid.Table().SetEditing(true);
        QVERIFY(reports.empty());
        // Going back to row display reports the current cell once more, though it has not moved.
        // Turning editing off when it is off already is no change and reports nothing.
        grid.Table().SetEditing(false);
        QCOMPARE(reports, (std::vector<Cell>{{0, 3}}));
        grid.Table().SetEditing(false);
        QCOMPARE(int(reports.size()), 1);
    }

    void gridAlwaysShownEditorFollowsTheCurrentCell()
    {
        StringGrid grid(5, 3, 1, 1);
        grid.resize(400, 200);
        grid.SetAlwaysShowEditor(true);
        grid.show();
        grid.Table().SetEditing(true);
        // With the editor set to be shown throughout, turning editing on is enough to open it. It
        // lies over (1, 1), the first cell beyond the fixed row and column.
        QVERIFY(grid.EditorOpen());
        QCOMPARE(grid.Editor()->geometry(), grid.CellRect(1, 1));
        // The Enter handler moves on to the next column, as panel entry does.
        grid.SetKeyDownHandler([&](int key) {
            if (key == Qt::Key_Return) grid.Table().SelectCell(grid.Table().Col() + 1, grid.Table().Row());
        });
        // The editor is open without any key having been typed, so its text is selected first; the
        // digits then replace whatever it holds.
        grid.Editor()->selectAll();
        QTest::keyClicks(grid.Editor(), QStringLiteral("250"));
        // Enter stores "250" in (1, 1) before the handler moves the current cell to (2, 1). The
        // editor must then be open again over the new cell, with the geometry of that cell.
        QTest::keyClick(grid.Editor(), Qt::Key_Return);
        QCOMPARE(grid.CellText(1, 1), QStringLiteral("250"));
        QVERIFY(grid.EditorOpen());
        QCOMPARE(grid.Table().Col(), 2);
        QCOMPARE(grid.Editor()->geometry(), grid.CellRect(2, 1));

        grid.Table().SetEditing(false);
        QVERIFY(!grid.EditorOpen());
    }

    void gridScrollsToTheCurrentRowUnderFixedTitles()
    {
        StringGrid grid(3, 30, 1, 0);
        grid.resize(300, 150);
        grid.show();
        const QRect title = grid.CellRect(0, 0);
        // The grid starts on row 1, so 28 of the 40 keys bring it to row 29, and the other 12 must
        // change nothing.
        for (int i = 0; i < 40; ++i) QTest::keyClick(&grid, Qt::Key_Down);
        QCOMPARE(grid.Table().Row(), 29);
        QVERIFY(grid.Table().TopRow() > 1);
        QVERIFY(grid.verticalScrollBar()->isVisible());
        QCOMPARE(grid.CellRect(0, 0), title);  // the title row does not scroll
        // CellRect gives a null rectangle for a cell that is scrolled out of sight. The last row
        // must have a real one that ends inside the viewport, so it is visible to its lower edge.
        const QRect last = grid.CellRect(0, 29);
        QVERIFY(!last.isNull());
        QVERIFY(last.bottom() < grid.viewport()->height());
        QVERIFY(grid.CellRect(0, 1).isNull());  // scrolled out of sight

        QTest::keyClick(&grid, Qt::Key_Home);
        QCOMPARE(grid.Table().Row(), 1);
        QCOMPARE(grid.Table().TopRow(), 1);
    }

    void gridPaintsTitleAndCurrentRow()
    {
        StringGrid grid(3, 3, 1, 0);
        grid.resize(300, 150);
        grid.SetCellColour(QColor(255, 255, 225));
        grid.SetFixedColour(QColor(200, 200, 200));
        grid.show();
        // Row 2 is made current so that row 1 shows the plain cell colour; the grid would
        // otherwise start with row 1 highlighted.
        grid.Table().SelectRow(2);
        const QImage shot = grid.viewport()->grab().toImage();
        // Samples are taken one pixel inside a cell's corner. The cells are empty, so what is
        // found there is the background.
        auto colourAt = [&](const QPoint& p) { return shot.pixelColor(p.x() + 1, p.y() + 1); };
        QCOMPARE(colourAt(grid.CellRect(1, 0).topLeft()), QColor(200, 200, 200));
        QCOMPARE(colourAt(grid.CellRect(1, 1).topLeft()), QColor(255, 255, 225));
        QCOMPARE(colourAt(grid.CellRect(1, 2).topLeft()), grid.palette().color(QPalette::Highlight));

        // A results grid keeps its cell colour on the current row.
        grid.SetShowSelection(false);
        const QImage plain = grid.viewport()->grab().toImage();
        const QPoint p = grid.CellRect(1, 2).topLeft() + QPoint(1, 1);
        QCOMPARE(plain.pixelColor(p), QColor(255, 255, 225));
    }

    void gridRepaintsOnlyTheCellWhoseTextChanged()
    {
        StringGrid grid(3, 3, 1, 0);
        grid.resize(300, 150);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // The paints due from showing the window must be over before the log is made, or they
        // would be counted as caused by the change of text.
        LetPaint();
        PaintLog log(grid.viewport());

        grid.SetCellText(1, 2, QStringLiteral("12.5"));
        LetPaint();
        QCOMPARE(log.regions.size(), std::size_t(1));
        QCOMPARE(log.regions[0], QRegion(grid.CellRect(1, 2)));

        // The same text again paints nothing; a new current row repaints the grid.
        log.regions.clear();
        grid.SetCellText(1, 2, QStringLiteral("12.5"));
        LetPaint();
        QVERIFY(log.regions.empty());
        QCOMPARE(grid.Table().Row(), 1);
        grid.Table().SelectRow(2);
        LetPaint();
        QCOMPARE(log.regions.size(), std::size_t(1));
        QCOMPARE(log.regions[0], QRegion(grid.viewport()->rect()));
        QCOMPARE(grid.CellText(1, 2), QStringLiteral("12.5"));
    }

    void gridRepaintsACellWhoseColourChangesAlone()
    {
        // A results grid: its single data row keeps the cells' colours.
        StringGrid grid(3, 4, 3, 0);
        // Three of the four rows are fixed, which leaves row 3 as the data row and thus the
        // current one. Its highlight is switched off, or it would hide the colours under test.
        grid.resize(300, 150);
        grid.SetShowSelection(false);
        grid.SetCellText(1, 3, QStringLiteral("-2.5"));
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        LetPaint();
        const QImage before = grid.viewport()->grab().toImage();
        PaintLog log(grid.viewport());

        // A warning colour and its tooltip: the cell alone is repainted, in the new colour.
        grid.SetCellTextColour(1, 3, Qt::red);
        grid.SetCellToolTip(1, 3, QStringLiteral("instable"));
        LetPaint();
        // The colour and the tooltip were set in two calls, yet one paint is expected, covering
        // the cell and no more.
        QCOMPARE(log.regions.size(), std::size_t(1));
        QCOMPARE(log.regions[0], QRegion(grid.CellRect(1, 3)));
        // Grabbing paints the viewport and so adds to the log. The log is therefore checked before
        // the picture is taken and emptied after it.
        const QImage red = grid.viewport()->grab().toImage();

        // The same colour and tooltip again paint nothing, nor does the grid's own colour
        // set on a cell that has it.
        log.regions.clear();
        grid.SetCellTextColour(1, 3, Qt::red);
        grid.SetCellToolTip(1, 3, QStringLiteral("instable"));
        grid.SetCellTextColour(0, 3, QColor());
        LetPaint();
        QVERIFY(log.regions.empty());

        // Back to the grid's colour: the cell is painted as it was before the warning.
        grid.SetCellTextColour(1, 3, QColor());
        LetPaint();
        QCOMPARE(log.regions.size(), std::size_t(1));
        QCOMPARE(log.regions[0], QRegion(grid.CellRect(1, 3)));
        const QImage back = grid.viewport()->grab().toImage();
        QCOMPARE(back, before);
        QVERIFY(back != red);
    }

    void gridMakesItsCellEditorWhenACellIsFirstEdited()
    {
        StringGrid grid(3, 3, 1, 0);
        grid.resize(300, 150);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // The editor is created on first use: neither showing the grid nor turning editing on
        // makes one. Code that asks for the editor must not expect it before a cell has been
        // edited.
        QVERIFY(!grid.findChild<QLineEdit*>());
        grid.Table().SetEditing(true);
        QVERIFY(!grid.findChild<QLineEdit*>());
        grid.setFocus();
        // The 7 creates and opens the editor. The x is sent to the grid as well and must still end
        // up behind the 7 in the new editor.
        QTest::keyClicks(&grid, QStringLiteral("7x"));
        QLineEdit* editor = grid.findChild<QLineEdit*>(QStringLiteral("cellEditor"));
        QVERIFY(editor);
        QCOMPARE(grid.Editor(), editor);
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->text(), QStringLiteral("7x"));
        QCOMPARE(grid.CellText(0, 1), QStringLiteral("7x"));
        // An editor made this late has to take over the grid's font, or the text would change its
        // look when a cell is opened.
        QCOMPARE(editor->font(), grid.font());
    }

    void groupPaintsTheSamePixelsInPartsAsWhole()
    {
        // A repaint of the lower part of a group (a control inside it changed) leaves out the
        // caption, which lies outside the part: every pixel of the part is as in a whole paint.
        QWidget window;
        window.resize(400, 300);
        QGroupBox* group = volmaro::layout::MakeGroup(&window, "GB_Test", QStringLiteral("Calcul: Ka6 avec Clark Y"),
                                                      10, 10, 360, 260);
        group->setFont(volmaro::layout::SizedFont(16, true));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The region's top left corner lands at the same place in the image.
        auto paint = [&](const QRect& part) {
            QImage image(group->size(), QImage::Format_RGB32);
            // The fill marks pixels that the group did not paint. They stay magenta in the part
            // and in the whole alike, so a gap in one of them shows up as a difference.
            image.fill(Qt::magenta);
            group->render(&image, part.topLeft(), QRegion(part));
            return image;
        };
        const QImage whole = paint(group->rect());
        for (const QRect& part : {QRect(10, 150, 200, 42), QRect(0, 100, 360, 160), QRect(300, 200, 60, 60)}) {
            const QImage lower = paint(part);
            QCOMPARE(lower.copy(part), whole.copy(part));
        }
        // The caption is in the whole paint, and in a part that reaches it.
        const QRect caption(0, 0, group->width(), 28);
        // The lower part is painted without the caption, so its top band must differ from the
        // whole picture. If the two were equal, the comparisons above would prove nothing, as the
        // caption would not have been painted at all.
        QVERIFY(whole.copy(caption) != QImage(paint(QRect(0, 200, 360, 60))).copy(caption));
        QCOMPARE(paint(QRect(0, 0, 360, 60)).copy(caption), whole.copy(caption));
    }

    void groupPaintsAsAPlainGroupBox()
    {
        // The group boxes of the windows, whole or in parts (the small caption just above
        // the part, as over the CG box's controls), give the pixels of Qt's own group box.
        for (const int pixels : {11, 16}) {
            QWidget window;
            window.resize(400, 300);
            const QString title = QStringLiteral("CdG [% de CordeMoy.]");
            QGroupBox* group = volmaro::layout::MakeGroup(&window, "GB_Test", title, 10, 10, 208, 120);
            auto* plain = new QGroupBox(title, &window);
            // The plain box has the size of the group and starts at 150, while the group ends at
            // 10 + 120 = 130, so the two do not overlap in the window.
            plain->setGeometry(10, 150, 208, 120);
            for (QGroupBox* box : {group, static_cast<QGroupBox*>(plain)})
                box->setFont(volmaro::layout::SizedFont(pixels, pixels > 11));
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            auto paint = [](QGroupBox* box, const QRect& part) {
                QImage image(box->size(), QImage::Format_RGB32);
                image.fill(Qt::magenta);
                box->render(&image, part.topLeft(), QRegion(part));
                return image.copy(part);
            };
            // Just under one line of the caption's font. A part that starts here passes below the
            // caption, and one that starts 6 pixels higher begins 2 pixels within the height of
            // that line, so it cuts through the caption's lowest rows.
            const int below = group->fontMetrics().height() + 4;
            for (const QRect& part : {group->rect(), QRect(7, below, 195, 42), QRect(7, below - 6, 195, 42),
                                      QRect(0, 0, 60, 10), QRect(150, 60, 58, 60)}) {
                QCOMPARE(paint(group, part), paint(plain, part));
            }
        }
    }

    // --- Memo ------------------------------------------------------------------------------

    void memoSameTextIsNotSetAgainButTheViewGoesBackToTheTop()
    {
        QPlainTextEdit memo;
        memo.setReadOnly(true);
        memo.setLineWrapMode(QPlainTextEdit::NoWrap);
        // The view is much smaller than 40 long unwrapped lines, so both scroll bars have room for
        // the values that are set further down.
        memo.resize(120, 100);
        memo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&memo));
        QStringList lines;
        for (int i = 0; i < 40; ++i) lines << QStringLiteral("TAS [m/s] = %1 and a long tail").arg(i);
        const QString text = lines.join(QLatin1Char('\n'));
        SetMemoText(memo, text);
        QCOMPARE(memo.toPlainText(), text);
        LetPaint();

        PaintLog log(memo.viewport());
        int changes = 0;
        // Counts changes of the document itself. Moving the view or the cursor does not change it,
        // so the count tells a text that was set again from a view that was merely brought back.
        connect(memo.document(), &QTextDocument::contentsChanged, &memo, [&changes] { ++changes; });
        SetMemoText(memo, text);
        LetPaint();
        QCOMPARE(changes, 0);
        QVERIFY(log.regions.empty());

        // Scrolled and selected by the user: the same text brings the view and the cursor
        // back to the start, as a new text does.
        memo.verticalScrollBar()->setValue(10);
        memo.horizontalScrollBar()->setValue(20);
        QTextCursor cursor = memo.textCursor();
        // The selection from 50 to 60 puts the cursor and its anchor at different places, so the
        // test sees that both return to 0.
        cursor.setPosition(50);
        cursor.setPosition(60, QTextCursor::KeepAnchor);
        memo.setTextCursor(cursor);
        SetMemoText(memo, text);
        QCOMPARE(changes, 0);
        QCOMPARE(memo.verticalScrollBar()->value(), 0);
        QCOMPARE(memo.horizontalScrollBar()->value(), 0);
        QCOMPARE(memo.textCursor().position(), 0);
        QCOMPARE(memo.textCursor().anchor(), 0);

        // A changed line is written alone: the range of the scroll bars stays, the view and
        // the cursor go back to the start, and nothing is left to undo.
        memo.verticalScrollBar()->setValue(10);
        const int range = memo.verticalScrollBar()->maximum();
        lines[3] = QStringLiteral("TAS [m/s] = 8.02");
        SetMemoText(memo, lines.join(QLatin1Char('\n')));
        QVERIFY(changes > 0);
        QCOMPARE(memo.toPlainText(), lines.join(QLatin1Char('\n')));
        QCOMPARE(memo.verticalScrollBar()->maximum(), range);
        QCOMPARE(memo.verticalScrollBar()->value(), 0);
        QCOMPARE(memo.textCursor().position(), 0);
        QVERIFY(!memo.document()->isUndoAvailable());

        // Lines added, removed or blank: the text is set whole, as given.
        for (const QString& other : {lines.mid(0, 5).join(QLatin1Char('\n')), QStringLiteral("a\n\nb\n"), QString(),
                                     QStringLiteral("x\r\ny")}) {
            // The four texts are a shorter one, one with a blank line and a final line break, an
            // empty one, and one with a carriage return. QPlainTextEdit gives line breaks back as
            // a bare newline, so "x\r\ny" is expected as "x\ny".
            SetMemoText(memo, other);
            QCOMPARE(memo.toPlainText(), QString(other).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        }
    }

    void memoRepaintsChangedLinesWithTheirPixels()
    {
        // Lines changed far apart, then back: what the memo shows is what it renders afresh.
        QPlainTextEdit memo;
        memo.setReadOnly(true);
        memo.setLineWrapMode(QPlainTextEdit::NoWrap);
        memo.setFont(volmaro::layout::SizedFont(9));
        memo.resize(184, 260);
        memo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&memo));
        QStringList lines;
        for (int i = 0; i < 16; ++i) lines << QStringLiteral("Moments +%1°: -0.1%2").arg(i).arg(i * 7);
        // This takes the pixels that are on the screen, the product of the partial repaints so
        // far, while grab() below has the memo paint itself anew. A line left stale by a partial
        // repaint would make the two differ.
        auto shown = [&memo] {
            return memo.screen()->grabWindow(memo.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        };
        auto fresh = [&memo] { return memo.grab().toImage().convertToFormat(QImage::Format_RGB32); };
        for (const auto& change : std::vector<std::pair<int, QString>>{{-1, QString()},
                                                                       {2, QStringLiteral("TAS [m/s] = 8.02")},
                                                                       {13, QStringLiteral("FinesseMax = 11 à 28.7")},
                                                                       {2, QStringLiteral("Moments +2°: -0.114")},
                                                                       {7, QStringLiteral("Écart")}}) {
            // The first entry has the index -1 and changes no line, so the first round sets and
            // compares the starting text.
            if (change.first >= 0) lines[change.first] = change.second;
            SetMemoText(memo, lines.join(QLatin1Char('\n')));
            LetPaint();
            QCOMPARE(shown(), fresh());
        }
    }

    // --- Canvas --------------------------------------------------------------------------

    void canvasRepaintsOnlyWhenItsDrawingChanges()
    {
        Canvas canvas(200, 130);
        DrawChart(canvas, 0);
        canvas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&canvas));
        LetPaint();
        PaintLog log(&canvas);

        // Drawing the chart again clears the canvas and repeats the same calls. The drawing is
        // then equal to the one last painted, and that must lead to no paint although the canvas
        // was cleared in between.
        DrawChart(canvas, 0);
        LetPaint();
        QVERIFY(log.regions.empty());

        DrawChart(canvas, 5);
        LetPaint();
        // The curve and the ellipse both changed, but the window is painted once for the finished
        // drawing and not once for each item.
        QCOMPARE(log.regions.size(), std::size_t(1));
    }

    void canvasPaintsWhatItRenders()
    {
        // The unchanged beginning of a drawing is kept painted between paints: each paint
        // must still give the very pixels of the whole drawing rendered afresh.
        Canvas canvas(200, 130);
        canvas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&canvas));
        // The repeated 7 draws the same chart twice, and the other values change its end by larger
        // and smaller steps, up and down. After every step the painted canvas is compared with a
        // fresh rendering.
        for (int value : {0, 7, 7, 20, 3, -4}) {
            DrawChart(canvas, value);
            LetPaint();
            QCOMPARE(Opaque(canvas.grab().toImage()), Opaque(canvas.Render()));
        }
        // A drawing that changes from its first item on.
        canvas.Clear(Qt::black);
        canvas.Line(0, 0, 199, 129, Qt::white, 1);
        LetPaint();
        QCOMPARE(Opaque(canvas.grab().toImage()), Opaque(canvas.Render()));
    }

    void canvasLinesColourTheirPixels()
    {
        Canvas canvas(400, 160);
        canvas.Clear(Qt::white);
        canvas.Line(105, 20, 105, 140, QColor(255, 0, 0), 3);
        // A line one pixel wide from 64 to 316 must colour the pixels 64 to 315 in full black and
        // leave its neighbours at 63, above and below in pure white. The last point, 316, is left
        // out of the check.
        canvas.Line(64, 75, 316, 75, Qt::black, 1);
        const QImage image = canvas.Render(1.0);
        QCOMPARE(image.size(), QSize(400, 160));
        QCOMPARE(image.pixelColor(105, 80), QColor(255, 0, 0));
        QCOMPARE(image.pixelColor(110, 80), QColor(Qt::white));
        for (int x = 64; x <= 315; ++x) {
            if (x >= 104 && x <= 106) continue;  // where it crosses the red line
            QCOMPARE(image.pixelColor(x, 75), QColor(Qt::black));
        }
        QCOMPARE(image.pixelColor(63, 75), QColor(Qt::white));
        QCOMPARE(image.pixelColor(200, 74), QColor(Qt::white));
        QCOMPARE(image.pixelColor(200, 76), QColor(Qt::white));
    }

    void canvasRendersAtHigherDensity()
    {
        Canvas canvas(200, 100);
        canvas.Clear(Qt::white);
        canvas.Line(50, 10, 50, 90, QColor(0, 0, 255), 2);
        // At a density of 2 the image has 400 by 200 pixels. The line at x = 50 is found at pixel
        // 100, and pixel 120, which stands for x = 60, is still white.
        const QImage image = canvas.Render(2.0);
        QCOMPARE(image.size(), QSize(400, 200));
        QCOMPARE(image.pixelColor(100, 100), QColor(0, 0, 255));
        QCOMPARE(image.pixelColor(120, 100), QColor(Qt::white));
    }

    void canvasClearForgetsTheDrawing()
    {
        Canvas canvas(100, 100);
        // Passes through (50, 50), the point tested below: it must have the new background's
        // colour, so the line is gone and not just painted before the clearing.
        canvas.Line(0, 50, 99, 50, Qt::red, 3);
        canvas.Clear(Qt::black);
        const QImage image = canvas.Render();
        QCOMPARE(image.pixelColor(50, 50), QColor(Qt::black));
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::black));
    }

    void canvasTextStartsAtItsTopLeftCorner()
    {
        Canvas canvas(200, 100);
        canvas.Clear(Qt::white);
        canvas.Text(40, 30, QStringLiteral("Cm Tot"), Qt::red);
        const QImage image = canvas.Render();
        int inked = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y) == QColor(Qt::white)) continue;
                // No brush is set, so any pixel that is not white belongs to the letters. They
                // must lie right of 40 and within the 16 rows from 30 on; the right end is left
                // open because the width depends on the font.
                QVERIFY2(x >= 40 && y >= 30 && y < 30 + 16, qPrintable(QStringLiteral("ink at %1,%2").arg(x).arg(y)));
                ++inked;
            }
        }
        // A canvas without any text would pass the loop above, so some ink is required as well.
        QVERIFY(inked > 10);
    }

    void canvasBrushFillsEllipseAndTextBackground()
    {
        Canvas canvas(100, 100);
        canvas.Clear(Qt::white);
        // The brush stays in force for the items that follow. It fills the ellipse inside its red
        // outline, seen at the centre (40, 40), and lies behind the text, seen at (5, 80), the
        // corner where the text starts.
        canvas.SetBrush(Qt::black);
        canvas.Ellipse(20, 20, 60, 60, Qt::red, 3);
        canvas.Text(5, 80, QStringLiteral("ab"), Qt::white);
        const QImage image = canvas.Render();
        QCOMPARE(image.pixelColor(40, 40), QColor(Qt::black));
        QCOMPARE(image.pixelColor(20 + 1, 40), QColor(Qt::red));
        QCOMPARE(image.pixelColor(5, 80), QColor(Qt::black));
    }
};

// Creates the QApplication the widgets need and runs the private slots as tests. The class is
// defined in this source file, so the moc output for its Q_OBJECT has to be included after it.
QTEST_MAIN(TestControls)
#include "tst_controls.moc"
