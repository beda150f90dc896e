// Instruction counts of the window under callgrind, run by hand (see README.md):
//
//     valgrind --tool=callgrind build/bench/window/window_counts start
//     valgrind --tool=callgrind build/bench/window/window_counts moves 40
//
// "start": the program's windows made and shown as bench_window --start-child program does,
// with a callgrind dump before each paint event (named after the widget), so that each dump
// holds the cost of one widget's first paint; the process ends at the main window's paint.
// "moves N": the program started and settled, then N moves of TB_CdG (arrow keys, left and
// right in turn) with their repaint, counted alone in the last dump.
#include <valgrind/callgrind.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "ArrowKey.h"

#include "app/ui/Startup.h"
#include "app/ui/U_Volmaro31.h"
#include "controls/TrackBar.h"

namespace {

// The paints of one widget counted, and with dump, a callgrind dump before each paint event.
class PaintDumps : public QObject {
public:
    PaintDumps(const QObject* watched, bool dump) : watched_(watched), dump_(dump) {}
    int watchedPaints = 0;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            if (dump_) {
                const QByteArray name =
                    QByteArray("paint ") + object->metaObject()->className() + ' ' + object->objectName().toLatin1();
                CALLGRIND_DUMP_STATS_AT(name.constData());
            }
            if (object == watched_) ++watchedPaints;
        }
        return false;
    }

private:
    const QObject* watched_;
    bool dump_;
};

void Settle(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) QCoreApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode != "start" && mode != "moves") {
        std::fprintf(stderr, "usage: window_counts start | moves N\n");
        return 2;
    }
    QTemporaryDir folder;
    const QDir data(QStringLiteral(VOLMARO_SOURCE_DIR "/data"));
    for (const char* name : {"Hangar.HAN", "Profils.CMO", "Memoire.MEM"})
        QFile::copy(data.filePath(QLatin1String(name)), QDir(folder.path()).filePath(QLatin1String(name)));
    QDir::setCurrent(folder.path());

    if (mode == "start") {
        CALLGRIND_DUMP_STATS_AT("application made");
        auto windows = std::make_unique<ProgramWindows>();
        CALLGRIND_DUMP_STATS_AT("windows made");
        PaintDumps dumps(&windows->Form1(), true);
        app.installEventFilter(&dumps);
        windows->ShowMainWindow();
        CALLGRIND_DUMP_STATS_AT("main window shown");
        while (dumps.watchedPaints == 0) QCoreApplication::processEvents();
        CALLGRIND_DUMP_STATS_AT("main window painted");
        std::_Exit(0);
    }

    const int moves = argc > 2 ? std::atoi(argv[2]) : 40;
    auto windows = std::make_unique<ProgramWindows>();
    windows->ShowMainWindow();
    Settle(500);
    auto* bar = windows->Form1().findChild<volmaro::ui::TrackBar*>(QStringLiteral("TB_CdG"));
    if (!bar) return 1;
    windows->Form1().activateWindow();
    bar->setFocus(Qt::OtherFocusReason);
    Settle(300);
    PaintDumps paints(bar, false);
    app.installEventFilter(&paints);
    CALLGRIND_ZERO_STATS;
    bool right = true;
    for (int i = 0; i < moves; ++i) {
        PressArrowKey(bar, right);
        // The repaint pass that paints the bar paints every widget that the move changed.
        const int before = paints.watchedPaints;
        while (paints.watchedPaints == before) QCoreApplication::processEvents();
    }
    app.removeEventFilter(&paints);
    CALLGRIND_DUMP_STATS_AT("moves");
    std::_Exit(0);
}
