#include "BatchExport.h"
#include "ReportFile.h"

#include "ExportAnalyses.h"
#include "chartview/ChartAssembly.h"
#include "chartview/LimitShading.h"
#include "chartview/PrintRender.h"
#include "export/rules/ExportCheck.h"
#include "export/rules/ExportData.h"
#include "export/rules/ExportInputs.h"
#include "export/rules/ExportLimits.h"
#include "export/rules/ExportReport.h"
#include "import/Recording.h"
#include "import/RecordingJoin.h"
#include "model/AllocatorPolicy.h"
#include "model/CheckedFile.h"
#include "model/ProjectFile.h"
#include "plan/ChartPlan.h"
#include "plan/PlainText.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QSvgGenerator>
#include <QtCharts/QChartView>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <deque>
#include <exception>
#include <memory>
#include <vector>

namespace {

// ---- Reading the input --------------------------------------------------------------------

QString yesNo(bool answer)
{
    return answer ? QStringLiteral("yes") : QStringLiteral("no");
}

// Answers every question with the --answer given and keeps what the import asked and warned.
class RecordingHost : public JobHost {
public:
    explicit RecordingHost(bool answer)
        : answer_(answer)
    {
    }
    bool ask(const QString& text) override
    {
        notes.append(QStringLiteral("%1 -> %2").arg(text, yesNo(answer_)));
        return answer_;
    }
    void warn(const QString& text) override { notes.append(ExportTexts::tr("warning: %1").arg(text)); }
    void progress(int) override { }
    void detailProgress(int) override { }

    QStringList notes;

private:
    bool answer_;
};

QString withDetail(const QString& message, const QString& detail, const QString& input)
{
    QStringList parts = detail.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (!parts.isEmpty() && parts.first() == input)
        parts.removeFirst();
    if (parts.isEmpty())
        return message;
    return QStringLiteral("%1 (%2)").arg(message, parts.join(QLatin1String(": ")));
}

JobResult readInput(const QString& path, JobHost& host, const ModelRef& model)
{
    switch (g_inputKind(path)) {
    case InputKind::Project:
        return loadProjectFile(path, model, host);
    case InputKind::SampleLog:
        return importSampleLogFile(path, host, model);
    case InputKind::ControllerCsv:
        return importControllerCsvFile(path, host, model);
    case InputKind::AirDomoVis:
        return importAirDomoVisFile(path, host, model);
    case InputKind::Unknown:
        break;
    }
    // Either no regular file that can be read, with the reason, or no file of ours.
    QFile file(path);
    JobResult r = JobResult::failure(JobError::OpenFailed, LXChartTexts::tr("Error reading file!"));
    if (openProjectForReading(file, &r.detail))
        r = JobResult::failure(ExportTexts::tr("Neither a recording nor a project"));
    return r;
}

// The first input with every other one joined into it, in the order given.
JobResult readJoined(const ExportJob& job, JobHost& host, const ModelRef& model)
{
    JobResult r = readInput(job.joined.value(0), host, model);
    for (int k = 1; r.ok && k < job.joined.size(); ++k) {
        auto next = std::make_unique<ModelBuffers>();
        r = readInput(job.joined[k], host, next->ref());
        if (r.ok)
            r = g_joinRecordings(model, next->ref(), host, nullptr);
        if (!r.ok)
            r.message = QStringLiteral("%1: %2").arg(job.joined[k], r.message);
    }
    return r;
}

// ---- Writing the outputs ------------------------------------------------------------------

QString writeFailure(const QString& path, const QString& reason)
{
    return QStringLiteral("%1 (%2: %3)").arg(LXChartTexts::tr("Error while writing file!"), path, reason);
}

QString writeFailure(const WriteFailure& failure)
{
    return writeFailure(failure.path, failure.reason);
}

QString noChartReason(const settingsT& settings, ChartPlanKind kind)
{
    if (kind == ChartPlanKind::NothingShown)
        return ExportTexts::tr("No data set is shown.");
    if (settings.dataCount <= 0)
        return ExportTexts::tr("The recording holds no data sets.");
    return ExportTexts::tr("Too few samples for a chart: every data set needs at least %1.").arg(MIN_SAMPLES_TO_BUILD);
}

// The page layout the program's printer has for the page: A4 landscape without margins.
QPageLayout pdfPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0), QPageLayout::Point,
        QMarginsF(0, 0, 0, 0));
}

