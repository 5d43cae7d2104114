// lx-bench-chart: the chart object's own code: building and painting the chart at the
// program's size, the legend statistics, the time in each controller state, the resident
// memory of an open project above an empty program, the import commands as they run in the
// window, one wheel zoom step, a burst of wheel notches, one drag step and a resize of the
// window; and the help window's first open.

#include "BenchPrompter.h"
#include "BenchSupport.h"

#include "LxResources.h"
#include "analysis/DailyPattern.h"
#include "analysis/LimitEpisodes.h"
#include "analysis/RecordingCheck.h"
#include "analysis/StateShares.h"
#include "chart/ChooseDialogClass.h"
#include "chart/LXChartClass.h"
#include "chartview/DailyPatternPicture.h"
#include "chartview/PrintRender.h"
#include "dialogs/Prompter.h"
#include "dialogs/SettingsDialogClass.h"
#include "help/HelpWindowClass.h"
#include "model/AllocatorPolicy.h"
#include "model/ProjectFile.h"
#include "plan/PrintPage.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QWheelEvent>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QXYSeries>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace lxbench;

namespace {

constexpr int kWidth = 1480;
constexpr int kHeight = 1046;

BenchPrompter* prompter = nullptr;

void flushDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// What the event loop does before the program's next paint: the layout requests of the new
// chart (the legend takes its final names after the series were added) and queued calls.
void settle()
{
    QCoreApplication::sendPostedEvents();
}

// The same after wheel events: the step they queued runs in the first pass, the layout
// requests it posts in the second.
void settleWheel()
{
    settle();
    settle();
}

// A chart object with the project loaded the way opening a file fills it, at the size the
// main window gives it. The view stays hidden, so grab() is its only paint.
std::unique_ptr<LXChartClass> openChart(const QString& path)
{
    QString dir;
    auto chart = std::make_unique<LXChartClass>(nullptr, &dir, &dir, nullptr);
    chart->resize(kWidth, kHeight);
    SilentJobHost host;
    const JobResult r = loadProjectFile(path, chart->m_model(), host);
    if (!r.ok)
        fail(QStringLiteral("cannot open project %1: %2").arg(path, r.message));
    chart->m_fillSidePanel();
    settle();
    return chart;
}

// Points and names of the data-set series, so that bench/run can check that the peer drew
// the same thing.
void describeSeries(QtCharts::QChart* chart, Report& report)
{
    qint64 points = 0;
    double checksum = 0;
    int series = 0;
    qint64 bandPoints = 0;
    for (QtCharts::QAbstractSeries* s : chart->series()) {
        auto* xy = qobject_cast<QtCharts::QXYSeries*>(s);
        if (auto* area = qobject_cast<QtCharts::QAreaSeries*>(s))
            bandPoints += area->upperSeries()->count();
        if (!xy)
            continue; // the state band areas
        ++series;
        const QVector<QPointF> pts = xy->pointsVector();
        points += pts.size();
        for (const QPointF& p : pts)
            checksum += p.x() / 1e9 + p.y();
    }
    report.integer("series", series).integer("points", points).number("checksum", checksum);
    report.integer("band_points", bandPoints);
}

int chartBuild(const Args& args)
{
    auto chart = openChart(args.arg(0));
    QPixmap pixmap;
    const auto times = timeRuns(args, nullptr, [&] {
        chart->m_displayChart(chart.get(), false);
        settle();
        pixmap = chart->grab();
        flushDeferredDeletes();
    });
    if (args.positional.size() > 1)
        pixmap.save(args.arg(1));
    Report report(args.name);
    report.times(times).integer("width", pixmap.width()).integer("height", pixmap.height());
    describeSeries(chart->chart(), report);
    report.print();
    return 0;
}

int legendStats(const Args& args)
{
    auto chart = openChart(args.arg(0));
    chart->m_displayChart(chart.get(), false);
    settle();
    chart->grab();
    flushDeferredDeletes();
    const settingsT& s = *chart->m_model().settings;
    QtCharts::QChart* c = chart->chart();
    const auto times = timeRuns(args, nullptr, [&] { chart->m_setMinMaxAvg(c, s.beginTime, s.endTime); });
    QString names;
    for (QtCharts::QLegendMarker* marker : c->legend()->markers())
        names += marker->label() + QLatin1Char('|');
    int shown = 0;
    for (int i = 0; i < qBound(0, s.dataCount, MAX_DATA_SETS); ++i)
        shown += (s.lineFlags[i] & LINE_ENABLED) ? 1 : 0;
    Report(args.name)
        .times(times)
        .integer("data_sets", shown)
        .integer("samples", countRange(s, *chart->m_model().data[0]))
        .integer("name_chars", names.size())
        .print();
    return 0;
}

// The side panel's time in each controller state over the whole range, as every build, wheel
// and drag step refreshes it; beside it the unit alone, without the box's rows.
int stateShares(const Args& args)
{
    auto chart = openChart(args.arg(0));
    chart->m_displayChart(chart.get(), false);
    settle();
    flushDeferredDeletes();
    const settingsT& s = *chart->m_model().settings;
    if (!s.hasStateLog)
        fail(QStringLiteral("%1 has no state log").arg(args.arg(0)));
    const auto times = timeRuns(args, nullptr, [&] { chart->m_refreshStateShares(s.beginTime, s.endTime); });
    StateShares shares;
    const auto unitTimes = timeRuns(args, nullptr, [&] {
        shares = g_stateSharesOf(s, *chart->m_model().data[0], *chart->m_model().stateLog, s.beginTime, s.endTime);
        keep(shares);
    });
    std::vector<double> sorted = unitTimes;
    std::sort(sorted.begin(), sorted.end());
    Report(args.name)
        .times(times)
        .number("unit_median_ms", sorted.empty() ? 0.0 : sorted[sorted.size() / 2])
        .integer("samples", shares.totalSamples)
        .integer("states", shares.order().size())
        .print();
    return 0;
}

// The episodes of four limits over the whole range, two above and two below the middle of
// the first four data sets' ranges (a minimum of an hour), as the episodes window computes
// its figures on every zoom and drag step.
int limitEpisodes(const Args& args)
{
    auto chart = openChart(args.arg(0));
    const settingsT& s = *chart->m_model().settings;
    QVector<ClimateLimit> limits;
    for (int i = 0; i < 4 && i < s.dataCount; ++i) {
        const WindowStats stats = g_windowStats(*chart->m_model().data[0], *chart->m_model().data[i],
            g_sampleWindow(*chart->m_model().data[0], s.beginTime, s.endTime));
        ClimateLimit l;
        l.dataSet = i;
        l.direction = i % 2 == 0 ? LimitDirection::Above : LimitDirection::Below;
        l.value = stats.mean();
        l.minDurationMs = 3600 * 1000;
        limits.append(l);
    }
    qint64 episodes = 0;
    const auto times = timeRuns(args, nullptr, [&] {
        episodes = 0;
        // Located once for all limits, as the episodes window does on each step.
        const SampleWindow window = g_sampleWindow(*chart->m_model().data[0], s.beginTime, s.endTime);
        for (const ClimateLimit& l : limits)
            episodes += g_limitEpisodes(*chart->m_model().data[0], *chart->m_model().data[l.dataSet], l, window)
                            .episodes.size();
        keep(episodes);
    });
    Report(args.name)
        .times(times)
        .integer("limits", limits.size())
        .integer("episodes", episodes)
        .integer("samples", countRange(s, *chart->m_model().data[0]))
        .print();
    return 0;
}

// The daily pattern of the first data set over the whole range, worked out and painted at the
// chart's size, as the Daily Pattern window and --pattern draw it.
int dailyPattern(const Args& args)
{
    auto chart = openChart(args.arg(0));
    const settingsT& s = *chart->m_model().settings;
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    int days = 0;
    const auto times = timeRuns(args, nullptr, [&] {
        const DailyPattern pattern
            = g_dailyPattern(*chart->m_model().data[0], *chart->m_model().data[0], s.beginTime, s.endTime);
        DailyPatternLabels labels;
        labels.title = g_buffer2QString(s.name[0], NAME_SIZE);
        labels.unit = g_buffer2QString(s.unit[0], UNIT_SIZE);
        QPainter painter(&image);
        g_paintDailyPattern(painter, image.size(), pattern, labels);
        painter.end();
        days = pattern.days.size();
    });
    if (args.positional.size() > 1)
        image.save(args.arg(1));
    Report(args.name)
        .times(times)
        .integer("days", days)
        .integer("samples", countRange(s, *chart->m_model().data[0]))
        .print();
    return 0;
}

// The recording check over a whole project, as the Data menu's command computes it. With the
// extra argument "findings" the recording first gets a gap every 100 samples and a missing
// value every 7 in every data set, so that thousands of findings are made and bounded.
int recordingCheck(const Args& args)
{
    auto model = std::make_unique<ModelBuffers>();
    SilentJobHost host;
    const JobResult r = loadProjectFile(args.arg(0), model->ref(), host);
    if (!r.ok)
        fail(QStringLiteral("cannot open project %1: %2").arg(args.arg(0), r.message));
    const settingsT& s = model->settings;
    const int n = qBound(0, model->data[0]->count, MAX_SAMPLES);
    if (args.positional.size() > 1 && args.arg(1) == QLatin1String("findings")) {
        for (int i = 0; i < qBound(0, s.dataCount, MAX_DATA_SETS); ++i) {
            _chartDataType& d = *model->data[i];
            qint64 shift = 0;
            for (int k = 0; k < n; ++k) {
                if (k % 100 == 99)
                    shift += qint64(s.sampleInterval) * 5000;
                d.time[k] += shift;
                if (k % 7 == 3)
                    d.value[k] = VALUE_MISSING;
            }
        }
    }
    RecordingCheckResult result;
    const auto times = timeRuns(args, nullptr, [&] { result = g_checkRecording(s, model->data, model->stateLog); });
    qint64 findings = 0;
    for (const RecordingFinding& f : result.findings)
        findings += f.summary ? f.count : 1;
    Report(args.name)
        .times(times)
        .integer("data_sets", s.dataCount)
        .integer("samples", result.samples)
        .integer("rows", result.findings.size())
        .integer("findings", findings)
        .print();
    return 0;
}

// An import as the user runs it in the window: the chart object's import command with its
// progress dialog, side panel, chart build and the first paint, on a new chart object.
int windowImport(const Args& args)
{
    const QString kind = args.arg(0);
    prompter->nextFile = args.arg(1);
    std::unique_ptr<LXChartClass> chart;
    QString dir;
    const auto times = timeRuns(
        args,
        [&] {
            chart.reset();
            flushDeferredDeletes();
            chart = std::make_unique<LXChartClass>(nullptr, &dir, &dir, nullptr);
            chart->resize(kWidth, kHeight);
        },
        [&] {
            const bool ok = kind == QLatin1String("csv") ? chart->m_importCSV()
                : kind == QLatin1String("vis")           ? chart->m_importDomo()
                                                         : chart->m_importDAT();
            if (!ok)
                fail(QStringLiteral("%1 import failed").arg(kind));
            settle();
            chart->grab();
            flushDeferredDeletes();
        });
    Report(args.name)
        .times(times)
        .integer("data_sets", chart->m_model().settings->dataCount)
        .integer("samples", chart->m_model().data[0]->count)
        .print();
    return 0;
}

// The data selection as the command opens it on the open project, until it is shown and
// painted with the charted range selected; and the resident memory it takes while open.
int chooseOpen(const Args& args)
{
    auto chart = openChart(args.arg(0));
    chart->m_displayChart(chart.get(), false);
    settle();
    chart->grab();
    flushDeferredDeletes();
    const qint64 before = residentBytes();
    std::unique_ptr<ChooseDialogClass> dialog;
    const auto times = timeRuns(
        args,
        [&] {
            dialog.reset();
            flushDeferredDeletes();
        },
        [&] {
            dialog = std::make_unique<ChooseDialogClass>(chart.get(), chart->m_model().settings);
            for (int i = 0; i < qBound(0, chart->m_model().settings->dataCount, MAX_DATA_SETS); ++i)
                dialog->m_setData(i, chart->m_model().data[i]);
            dialog->m_fillTable();
            dialog->show();
            settle();
            dialog->grab();
        });
    const qint64 after = residentBytes();
    Report(args.name)
        .times(times)
        .integer("rows", dialog->form.tableChoose->model()->rowCount())
        .integer("columns", dialog->form.tableChoose->model()->columnCount())
        .integer("selected_rows", dialog->form.tableChoose->selectionModel()->selectedRows().size())
        .integer("above_project_bytes", after - before)
        .print();
    return 0;
}

// Memory that the data selection leaves behind: the command opened, shown and cancelled as
// the user does it, on the open project, many times; the resident size after the first 10
// cycles and after all of them. Run on an X display, where the window system's side shows.
// Times are of one cycle each.
int chooseCycles(const Args& args)
{
    auto chart = openChart(args.arg(0));
    chart->m_displayChart(chart.get(), false);
    settle();
    chart->grab();
    flushDeferredDeletes();
    constexpr int early = 10;
    const int cycles = args.positional.size() > 1 ? args.arg(1).toInt() : 80;
    qint64 afterEarly = 0;
    int cycle = 0;
    auto once = [&] {
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<ChooseDialogClass*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                fail(QStringLiteral("the data selection did not open"));
            dialog->grab();
            dialog->reject();
        });
        chart->s_chooseData();
        settle();
        chart->grab();
        flushDeferredDeletes();
        if (++cycle == early)
            afterEarly = residentBytes();
    };
    std::vector<double> times;
    for (int i = 0; i < qMax(cycles, early + 1); ++i) {
        const double t0 = nowMs();
        once();
        times.push_back(nowMs() - t0);
    }
    const qint64 after = residentBytes();
    Report(args.name)
        .times(times)
        .integer("cycles", cycle)
        .integer("rss_after_early_bytes", afterEarly)
        .integer("rss_after_bytes", after)
        .number("bytes_per_cycle", double(after - afterEarly) / double(cycle - early))
        .print();
    return 0;
}

