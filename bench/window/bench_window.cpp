// The window's own speed, run by hand (see README.md in this folder): the start-up of the
// program to its first painted main window against a bare Qt main window started the same
// way, and one user move of the track bar TB_CdG with the repaint of what it changed.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QMainWindow>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "ArrowKey.h"
#include "app/ui/Startup.h"
#include "app/ui/U_Volmaro31.h"
#include "controls/TrackBar.h"

namespace {

// A new temporary folder holding the program's default hangar, profile bank and memory,
// made the working folder for the lifetime of the object.
class DefaultDataFolder {
public:
    DefaultDataFolder() : previous_(QDir::currentPath())
    {
        const QDir data(QStringLiteral(VOLMARO_SOURCE_DIR "/data"));
        for (const char* name : {"Hangar.HAN", "Profils.CMO", "Memoire.MEM"}) {
            const QString file = QLatin1String(name);
            if (!QFile::copy(data.filePath(file), QDir(dir_.path()).filePath(file))) {
                std::fprintf(stderr, "cannot copy %s into %s\n", name, qPrintable(dir_.path()));
                std::exit(1);
            }
        }
        QDir::setCurrent(dir_.path());
    }
    ~DefaultDataFolder() { QDir::setCurrent(previous_); }
    DefaultDataFolder(const DefaultDataFolder&) = delete;
    DefaultDataFolder& operator=(const DefaultDataFolder&) = delete;

private:
    QTemporaryDir dir_;
    QString previous_;
};

// Counts the paint events that a widget receives.
class PaintCount : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Runs the application's events until the watched widget has been painted once more. A
// window paints all its dirty widgets in one pass, within one event, so when the watched
// widget's paint is seen, the pass that painted it is over when processEvents returns.
// Runs the application's events until done() holds; after 10 s the benchmark ends with
// the message.
template <class Condition>
void ProcessUntil(Condition done, const char* failure)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (waited.elapsed() > 10000) {
            std::fprintf(stderr, "%s within 10 s\n", failure);
            std::exit(1);
        }
    }
}

void ProcessUntilPainted(const PaintCount& count)
{
    const int before = count.paints;
    ProcessUntil([&] { return count.paints != before; }, "no paint");
}

// A bare Qt main window of the given size holding a tab control with one page, not shown.
std::unique_ptr<QMainWindow> MakeBareWindow(QSize size)
{
    auto window = std::make_unique<QMainWindow>();
    auto* tabs = new QTabWidget(window.get());
    tabs->addTab(new QWidget(tabs), QStringLiteral("Principale"));
    window->setCentralWidget(tabs);
    window->resize(size);
    return window;
}

void DeleteLaterObjects()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The main window's size, taken once before the measures, for the bare window.
QSize& MainWindowSize()
{
    static QSize size;
    return size;
}

// --- Start-up ---------------------------------------------------------------------------------

// The program's windows created, the main window shown, its page "Principale" calculated
// and the window painted on the screen.
void BM_StartupProgram(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto folder = std::make_unique<DefaultDataFolder>();
        PaintCount count;
        state.ResumeTiming();

        auto windows = std::make_unique<ProgramWindows>();
        windows->Form1().installEventFilter(&count);
        windows->ShowMainWindow();
        ProcessUntilPainted(count);

        state.PauseTiming();
        windows.reset();
        folder.reset();
        DeleteLaterObjects();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupProgram)->Unit(benchmark::kMillisecond)->UseRealTime();