// The screen chart as the program's chart view shows it at that size: a chart view of the
// same kind, the screen plan at its width, the same assembly and installation, the layout
// requests of the new chart handled as before a paint.
class ScreenChart {
public:
    // Without `build` only the plan's kind is known (no sample is thinned): enough to tell
    // whether there is a chart.
    ScreenChart(const ChartSource& source, QSize size, bool build)
    {
        view_.resize(size);
        if (!build) {
            kind_ = g_chartPlanKind(source);
            return;
        }
        const ChartPlan plan = g_chartPlan(source, view_.width(), ChartTarget::Screen);
        kind_ = plan.kind;
        if (kind_ != ChartPlanKind::Chart)
            return;
        const AssembledChart built = g_assembleChart(plan);
        g_installChart(&view_, built.chart, plan);
        g_layOutChart(built.chart);
    }
    ChartPlanKind kind() const { return kind_; }

    // The limits' episodes behind the curves (over the state bands, which would hide them).
    void shade(const QVector<ShadedSpan>& spans, bool overBands)
    {
        if (!spans.isEmpty() && view_.chart())
            LimitShading::attach(view_.chart(), spans, overBands);
    }

    bool writePng(QIODevice& device) { return view_.grab().toImage().save(&device, "PNG"); }

    // The SVG generator does not look at the result of its writes: the picture is made in
    // memory and written by the checked writer. Empty when it cannot be painted.
    QByteArray svg(const QString& title)
    {
        QBuffer bytes;
        bytes.open(QIODevice::WriteOnly);
        QSvgGenerator svg;
        svg.setOutputDevice(&bytes);
        svg.setSize(view_.size());
        svg.setViewBox(QRect(QPoint(0, 0), view_.size()));
        // Fonts are sized in points; at the screen's resolution they measure what they do there.
        svg.setResolution(view_.logicalDpiX());
        svg.setTitle(g_svgTitleText(title));
        QPainter painter;
        if (!painter.begin(&svg))
            return QByteArray();
        // As the picture shows it: the view's background, and the chart where the view's frame
        // leaves it room.
        QWidget* viewport = view_.viewport();
        painter.fillRect(view_.rect(), viewport->palette().brush(viewport->backgroundRole()));
        view_.render(&painter, QRectF(viewport->geometry()), viewport->rect());
        if (!painter.end())
            return QByteArray();
        // What the generator wrote of the names is made well-formed before it reaches the file.
        return g_xmlCharacters(bytes.data());
    }

private:
    QtCharts::QChartView view_;
    ChartPlanKind kind_ = ChartPlanKind::KeepChart;
};

bool asks(const ExportJob& job, ExportFormat format)
{
    return !job.outputs[static_cast<int>(format)].isEmpty();
}

const QString& outputOf(const ExportJob& job, ExportFormat format)
{
    return job.outputs[static_cast<int>(format)];
}

// The PDF page in memory (the PDF writer does not look at the result of its writes); empty
// when it cannot be painted.
QByteArray pdfPage(const ChartSource& source, const _parameterType& parameters, const QString& title)
{
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    if (!g_writePdf(&bytes, pdfPageLayout(), title,
            [&](QPaintDevice* page) { return g_paintPrintPage(source, parameters, page, nullptr); }))
        return QByteArray();
    return bytes.data();
}

// Creates the directory of an output; false with the directory that could not be made and why.
bool makeOutputDirectory(const QString& path, QString* error)
{
    WriteFailure failure;
    if (makeDirectories(QFileInfo(path).absolutePath(), &failure))
        return true;
    *error = writeFailure(failure);
    return false;
}

