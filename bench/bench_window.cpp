// lx-bench-window: what the user waits for in the program's own main window, from the accept
// of the file dialog to the chart on screen: New Project with each import kind, and Open; and
// a resize of the window by 20 pixels with the project open.
//
//   lx-bench-window csv|log|vis|open|resize FILE [PICTURE.png] [--runs N] [--warmup N]
//
// The main window is the program's, at its first-start geometry, with the chart sized by
// it. The file dialog's answer comes through the dialog seam, and that answer is the
// "accept" moment. On an X display (QT_QPA_PLATFORM=xcb, for example under Xvfb) the end is
// read off the X server: from when on strips of pixels across the chart area (some of them
// under the progress dialog) show what they show once everything has settled, polled every
// 2 ms on a connection of their own. On the offscreen platform, where nothing reaches a
// screen, the end is the chart view's last paint.
// Either way the chart build count, the chart view's paints and the time the progress dialog
// stood are reported beside it.

#include "BenchPrompter.h"
#include "BenchSupport.h"
#include "ScreenPoller.h"

#include "LxResources.h"
#include "chart/LXChartClass.h"
#include "dialogs/ImportDialogClass.h"
#include "dialogs/ProgressDialogClass.h"
#include "dialogs/Prompter.h"
#include "shell/LumentraxClass.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHash>
#include <QMetaObject>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimer>
#include <QtCharts/QChart>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace lxbench;

namespace {

// Longest a run may take from the trigger to a settled screen before the program gives up.
constexpr double kRunLimitMs = 30000;
// The screen (or, offscreen, the chart view) counts as settled after this long unchanged.
constexpr double kQuietMs = 400;
constexpr int kPollPeriodMs = 2;

// Watches the whole application while a run lasts: the charts that are built (each build
// makes a new chart object, which gets events as soon as a view sizes it), the chart view's
// paints, and when the progress dialog appears and goes.
class RunWatcher : public QObject {
public:
    void reset()
    {
        charts.clear();
        paints = 0;
        firstPaintMs = lastPaintMs = -1;
        dialogShownMs = dialogGoneMs = -1;
    }

    // Every chart object that got an event, with the time of its first one: the view's own
    // empty chart comes before the accept, every chart built from the data after it.
    QHash<QObject*, double> charts;
    int chartsBuiltAfter(double ms) const
    {
        int n = 0;
        for (double first : charts)
            n += first >= ms ? 1 : 0;
        return n;
    }
    int paints = 0;
    double firstPaintMs = -1;
    double lastPaintMs = -1;
    double dialogShownMs = -1;
    double dialogGoneMs = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (qobject_cast<QtCharts::QChart*>(watched)) {
            if (!charts.contains(watched))
                charts.insert(watched, nowMs());
        } else if (event->type() == QEvent::Paint && watched->parent()
            && qobject_cast<LXChartClass*>(watched->parent())) {
            // The view's viewport: the paint runs after this filter, and the frame goes to
            // the window system at the end of the same repaint; a zero timer fires after both.
            ++paints;
            QTimer::singleShot(0, this, [this] {
                lastPaintMs = nowMs();
                if (firstPaintMs < 0)
                    firstPaintMs = lastPaintMs;
            });
        } else if (qobject_cast<ProgressDialogClass*>(watched)) {
            if (event->type() == QEvent::Show && dialogShownMs < 0) {
                dialogShownMs = nowMs();
                connect(watched, &QObject::destroyed, this, [this] { dialogGoneMs = nowMs(); });
            } else if (event->type() == QEvent::Hide) {
                dialogGoneMs = nowMs();
            }
        }
        return false;
    }
};

// Runs the event loop until check() is true, or fails after limitMs.
void runUntil(const std::function<bool()>& check, double limitMs, const char* what)
{
    const double t0 = nowMs();
    QEventLoop loop;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (check() || nowMs() - t0 > limitMs)
            loop.quit();
    });
    tick.start(5);
    loop.exec();
    if (!check())
        fail(QStringLiteral("gave up waiting for %1 after %2 ms").arg(QLatin1String(what)).arg(limitMs));
}