// A bare Qt main window of the same size with one tab page, started the same way.
void BM_StartupBareWindow(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto folder = std::make_unique<DefaultDataFolder>();
        PaintCount count;
        state.ResumeTiming();

        auto window = MakeBareWindow(MainWindowSize());
        window->installEventFilter(&count);
        window->show();
        ProcessUntilPainted(count);

        state.PauseTiming();
        window.reset();
        folder.reset();
        DeleteLaterObjects();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupBareWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

// --- Start-up of a whole process ---------------------------------------------------------------

// The same two start-ups, each in a process of its own as the user starts the program: from
// the launch of the process (loading the libraries, the application, the platform) to the
// first painted window. The child says "painted" once the window is painted.
void StartChild(benchmark::State& state, const char* mode)
{
    for (auto _ : state) {
        QProcess child;
        child.setProgram(QCoreApplication::applicationFilePath());
        child.setArguments({QStringLiteral("--start-child"), QLatin1String(mode),
                            QString::number(MainWindowSize().width()), QString::number(MainWindowSize().height())});
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.setStandardErrorFile(QProcess::nullDevice());
        QElapsedTimer clock;
        clock.start();
        child.start();
        bool painted = false;
        while (!painted && child.waitForReadyRead(20000)) painted = child.readAll().contains("painted");
        const double seconds = clock.nsecsElapsed() / 1e9;
        child.waitForFinished(20000);
        if (!painted) {
            state.SkipWithError("the child did not paint its window");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_ProcessStartProgram(benchmark::State& state)
{
    StartChild(state, "program");
}
BENCHMARK(BM_ProcessStartProgram)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// The program's start until its pages not shown are made as well, after the first paint.
void BM_ProcessStartProgramAllPages(benchmark::State& state)
{
    StartChild(state, "program-all");
}
BENCHMARK(BM_ProcessStartProgramAllPages)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void BM_ProcessStartBareWindow(benchmark::State& state)
{
    StartChild(state, "bare");
}
BENCHMARK(BM_ProcessStartBareWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// In the child: the window started and painted, "painted" said, and the process ends at once.
int RunChild(const QByteArray& mode, QSize size)
{
    DefaultDataFolder folder;
    PaintCount count;
    std::unique_ptr<ProgramWindows> windows;
    std::unique_ptr<QMainWindow> bare;
    if (mode == "program" || mode == "program-all") {
        windows = std::make_unique<ProgramWindows>();
        windows->Form1().installEventFilter(&count);
        windows->ShowMainWindow();
    } else {
        bare = MakeBareWindow(size);
        bare->installEventFilter(&count);
        bare->show();
    }
    ProcessUntilPainted(count);
    // "program-all": also the pages not shown, which the program makes once its window is
    // painted.
    if (mode == "program-all") ProcessUntil([&] { return windows->Form1().AllPagesMade(); }, "pages not made");
    std::printf("painted\n");
    std::fflush(stdout);
    std::_Exit(0);
}

// --- One move of TB_CdG -----------------------------------------------------------------------

// The program started and painted, the keyboard focus on TB_CdG.
class ShownProgram {
public:
    ShownProgram()
    {
        windows_ = std::make_unique<ProgramWindows>();
        PaintCount count;
        windows_->Form1().installEventFilter(&count);
        windows_->ShowMainWindow();
        ProcessUntilPainted(count);
        windows_->Form1().removeEventFilter(&count);
        bar_ = windows_->Form1().findChild<volmaro::ui::TrackBar*>(QStringLiteral("TB_CdG"));
        if (!bar_) std::exit(1);
        windows_->Form1().activateWindow();
        bar_->setFocus(Qt::OtherFocusReason);
        // Whatever the start left to do (focus, late paints) is done before the measure.
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 300) QCoreApplication::processEvents();
    }
    ~ShownProgram()
    {
        windows_.reset();
        DeleteLaterObjects();
    }

    volmaro::ui::TrackBar* Bar() const { return bar_; }

    // One step of the arrow keys, pressed and released as the user does; the direction
    // changes each time so that the bar stays inside its range.
    void PressArrow() { PressArrowKey(bar_, right_); }

private:
    DefaultDataFolder folder_;
    std::unique_ptr<ProgramWindows> windows_;
    volmaro::ui::TrackBar* bar_ = nullptr;
    bool right_ = true;
};

// The key press through the guarded dispatcher and every handler it runs, then the repaint
// of everything it changed, as the window's next paint pass does it.
void BM_MoveCgTrackBar(benchmark::State& state)
{
    ShownProgram program;
    PaintCount count;
    program.Bar()->installEventFilter(&count);
    for (auto _ : state) {
        program.PressArrow();
        ProcessUntilPainted(count);
    }
    program.Bar()->removeEventFilter(&count);
    state.counters["bar_paints"] = benchmark::Counter(count.paints, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MoveCgTrackBar)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same key press and handlers alone: the repaint waits until the end of the measure.
void BM_MoveCgTrackBarHandlersOnly(benchmark::State& state)
{
    ShownProgram program;
    for (auto _ : state) program.PressArrow();
    QCoreApplication::processEvents();
}
BENCHMARK(BM_MoveCgTrackBarHandlersOnly)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One step of the window from its design size to 1600 x 1150, as a user maximising it on a
// large screen: every page's anchors, the grids, the charts drawn again at their new size,
// and the repaint of the page shown. The step back is not timed.
// The timed steps of a shown window to 1600 x 1150, each with its repaint; the step back
// to its size, untimed.
void ResizeSteps(benchmark::State& state, QWidget& window)
{
    const QSize design = window.size();
    PaintCount count;
    window.installEventFilter(&count);
    for (auto _ : state) {
        window.resize(1600, 1150);
        ProcessUntilPainted(count);
        state.PauseTiming();
        window.resize(design);
        ProcessUntilPainted(count);
        state.ResumeTiming();
    }
    window.removeEventFilter(&count);
}

void BM_ResizeToLarge(benchmark::State& state)
{
    ShownProgram program;
    ResizeSteps(state, *program.Bar()->window());
}
BENCHMARK(BM_ResizeToLarge)->Unit(benchmark::kMillisecond)->UseRealTime();

// For scale: the same step of a bare window of the same size holding a page control, which
// pays the platform's share (a new backing store, its first fill, the flush to the screen).
void BM_ResizeBareWindowToLarge(benchmark::State& state)
{
    std::unique_ptr<QMainWindow> window = MakeBareWindow(QSize(950, 700));
    {
        PaintCount count;
        window->installEventFilter(&count);
        window->show();
        ProcessUntilPainted(count);
        window->removeEventFilter(&count);
    }
    ResizeSteps(state, *window);
}
BENCHMARK(BM_ResizeBareWindowToLarge)->Unit(benchmark::kMillisecond)->UseRealTime();

// For scale: the whole main window repainted at once, whatever changed.
void BM_RepaintWholeWindow(benchmark::State& state)
{
    ShownProgram program;
    QWidget& window = *program.Bar()->window();
    for (auto _ : state) window.repaint();
}
BENCHMARK(BM_RepaintWholeWindow)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same in the window of 1600 x 1150: what the resize step pays for its repaint alone.
void BM_RepaintWholeLargeWindow(benchmark::State& state)
{
    ShownProgram program;
    QWidget& window = *program.Bar()->window();
    window.resize(1600, 1150);
    QCoreApplication::processEvents();
    for (auto _ : state) window.repaint();
}
BENCHMARK(BM_RepaintWholeLargeWindow)->Unit(benchmark::kMicrosecond)->UseRealTime();

// What one move repaints: every paint event of the pass, with the widget's class, name and
// painted region, and the mean time from its paint event to the next one (the widget's own
// painting, its children excluded; the last one includes the flush to the screen), over
// 200 moves; printed instead of the measures (bench_window --list-paints).
class PaintLog : public QObject {
public:
    struct Entry {
        QString what;
        qint64 nanoseconds = 0;
    };
    std::vector<Entry> entries;  // of the first move, in painting order
    std::vector<qint64> totals;  // the same order, summed over the moves
    QElapsedTimer clock;
    qint64 last = -1;
    std::size_t index = 0;
    bool first = true;

    void StartMove()
    {
        index = 0;
        last = -1;
    }
    void Stop()
    {
        if (last >= 0 && index > 0) totals[index - 1] += clock.nsecsElapsed() - last;
        last = -1;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint) return false;
        const qint64 now = clock.nsecsElapsed();
        if (last >= 0 && index > 0) totals[index - 1] += now - last;
        last = now;
        if (first) {
            const QRect box = static_cast<QPaintEvent*>(event)->rect();
            entries.push_back({QStringLiteral("%1 %2 %3 x %4 at %5, %6")
                                   .arg(QLatin1String(watched->metaObject()->className()), -28)
                                   .arg(watched->objectName(), -28)
                                   .arg(box.width())
                                   .arg(box.height())
                                   .arg(box.x())
                                   .arg(box.y())});
            totals.push_back(0);
        }
        ++index;
        return false;
    }
};

void ListPaints()
{
    ShownProgram program;
    PaintCount count;
    program.Bar()->installEventFilter(&count);
    PaintLog log;
    log.clock.start();
    constexpr int kMoves = 200;
    qint64 handlers = 0;
    qint64 whole = 0;
    for (int move = 0; move < kMoves; ++move) {
        log.StartMove();
        const qint64 begin = log.clock.nsecsElapsed();
        qApp->installEventFilter(&log);
        program.PressArrow();
        handlers += log.clock.nsecsElapsed() - begin;
        ProcessUntilPainted(count);
        log.Stop();
        qApp->removeEventFilter(&log);
        whole += log.clock.nsecsElapsed() - begin;
        log.first = false;
    }
    std::printf("one move, mean of %d: %.0f us, of which the key and its handlers %.0f us\n", kMoves,
                whole / 1000.0 / kMoves, handlers / 1000.0 / kMoves);
    std::printf("painted (us each, the widget alone):\n");
    for (std::size_t i = 0; i < log.entries.size(); ++i)
        std::printf("  %7.0f  %s\n", log.totals[i] / 1000.0 / kMoves, qPrintable(log.entries[i].what));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && QByteArray(argv[1]) == "--start-child") {
        QApplication app(argc, argv);
        return RunChild(QByteArray(argv[2]), QSize(std::atoi(argv[3]), std::atoi(argv[4])));
    }
    QApplication app(argc, argv);
    const bool listPaints = argc > 1 && QByteArray(argv[argc - 1]) == "--list-paints";
    if (listPaints) --argc;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    {
        // One start before the measures: fonts, styles and the first loads are then warm
        // for both windows alike, and the bare window takes the main window's size.
        DefaultDataFolder folder;
        ProgramWindows windows;
        windows.ShowMainWindow();
        MainWindowSize() = windows.Form1().size();
        QCoreApplication::processEvents();
    }
    DeleteLaterObjects();
    if (listPaints) {
        ListPaints();
        return 0;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