// The daily pattern as SVG: made in memory, so that what the generator wrote of the names is
// made well-formed before it reaches the file. Empty when it cannot be painted.
QByteArray patternSvg(const ModelRef& model, int set, QSize size, const QString& title)
{
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    if (!g_writeDailyPattern(bytes, true, model, set, size, g_svgTitleText(title)))
        return QByteArray();
    return g_xmlCharacters(bytes.data());
}

// Writes the files of every asked format but the project to temporary files beside their
// targets; false with the reason at the first that fails. Nothing is put in place here.
bool writePending(
    const ExportJob& job, ModelBuffers& model, std::vector<std::unique_ptr<StagedFile>>& files, QString* error)
{
    const QVector<ShadedSpan> spans = g_limitSpans(
        model.settings, model.data, g_exportJobLimits(job.limits), model.settings.viewBegin, model.settings.viewEnd);
    ChartSource source{&model.settings, model.data, model.stateLog, model.workData, model.workStates};
    source.shadedSpans = &spans;
    const bool pattern = job.patternSet >= 0;
    const bool picture = !pattern && (asks(job, ExportFormat::Png) || asks(job, ExportFormat::Svg));
    std::unique_ptr<ScreenChart> screen;
    if (picture || asks(job, ExportFormat::Pdf)) {
        screen = std::make_unique<ScreenChart>(source, job.size, picture);
        if (screen->kind() != ChartPlanKind::Chart) {
            *error = noChartReason(model.settings, screen->kind());
            return false;
        }
        screen->shade(spans, (model.settings.flags & SETTINGS_STATE_MODE) != 0 && model.settings.hasStateLog);
    }
    if (asks(job, ExportFormat::Csv)) {
        *error = g_exportCsvTimeError(model.settings, model.data);
        if (!error->isEmpty())
            return false;
    }
    for (int f = 0; f < EXPORT_FORMATS; ++f) {
        const ExportFormat format = g_exportFormat(f);
        if (!asks(job, format) || format == ExportFormat::Gpx)
            continue;
        const QString& path = outputOf(job, format);
        if (!makeOutputDirectory(path, error))
            return false;
        auto file = std::make_unique<StagedFile>(path);
        if (!file->open()) {
            *error = writeFailure(file->failure());
            return false;
        }
        const QString title = QFileInfo(path).completeBaseName();
        bool made = false;
        switch (format) {
        case ExportFormat::Pdf: {
            const QByteArray page = pdfPage(source, *model.parameters, title);
            made = !page.isEmpty() && file->write(page);
            break;
        }
        case ExportFormat::Png:
            made = pattern ? g_writeDailyPattern(file->device(), false, model.ref(), job.patternSet, job.size, title)
                           : screen->writePng(file->device());
            break;
        case ExportFormat::Svg: {
            const QByteArray svg
                = pattern ? patternSvg(model.ref(), job.patternSet, job.size, title) : screen->svg(title);
            made = !svg.isEmpty() && file->write(svg);
            break;
        }
        case ExportFormat::Csv:
            made = g_writeExportCsv(file->device(), model.settings, model.data);
            break;
        case ExportFormat::Gpx:
            break;
        }
        if (made)
            made = file->finish();
        if (!made) {
            *error = writeFailure(file->failed() ? file->failure() : WriteFailure{path, systemErrorText(EIO)});
            return false;
        }
        files.push_back(std::move(file));
    }
    return true;
}

ExportOutcome failed(ExportOutcome outcome, const QString& message)
{
    outcome.ok = false;
    outcome.message = message;
    outcome.outputs.clear();
    return outcome;
}

} // namespace

// ---- One input ------------------------------------------------------------------------------