void clickImportButton(const QString& kind)
{
    auto* dialog = qobject_cast<ImportDialogClass*>(QApplication::activeModalWidget());
    if (!dialog)
        fail(QStringLiteral("the import dialog did not open"));
    const QString name = kind == QLatin1String("csv") ? QStringLiteral("buttonImportCSV")
        : kind == QLatin1String("vis")                ? QStringLiteral("buttonImportDORVA")
                                                      : QStringLiteral("buttonImportBIN");
    auto* button = dialog->findChild<QAbstractButton*>(name);
    button->click();
}

double median(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The project opened once, then the window made 20 pixels wider and back in turn: from the
// resize to the settled screen (offscreen: the chart view's last paint).
int resizeRuns(const Args& args, LumentraxClass& window, ScreenPoller& poller, RunWatcher& watcher, bool onScreen,
    const QVector<QRect>& strips, const std::function<void(double)>& settle)
{
    window.findChild<QAction*>(QStringLiteral("actionOpen"))->trigger();
    if (!window.m_chart())
        fail(QStringLiteral("resize: no project after the command"));
    settle(nowMs());
    const QSize base = window.size();
    std::vector<double> waits, builds, paintCounts;
    for (int run = 0; run < args.warmup + args.runs; ++run) {
        watcher.reset();
        if (onScreen)
            poller.start(strips, kPollPeriodMs);
        const double triggered = nowMs();
        window.resize(base.width() + (run % 2 == 0 ? 20 : 0), base.height());
        settle(triggered);
        poller.stop();
        const double end = onScreen ? poller.settledSinceMs() : watcher.lastPaintMs;
        if (run < args.warmup)
            continue;
        waits.push_back(end - triggered);
        builds.push_back(watcher.chartsBuiltAfter(triggered));
        paintCounts.push_back(watcher.paints);
    }
    Report(QStringLiteral("window-resize"))
        .times(waits)
        .text("platform", QGuiApplication::platformName())
        .number("chart_builds", median(builds))
        .number("chart_paints", median(paintCounts))
        .integer("window_width", window.width())
        .integer("window_height", window.height())
        .print();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    initAllocator();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A first start: no settings of the user's, the window at its built-in geometry.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    lxInitResources();
    const Args args = Args::parse(argc, argv);
    const QString kind = args.name;
    const bool resizing = kind == QLatin1String("resize");
    if (!QStringList{QStringLiteral("csv"), QStringLiteral("log"), QStringLiteral("vis"), QStringLiteral("open")}
             .contains(kind)
        && !resizing)
        fail(QStringLiteral(
            "usage: lx-bench-window csv|log|vis|open|resize FILE [PICTURE.png] [--runs N] [--warmup N]"));
    const bool onScreen = QGuiApplication::platformName() == QLatin1String("xcb");

    BenchPrompter prompter;
    prompter.nextFile = args.arg(0);
    Prompter::setInstance(&prompter);

    LumentraxClass window(QCoreApplication::applicationDirPath());
    if (!onScreen) {
        // The offscreen screen is 800 x 600, which would shrink the window; it gets the size
        // it has on a real screen, so both platforms build and paint the same chart.
        window.resize(1191, 771);
    }
    // The pointer away from the chart, where no hover can change a frame.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        QCursor::setPos(screen->geometry().bottomRight());
    runUntil([&] { return window.isVisible(); }, kRunLimitMs, "the main window");

    ScreenPoller poller;
    if (onScreen && !poller.connect())
        return 1;

    RunWatcher watcher;
    app.installEventFilter(&watcher);
    // Strips across the chart area an eighth of its height apart, closer than the progress
    // dialog is high: the end is also the frame without the dialog. The outer two are clear of
    // the dialog and show the chart's first frame.
    auto strips = [&] {
        QWidget* area = window.findChild<QScrollArea*>(QStringLiteral("scrollArea"))->viewport();
        const QPoint origin = area->mapToGlobal(QPoint(0, 0));
        QVector<QRect> rects;
        for (int k = 1; k < ScreenPoller::kMaxStrips; ++k)
            rects << QRect(origin.x(), origin.y() + k * area->height() / ScreenPoller::kMaxStrips, area->width(), 1);
        return rects;
    };
    constexpr unsigned outerStrips = 1u | (1u << (ScreenPoller::kMaxStrips - 2));
    auto settle = [&](double sinceMs) {
        runUntil(
            [&] {
                const double last = std::max({sinceMs, watcher.lastPaintMs, onScreen ? poller.lastChangeMs() : 0.0});
                return nowMs() - last >= kQuietMs;
            },
            kRunLimitMs, "a settled window");
    };

    if (resizing)
        return resizeRuns(args, window, poller, watcher, onScreen, strips(), settle);

    std::vector<double> waits, paintEnds, firstFrames, dialogs, builds, paintCounts;
    double firstRun = -1; // the first command after the start, warm-up or not: what a new user waits
    QSize chartSize;
    for (int run = 0; run < args.warmup + args.runs; ++run) {
        // The previous project closed (its save question answered No), the empty window shown.
        if (window.m_chart())
            QMetaObject::invokeMethod(&window, "s_closeProject", Qt::DirectConnection);
        settle(nowMs());

        watcher.reset();
        prompter.acceptMs = -1;
        if (onScreen)
            poller.start(strips(), kPollPeriodMs);
        const double triggered = nowMs();
        if (kind == QLatin1String("open")) {
            window.findChild<QAction*>(QStringLiteral("actionOpen"))->trigger();
        } else {
            QTimer::singleShot(0, [&] { clickImportButton(kind); });
            window.findChild<QAction*>(QStringLiteral("actionNew"))->trigger();
        }
        if (!window.m_chart() || prompter.acceptMs < 0)
            fail(QStringLiteral("%1: no project after the command").arg(kind));
        runUntil([&] { return watcher.paints > 0; }, kRunLimitMs, "the chart's first paint");
        settle(triggered);
        poller.stop();

        const double accept = prompter.acceptMs;
        double end = watcher.lastPaintMs;
        double first = watcher.firstPaintMs;
        if (onScreen) {
            if (poller.samples().size() < 2 || poller.firstChangeMs(outerStrips) < 0)
                fail(QStringLiteral("the strips of the chart area never changed"));
            end = poller.settledSinceMs();
            first = std::max(accept, poller.firstChangeMs(outerStrips));
        }
        chartSize = window.m_chart()->size();
        if (run == 0)
            firstRun = end - accept;
        if (run < args.warmup)
            continue;
        waits.push_back(end - accept);
        paintEnds.push_back(watcher.lastPaintMs - accept);
        firstFrames.push_back(first - accept);
        dialogs.push_back(watcher.dialogGoneMs >= 0 ? watcher.dialogGoneMs - accept : -1);
        builds.push_back(watcher.chartsBuiltAfter(accept));
        paintCounts.push_back(watcher.paints);
    }

    if (args.positional.size() > 1) {
        // A picture of the window as it ended, from the screen where there is one.
        QScreen* screen = window.screen();
        const QPixmap shot = onScreen && screen ? screen->grabWindow(window.winId()) : window.grab();
        shot.save(args.arg(1));
    }
    Report(QStringLiteral("window-") + kind)
        .times(waits)
        .text("platform", QGuiApplication::platformName())
        .number("first_run_ms", firstRun)
        .series("last_paint_ms", paintEnds)
        .series("first_frame_ms", firstFrames)
        .series("dialog_gone_ms", dialogs)
        .number("chart_builds", median(builds))
        .number("chart_paints", median(paintCounts))
        .integer("window_width", window.width())
        .integer("window_height", window.height())
        .integer("chart_width", chartSize.width())
        .integer("chart_height", chartSize.height())
        .integer("data_sets", window.m_chart()->m_model().settings->dataCount)
        .integer("samples", window.m_chart()->m_model().data[0]->count)
        .print();
    return 0;
}