// OK in the chart settings dialog without a change, as the user presses it: the dialog
// opened, the settings copied back and the chart rebuilt and painted.
int settingsOk(const Args& args)
{
    auto chart = openChart(args.arg(0));
    chart->m_displayChart(chart.get(), false);
    settle();
    chart->grab();
    flushDeferredDeletes();
    auto settingsOkOnce = [&] {
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<SettingsDialogClass*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                fail(QStringLiteral("the chart settings dialog did not open"));
            dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
        });
        chart->s_formatChart();
        settle();
        chart->grab();
        flushDeferredDeletes();
    };
    auto rebuildOnce = [&] {
        chart->m_displayChart(chart.get(), false);
        settle();
        chart->grab();
        flushDeferredDeletes();
    };
    // The plain rebuild of the same chart runs right after each accepted dialog, so that both
    // meet the same load of a shared machine; the target compares them.
    std::vector<double> times;
    std::vector<double> rebuilds;
    for (int i = 0; i < args.warmup + args.runs; ++i) {
        const double t0 = nowMs();
        settingsOkOnce();
        const double t1 = nowMs();
        rebuildOnce();
        const double t2 = nowMs();
        if (i >= args.warmup) {
            times.push_back(t1 - t0);
            rebuilds.push_back(t2 - t1);
        }
    }
    Report(args.name).times(times).series("rebuild_ms", rebuilds).print();
    return 0;
}