ExportOutcome g_exportOne(const ExportJob& job)
{
    ExportOutcome outcome;
    outcome.index = job.index;
    auto model = std::make_unique<ModelBuffers>();
    RecordingHost host(job.answer);
    const JobResult read
        = job.joined.isEmpty() ? readInput(job.input, host, model->ref()) : readJoined(job, host, model->ref());
    outcome.notes = host.notes;
    if (!read.ok)
        return failed(outcome, withDetail(read.message, read.detail, job.input));
    settingsT& settings = model->settings;
    // What the side panel does when it is filled: a project with a state log shows its states.
    if (settings.hasStateLog)
        settings.flags |= SETTINGS_STATE_MODE;
    QString error;
    if (job.hasSets && !g_applyExportSets(settings, job.sets, &error))
        return failed(outcome, error);
    if (!g_applyExportRange(settings, *model->data[0], job.range, &error))
        return failed(outcome, error);
    if (job.check)
        outcome.check = g_exportCheckReport(model->ref());
    if (job.check && !job.limits.isEmpty())
        outcome.check += QLatin1Char('\n') + g_exportLimitReport(model->ref(), g_exportJobLimits(job.limits));
    if (job.patternSet >= 0 && !g_exportPatternProblem(settings, job.patternSet).isEmpty())
        return failed(outcome, g_exportPatternProblem(settings, job.patternSet));
    if (job.report) {
        ReportExtras extras;
        extras.joined = job.joined;
        if (!job.limits.isEmpty()) {
            extras.hasLimitEpisodes = true;
            extras.limitEpisodes = g_exportLimitEpisodesJson(model->ref(), g_exportJobLimits(job.limits));
        }
        outcome.report = g_exportReportLine(job.input, model->ref(), extras);
    }

    std::vector<std::unique_ptr<StagedFile>> files;
    if (!writePending(job, *model, files, &error))
        return failed(outcome, error);
    std::unique_ptr<ProjectFileWriter> project;
    if (asks(job, ExportFormat::Gpx)) {
        SilentJobHost quiet;
        settings.changedTime = static_cast<quint32>(QDateTime::currentSecsSinceEpoch());
        const QString& path = outputOf(job, ExportFormat::Gpx);
        if (!makeOutputDirectory(path, &error))
            return failed(outcome, error);
        project = std::make_unique<ProjectFileWriter>(path);
        JobResult saved = project->open();
        if (saved.ok)
            saved = project->stage(model->ref(), quiet);
        if (!saved.ok)
            return failed(outcome, withDetail(saved.message, saved.detail, QString()));
    }
    // Every file of the input goes in place now, or none: where one cannot be put in place,
    // those before it get their older files back.
    std::vector<StagedFile*> all;
    all.reserve(files.size() + 2);
    for (auto& file : files)
        all.push_back(file.get());
    if (project) {
        for (StagedFile* file : project->staged())
            all.push_back(file);
    }
    WriteFailure failure;
    if (!commitStagedFiles(all, &failure))
        return failed(outcome, writeFailure(failure));
    outcome.ok = true;
    for (int f = 0; f < EXPORT_FORMATS; ++f) {
        if (!job.outputs[f].isEmpty())
            outcome.outputs.append(job.outputs[f]);
    }
    return outcome;
}

namespace {

// Whatever goes wrong inside one input stays with that input and its process.
ExportOutcome exportGuarded(const ExportJob& job)
{
    ExportOutcome outcome;
    outcome.index = job.index;
    try {
        outcome = g_exportOne(job);
    } catch (const std::exception& e) {
        outcome = failed(outcome, ExportTexts::tr("Export failed: %1").arg(QString::fromLocal8Bit(e.what())));
    }
    // The charts of this input go now, not at the end of the run, and what its model, chart
    // and page took goes back to the system before the next input: a helper holds what one
    // input needs, not the most any input ever took.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    g_returnFreedMemory();
    return outcome;
}

// ---- The run --------------------------------------------------------------------------------

// Prints the results in the order of the inputs, whatever order they end in, and the progress
// line on a terminal.
class Report {
public:
    Report(const QVector<ExportInput>& inputs, int total)
        : inputs_(inputs)
        , outcomes_(inputs.size())
        , ready_(inputs.size(), false)
        , total_(total)
        , terminal_(::isatty(STDERR_FILENO) == 1)
    {
    }

    void finish(const ExportOutcome& outcome)
    {
        const int i = outcome.index;
        if (i < 0 || i >= outcomes_.size() || ready_[i])
            return;
        outcomes_[i] = outcome;
        ready_[i] = true;
        if (!outcome.ok)
            ++failed_;
        ++done_;
        while (printed_ < outcomes_.size() && ready_[printed_])
            print(printed_++);
        progress(QFileInfo(inputs_[i].path).fileName());
    }

    void end() { clearProgress(); }

    void setReportFile(ReportFile* file) { reportFile_ = file; }

    int failures() const { return failed_; }

private:
    void print(int i)
    {
        clearProgress();
        const ExportOutcome& o = outcomes_[i];
        const QString& input = inputs_[i].path;
        if (reportFile_ != nullptr)
            reportFile_->writeOutcome(o.ok, o.report, input, o.message);
        for (const QString& note : o.notes)
            std::fprintf(stderr, "lumentrax-export: %s: %s\n", g_terminalText(input).toLocal8Bit().constData(),
                g_exportMessageText(note).toLocal8Bit().constData());
        std::fflush(stderr);
        const QString line = o.ok ? g_exportOkLine(input, o.outputs) : g_exportFailLine(input, o.message);
        std::fputs(line.toLocal8Bit().constData(), stdout);
        std::fputc('\n', stdout);
        if (!o.check.isEmpty()) {
            const QStringList lines = o.check.split(QLatin1Char('\n'));
            for (const QString& l : lines)
                std::fprintf(stdout, "  %s\n", g_terminalText(l).toLocal8Bit().constData());
        }
        std::fflush(stdout);
    }

    void progress(const QString& name)
    {
        if (!terminal_ || done_ >= total_)
            return;
        std::fprintf(stderr, "\r%s\x1b[K", g_exportProgressText(done_, total_, name).toLocal8Bit().constData());
        std::fflush(stderr);
        shown_ = true;
    }

    void clearProgress()
    {
        if (!shown_)
            return;
        std::fputs("\r\x1b[K", stderr);
        std::fflush(stderr);
        shown_ = false;
    }

    QVector<ExportInput> inputs_;
    QVector<ExportOutcome> outcomes_;
    QVector<bool> ready_;
    int total_;
    bool terminal_;
    bool shown_ = false;
    int done_ = 0;
    int failed_ = 0;
    int printed_ = 0;
    ReportFile* reportFile_ = nullptr;
};

// Helper processes of this program, each exporting one job at a time. A helper holds its next
// job before it has finished the one it is on: a typical recording takes well under a
// millisecond, and a helper that waited for this process to read its outcome and send the next
// job would wait longer than it works.
class WorkerPool {
public:
    WorkerPool(const QVector<ExportJob>& jobs, const QString& helper, const QString& language, Report& report)
        : jobs_(jobs)
        , helper_(helper)
        , language_(language)
        , report_(report)
    {
        for (int j = 0; j < jobs_.size(); ++j)
            pending_.push_back(j);
    }

    // False when not even one helper starts; then nothing was done.
    bool run(int helpers)
    {
        helpers_ = helpers;
        // Every helper is launched before the first is waited for, so that their starts overlap.
        std::vector<std::unique_ptr<QProcess>> launched;
        for (int k = 0; k < helpers && k < int(pending_.size()); ++k)
            launched.push_back(launch());
        for (auto& process : launched)
            adopt(std::move(process));
        if (workers_.empty())
            return false;
        if (left_ > 0)
            loop_.exec();
        for (auto& w : workers_) {
            if (w->process->state() != QProcess::NotRunning) {
                w->process->closeWriteChannel();
                w->process->waitForFinished(30000);
            }
        }
        return true;
    }

private:
    // Jobs a helper holds: the one it is on, then the one it takes next.
    static constexpr size_t JOBS_HELD = 2;

    struct Worker {
        std::unique_ptr<QProcess> process;
        std::deque<int> jobs; // the job it is on first
        bool ended = false;
        bool closed = false;
    };

    std::unique_ptr<QProcess> launch() const
    {
        auto p = std::make_unique<QProcess>();
        // Its messages, if any, reach the terminal; its standard output is the outcomes.
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(helper_, {QStringLiteral("--worker"), QStringLiteral("--lang"), language_});
        return p;
    }