// One wheel step towards the plot centre as the user turns the wheel: the event to the chart
// view, the zoom with its search and legend statistics, and the repaint. Every run starts from
// the whole range, painted, with the legend naming the whole range.
int zoomStep(const Args& args)
{
    auto chart = openChart(args.arg(0));
    chart->m_displayChart(chart.get(), false);
    settle();
    chart->grab();
    flushDeferredDeletes();
    const settingsT whole = chart->m_settings();
    QtCharts::QChart* c = chart->chart();
    const QPointF at = c->plotArea().center();
    QPixmap pixmap;
    const auto times = timeRuns(
        args,
        [&] {
            c->zoomReset();
            chart->m_model().settings->viewBegin = whole.viewBegin;
            chart->m_model().settings->viewEnd = whole.viewEnd;
            chart->m_setMinMaxAvg(c, whole.beginTime, whole.endTime);
            settle();
            chart->grab();
        },
        [&] {
            QWheelEvent wheel(at, at, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(chart->viewport(), &wheel);
            settleWheel();
            pixmap = chart->grab();
        });
    if (chart->m_model().settings->viewBegin == whole.viewBegin)
        fail(QStringLiteral("the wheel step did not zoom"));
    if (args.positional.size() > 1)
        pixmap.save(args.arg(1));
    Report(args.name)
        .times(times)
        .integer("view_begin_ms", chart->m_model().settings->viewBegin - whole.beginTime)
        .integer("view_end_ms", whole.endTime - chart->m_model().settings->viewEnd)
        .print();
    return 0;
}

// A quick turn of the wheel: five notches towards the plot centre arrive at once, from the
// first event to the repainted view with the last notch's zoom. Right after each burst one
// notch alone from the same start, as zoom-step times it, so that both meet the same load of
// a shared machine; the target compares them. Every run starts from the whole range, painted.
int wheelBurst(const Args& args)
{
    constexpr int notches = 5;
    auto chart = openChart(args.arg(0));
    chart->m_displayChart(chart.get(), false);
    settle();
    chart->grab();
    flushDeferredDeletes();
    const settingsT whole = chart->m_settings();
    QtCharts::QChart* c = chart->chart();
    const QPointF at = c->plotArea().center();
    auto reset = [&] {
        c->zoomReset();
        chart->m_model().settings->viewBegin = whole.viewBegin;
        chart->m_model().settings->viewEnd = whole.viewEnd;
        chart->m_setMinMaxAvg(c, whole.beginTime, whole.endTime);
        settle();
        chart->grab();
    };
    auto notch = [&] {
        return new QWheelEvent(
            at, at, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    };
    QPixmap pixmap;
    std::vector<double> times;
    std::vector<double> steps;
    qint64 burstBegin = 0;
    qint64 burstEnd = 0;
    for (int i = 0; i < args.warmup + args.runs; ++i) {
        reset();
        const double t0 = nowMs();
        for (int k = 0; k < notches; ++k)
            QCoreApplication::postEvent(chart->viewport(), notch());
        settleWheel();
        pixmap = chart->grab();
        const double t1 = nowMs();
        burstBegin = chart->m_model().settings->viewBegin;
        burstEnd = chart->m_model().settings->viewEnd;
        reset();
        const double t2 = nowMs();
        QCoreApplication::postEvent(chart->viewport(), notch());
        settleWheel();
        chart->grab();
        const double t3 = nowMs();
        if (i >= args.warmup) {
            times.push_back(t1 - t0);
            steps.push_back(t3 - t2);
        }
    }
    if (burstBegin == whole.viewBegin)
        fail(QStringLiteral("the wheel burst did not zoom"));
    if (args.positional.size() > 1)
        pixmap.save(args.arg(1));
    Report(args.name)
        .times(times)
        .series("step_ms", steps)
        .integer("notches", notches)
        .integer("view_begin_ms", burstBegin - whole.beginTime)
        .integer("view_end_ms", whole.endTime - burstEnd)
        .print();
    return 0;
}

// The window made 20 pixels wider or narrower, as the main window passes it on: the chart
// view resized, laid out (with new fonts where the width takes them across a step) and
// repainted. The runs go to and fro.
int windowResize(const Args& args)
{
    auto chart = openChart(args.arg(0));
    chart->m_displayChart(chart.get(), false);
    settle();
    chart->grab();
    flushDeferredDeletes();
    // From another width where given (1510 crosses the title font's step at 1520 and back).
    const int width = args.positional.size() > 1 ? args.arg(1).toInt() : kWidth;
    if (width != kWidth) {
        chart->m_resizeChart(QSize(width, kHeight));
        settle();
        chart->grab();
    }
    int run = 0;
    QPixmap pixmap;
    const auto times = timeRuns(args, nullptr, [&] {
        chart->m_resizeChart(QSize(width + (run++ % 2 == 0 ? 20 : 0), kHeight));
        settle();
        pixmap = chart->grab();
        flushDeferredDeletes();
    });
    if (args.positional.size() > 2)
        pixmap.save(args.arg(2));
    Report(args.name).times(times).integer("width", pixmap.width()).integer("height", pixmap.height()).print();
    return 0;
}

// One drag step of 5 pixels with the left button held, on the middle half of the data range
// (the stored zoom of a project): the event, the scroll with its legend statistics, and the
// repaint. The steps go to and fro, so every run moves the same distance inside the data.
int dragStep(const Args& args)
{
    auto chart = openChart(args.arg(0));
    settingsT& s = *chart->m_model().settings;
    const qint64 quarter = (s.endTime - s.beginTime) / 4;
    s.viewBegin = s.beginTime + quarter;
    s.viewEnd = s.endTime - quarter;
    chart->m_displayChart(chart.get(), false);
    settle();
    chart->grab();
    flushDeferredDeletes();
    QWidget* viewport = chart->viewport();
    const QPointF centre = chart->chart()->plotArea().center();
    QMouseEvent press(QEvent::MouseButtonPress, centre, centre, centre, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    int run = 0;
    const qint64 before = s.viewBegin;
    QPixmap pixmap;
    const auto times = timeRuns(args, nullptr, [&] {
        const QPointF at = centre - QPointF(run++ % 2 == 0 ? 5 : 0, 0);
        QMouseEvent move(QEvent::MouseMove, at, at, at, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        settle();
        pixmap = chart->grab();
    });
    if (s.viewBegin == before && run % 2 == 1)
        fail(QStringLiteral("the drag step did not move"));
    if (args.positional.size() > 1)
        pixmap.save(args.arg(1));
    Report(args.name).times(times).integer("steps", run).print();
    return 0;
}

// Resident memory of an open largest project above the same program without a project. The
// empty program has already painted a chart view once, so its fonts and drawing code are
// resident too.
int memoryOpen(const Args& args)
{
    {
        QtCharts::QChartView empty;
        empty.resize(kWidth, kHeight);
        settle();
        empty.grab();
    }
    flushDeferredDeletes();
    const qint64 before = residentBytes();
    const qint64 peakBefore = peakResidentBytes();

    // Opening as the program does: a new chart object, the file read into its model, the side
    // panel filled, the chart built and painted, the replaced chart deleted.
    const double t0 = nowMs();
    auto chart = openChart(args.arg(0));
    chart->m_displayChart(chart.get(), false);
    settle();
    chart->grab();
    flushDeferredDeletes();
    const double t1 = nowMs();
    const qint64 after = residentBytes();

    const qint64 model = qint64(MAX_DATA_SETS + 1) * sizeof(_chartDataType) + 2 * sizeof(_stateLogType)
        + sizeof(_parameterType) + sizeof(settingsT);
    const int dataSets = chart->m_model().settings->dataCount;
    // Closed as the main window closes it: the chart object deleted, then the heap trimmed.
    chart.reset();
    flushDeferredDeletes();
    g_returnFreedMemory();
    const qint64 closed = residentBytes();
    Report(args.name)
        .times({t1 - t0})
        .integer("empty_rss_bytes", before)
        .integer("open_rss_bytes", after)
        .integer("above_empty_bytes", after - before)
        .integer("peak_above_empty_bytes", qMax(peakResidentBytes(), peakBefore) - before)
        .integer("model_bytes", model)
        .integer("data_sets", dataSets)
        .integer("closed_above_empty_bytes", closed - before)
        .print();
    return 0;
}

// The Help command when no help window is open: the window built, the index page read with
// its style sheet and pictures from the help beside the program, laid out and painted, at the
// help window's built-in size. Each run opens a new window. Before it the process has painted
// a window with text, as the running program has; first_ms is the very first open after that.
int helpOpen(const Args& args)
{
    QString appDir = QCoreApplication::applicationDirPath();
    const unsigned int language = args.positional.isEmpty() ? 0 : args.arg(0).toUInt();
    {
        QLabel warm(QStringLiteral("Lumentrax"));
        warm.show();
        settle();
        warm.grab();
    }
    std::unique_ptr<HelpWindowClass> help;
    const auto open = [&] {
        QString page = QStringLiteral("index.html");
        help = std::make_unique<HelpWindowClass>(&appDir, nullptr, &page, language);
        help->resize(973, 904);
        help->show();
        settle();
        help->grab();
    };
    const double t0 = nowMs();
    open();
    const double first = nowMs() - t0;
    const qint64 chars = help->findChild<HelpBrowserClass*>(QStringLiteral("helpBrowser"))->toPlainText().size();
    if (chars == 0)
        fail(QStringLiteral("no help pages beside the program in %1").arg(appDir));
    const auto times = timeRuns(
        args,
        [&] {
            help.reset();
            flushDeferredDeletes();
        },
        open);
    Report(args.name).times(times).number("first_ms", first).integer("page_chars", chars).print();
    return 0;
}

// The peak resident memory from now on: the kernel's high-water mark, reset (Linux 4.0 and
// later); without the reset it is the peak since the start.
void resetPeakResident()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

qint64 peakResidentSinceReset()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return peakResidentBytes();
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return peakResidentBytes();
}

// The chart of the open project on an A4 landscape page at 600 dpi, as the print page builds it.
struct PrintSetUp {
    std::unique_ptr<LXChartClass> chart;
    QPrinter printer{QPrinter::HighResolution};
    PrintPageLayout layout;

    explicit PrintSetUp(const QString& project)
        : chart(openChart(project))
    {
        chart->m_displayChart(chart.get(), false);
        settle();
        chart->grab();
        flushDeferredDeletes();
        g_setUpPrinter(&printer, QPrinter::PdfFormat);
        const QRect page = printer.pageLayout().paintRectPixels(PRINT_RESOLUTION);
        layout = g_printPageLayout(page.width(), page.height());
    }
    ChartSource source() const
    {
        LXChartClass* c = chart.get();
        return ChartSource{c->m_model().settings, c->m_model().data, c->m_model().stateLog, c->m_chartSource().workData,
            c->m_chartSource().workStates};
    }
};

// Export PDF once the file is named, from the paint request to the file written: the progress
// dialog, the chart built at print size and rendered into the page's picture, the page with
// the parameter block, the PDF written beside the target and renamed into place, the screen
// chart rebuilt. Peak memory above the open project over all runs.
int pdfExport(const Args& args)
{
    PrintSetUp setUp(args.arg(0));
    const QString out = args.arg(1);
    LXChartClass* chart = setUp.chart.get();
    const qint64 before = residentBytes();
    resetPeakResident();
    const auto times = timeRuns(args, nullptr, [&] {
        QString reason;
        if (!g_writePdfFile(
                out, setUp.printer.pageLayout(), QStringLiteral("bench"),
                [chart](QPaintDevice* device) { return chart->m_paintPage(device, nullptr); }, &reason))
            fail(QStringLiteral("PDF export failed: %1").arg(reason));
        settle();
        flushDeferredDeletes();
    });
    const qint64 peak = peakResidentSinceReset();
    Report(args.name)
        .times(times)
        .integer("file_bytes", QFileInfo(out).size())
        .integer("picture_width", setUp.layout.viewSource.width())
        .integer("picture_height", setUp.layout.viewSource.height())
        .integer("peak_above_project_bytes", peak - before)
        .print();
    return 0;
}

// The floor of the export: the chart built at print size and rendered into the page's
// picture alone.
int printRender(const Args& args)
{
    PrintSetUp setUp(args.arg(0));
    const ChartSource source = setUp.source();
    QImage picture;
    const auto times = timeRuns(args, nullptr, [&] {
        picture = g_renderPrintChart(source, setUp.layout);
        flushDeferredDeletes();
    });
    if (args.positional.size() > 1)
        picture.save(args.arg(1));
    Report(args.name).times(times).integer("width", picture.width()).integer("height", picture.height()).print();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    initAllocator();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    lxInitResources();
    BenchPrompter benchPrompter;
    prompter = &benchPrompter;
    Prompter::setInstance(prompter);
    const Args args = Args::parse(argc, argv);
    if (args.name == QLatin1String("chart-build"))
        return chartBuild(args);
    if (args.name == QLatin1String("legend-stats"))
        return legendStats(args);
    if (args.name == QLatin1String("state-shares"))
        return stateShares(args);
    if (args.name == QLatin1String("recording-check"))
        return recordingCheck(args);
    if (args.name == QLatin1String("limit-episodes"))
        return limitEpisodes(args);
    if (args.name == QLatin1String("daily-pattern"))
        return dailyPattern(args);
    if (args.name == QLatin1String("memory-open"))
        return memoryOpen(args);
    if (args.name == QLatin1String("window-import"))
        return windowImport(args);
    if (args.name == QLatin1String("choose-open"))
        return chooseOpen(args);
    if (args.name == QLatin1String("choose-cycles"))
        return chooseCycles(args);
    if (args.name == QLatin1String("settings-ok"))
        return settingsOk(args);
    if (args.name == QLatin1String("help-open"))
        return helpOpen(args);
    if (args.name == QLatin1String("pdf-export"))
        return pdfExport(args);
    if (args.name == QLatin1String("print-render"))
        return printRender(args);
    if (args.name == QLatin1String("zoom-step"))
        return zoomStep(args);
    if (args.name == QLatin1String("drag-step"))
        return dragStep(args);
    if (args.name == QLatin1String("wheel-burst"))
        return wheelBurst(args);
    if (args.name == QLatin1String("window-resize"))
        return windowResize(args);
    fail(QStringLiteral("usage: lx-bench-chart chart-build|legend-stats|state-shares|limit-episodes|daily-pattern|"
                        "memory-open|choose-open|"
                        "settings-ok|zoom-step|"
                        "drag-step|wheel-burst PROJECT"
                        " [--runs N] [--warmup N]\n"
                        "       lx-bench-chart window-import csv|vis|log FILE [--runs N] [--warmup N]\n"
                        "       lx-bench-chart choose-cycles PROJECT [CYCLES]\n"
                        "       lx-bench-chart window-resize PROJECT [WIDTH [OUT.png]] [--runs N] [--warmup N]\n"
                        "       lx-bench-chart recording-check PROJECT [findings] [--runs N] [--warmup N]\n"
                        "       lx-bench-chart help-open [LANGUAGE] [--runs N] [--warmup N]\n"
                        "       lx-bench-chart pdf-export PROJECT OUT.pdf [--runs N] [--warmup N]\n"
                        "       lx-bench-chart print-render PROJECT [OUT.png] [--runs N] [--warmup N]"));
}