    bool startWorker() { return adopt(launch()); }

    // False when the helper did not start.
    bool adopt(std::unique_ptr<QProcess> process)
    {
        if (!process->waitForStarted(30000))
            return false;
        auto w = std::make_unique<Worker>();
        w->process = std::move(process);
        QProcess* p = w->process.get();
        Worker* raw = w.get();
        QObject::connect(p, &QProcess::readyReadStandardOutput, p, [this, raw] { readOutcomes(*raw); });
        QObject::connect(p, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), p,
            [this, raw](int code, QProcess::ExitStatus status) { ended(*raw, code, status); });
        workers_.push_back(std::move(w));
        feed(*raw);
        return true;
    }

    void feed(Worker& w)
    {
        if (w.ended || w.closed)
            return;
        while (w.jobs.size() < JOBS_HELD && !pending_.empty()) {
            // A next job only while there are enough for every helper: the last ones go to
            // whichever helper is free, and 15 inputs on 15 helpers run side by side.
            if (!w.jobs.empty() && int(pending_.size()) < helpers_)
                break;
            const int job = pending_.front();
            pending_.pop_front();
            w.jobs.push_back(job);
            w.process->write(g_exportJsonLine(jobs_[job].toJson()));
        }
        if (w.jobs.empty()) {
            w.closed = true;
            w.process->closeWriteChannel();
        }
    }

    void complete(const ExportOutcome& outcome)
    {
        report_.finish(outcome);
        if (--left_ == 0)
            loop_.quit();
    }

    void readOutcomes(Worker& w)
    {
        while (w.process->canReadLine()) {
            const QJsonObject o = QJsonDocument::fromJson(w.process->readLine()).object();
            if (w.jobs.empty())
                continue;
            ExportOutcome outcome = ExportOutcome::fromJson(o);
            outcome.index = jobs_[w.jobs.front()].index;
            w.jobs.pop_front();
            complete(outcome);
            feed(w);
        }
    }

    void ended(Worker& w, int code, QProcess::ExitStatus status)
    {
        if (w.ended)
            return;
        w.ended = true;
        readOutcomes(w);
        if (w.jobs.empty())
            return;
        // The job it was on fails; the one it held next was never begun and goes to another.
        ExportOutcome outcome;
        outcome.index = jobs_[w.jobs.front()].index;
        outcome.message = status == QProcess::CrashExit
            ? ExportTexts::tr("The export process ended unexpectedly.")
            : ExportTexts::tr("The export process ended with status %1.").arg(code);
        w.jobs.pop_front();
        for (auto held = w.jobs.rbegin(); held != w.jobs.rend(); ++held)
            pending_.push_front(*held);
        w.jobs.clear();
        complete(outcome);
        // The others go on; a new helper takes this one's place.
        if (!pending_.empty() && !startWorker()) {
            while (!pending_.empty()) {
                ExportOutcome lost;
                lost.index = jobs_[pending_.front()].index;
                pending_.pop_front();
                lost.message = ExportTexts::tr("The export process could not be started.");
                complete(lost);
            }
        }
    }

    QVector<ExportJob> jobs_;
    QString helper_;
    QString language_;
    Report& report_;
    std::vector<std::unique_ptr<Worker>> workers_;
    std::deque<int> pending_; // jobs no helper holds, in input order
    int helpers_ = 0;
    int left_ = static_cast<int>(jobs_.size());
    QEventLoop loop_;
};

} // namespace

int g_runExportWorker()
{
    QFile in;
    QFile out;
    if (!in.open(stdin, QIODevice::ReadOnly) || !out.open(stdout, QIODevice::WriteOnly))
        return EXPORT_EXIT_FAILED;
    for (;;) {
        const QByteArray line = in.readLine();
        if (line.isEmpty())
            break;
        const ExportJob job = ExportJob::fromJson(QJsonDocument::fromJson(line).object());
        const ExportOutcome outcome = exportGuarded(job);
        out.write(g_exportJsonLine(outcome.toJson()));
        out.flush();
    }
    return EXPORT_EXIT_OK;
}

namespace {

// --join: the inputs as one, named by the first; an input that gives no recording fails it.
QVector<ExportInput> joinedInputs(const QVector<ExportInput>& inputs, QStringList* paths)
{
    QVector<ExportInput> one{inputs.value(0)};
    for (const ExportInput& input : inputs) {
        paths->append(input.path);
        if (!input.error.isEmpty() && one[0].error.isEmpty())
            one[0].error
                = input.path == one[0].path ? input.error : QStringLiteral("%1: %2").arg(input.path, input.error);
    }
    return one;
}

// The outputs of a --join run replace none of its inputs (the plan saw the first one only).
bool joinedOutputsFree(const QVector<ExportOutputs>& plan, const QStringList& joined, QString* error)
{
    const auto same = [](const QString& a, const QString& b) {
        return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
    };
    for (const ExportOutputs& outputs : plan) {
        for (const QString& output : outputs.list()) {
            for (const QString& input : joined) {
                if (same(output, input)) {
                    *error = QStringLiteral("%1 is an input").arg(output);
                    return false;
                }
            }
        }
    }
    return true;
}

} // namespace

int g_runExport(const ExportOptions& options, const QString& helper)
{
    QStringList joined;
    QVector<ExportInput> inputs = g_listExportInputs(options.inputs, &options);
    if (options.join && !inputs.isEmpty())
        inputs = joinedInputs(inputs, &joined);
    QVector<ExportOutputs> plan;
    QString error;
    if (!g_planExportOutputs(inputs, options, &plan, &error) || !joinedOutputsFree(plan, joined, &error)) {
        std::fprintf(stderr, "lumentrax-export: %s\n%s", g_exportMessageText(error).toLocal8Bit().constData(),
            g_exportUsageText().toLocal8Bit().constData());
        return EXPORT_EXIT_USAGE;
    }

    QVector<ExportJob> jobs;
    for (int i = 0; i < inputs.size(); ++i) {
        if (!inputs[i].error.isEmpty())
            continue;
        ExportJob job;
        job.index = i;
        job.input = inputs[i].path;
        for (int f = 0; f < EXPORT_FORMATS; ++f)
            job.outputs[f] = plan[i].path[f];
        job.answer = options.answer;
        job.hasSets = options.hasSets;
        job.sets = options.sets;
        job.range = options.range;
        job.size = options.size;
        job.check = options.check;
        job.limits = options.limitTexts;
        job.patternSet = options.patternSet;
        job.report = options.hasReport;
        job.joined = joined;
        jobs.append(job);
    }
    ReportFile reportFile;
    if (options.hasReport && !reportFile.open(options.report, &error)) {
        std::fprintf(stderr, "lumentrax-export: %s\n", error.toLocal8Bit().constData());
        return EXPORT_EXIT_FAILED;
    }
    reportFile.setJoined(joined);

    Report report(inputs, inputs.size());
    if (options.hasReport)
        report.setReportFile(&reportFile);
    for (int i = 0; i < inputs.size(); ++i) {
        if (!inputs[i].error.isEmpty()) {
            ExportOutcome outcome;
            outcome.index = i;
            outcome.message = inputs[i].error;
            report.finish(outcome);
        }
    }
    // Every input in a helper process, also with --jobs 1 or a single input, so that an input
    // that ends its process fails alone, with a result line of its own.
    if (!jobs.isEmpty()) {
        WorkerPool pool(
            jobs, helper.isEmpty() ? QCoreApplication::applicationFilePath() : helper, options.language, report);
        if (!pool.run(qMin(options.jobs, int(jobs.size())))) {
            for (const ExportJob& job : jobs) {
                ExportOutcome lost;
                lost.index = job.index;
                lost.message = ExportTexts::tr("The export process could not be started.");
                report.finish(lost);
            }
        }
    }
    report.end();
    if (options.hasReport && !reportFile.finish(&error)) {
        std::fprintf(stderr, "lumentrax-export: %s\n", error.toLocal8Bit().constData());
        return EXPORT_EXIT_FAILED;
    }
    return g_exportExitStatus(report.failures());
}
