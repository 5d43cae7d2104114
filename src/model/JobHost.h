#pragma once

// What a long job of the core (an import, reading or writing a project) needs from the
// program around it: answers to its questions, a place for warnings and progress. The
// chart object implements it with message boxes and the progress dialog; tests script it.

#include <QCoreApplication>
#include <QString>

// The highest value of either bar of the progress dialog.
constexpr int JOB_PROGRESS_MAX = 255;

class JobHost {
public:
    virtual ~JobHost() = default;
    // The job has opened its file and starts on it: from here on it reports progress. A file
    // that cannot be opened ends the job before this call.
    virtual void begin() { }
    // A Yes/No question (title "Lumentrax"); true for Yes.
    virtual bool ask(const QString& text) = 0;
    // A warning that does not end the job (title "Lumentrax Error").
    virtual void warn(const QString& text) = 0;
    // Upper and lower bar of the progress dialog, 0 to JOB_PROGRESS_MAX.
    virtual void progress(int value) = 0;
    virtual void detailProgress(int value) = 0;
};

// A host that answers every question with a fixed answer and drops everything else; for
// tools and benchmarks.
class SilentJobHost : public JobHost {
public:
    explicit SilentJobHost(bool answer = false)
        : answer_(answer)
    {
    }
    bool ask(const QString&) override { return answer_; }
    void warn(const QString&) override { }
    void progress(int) override { }
    void detailProgress(int) override { }

private:
    bool answer_;
};

// Why a core job failed, beside the text the user is shown: callers and tests tell the
// failures apart by it in any language.
enum class JobError {
    None,
    Other,             // a failure without a kind of its own
    OpenFailed,        // the file cannot be opened, or it is no regular file
    ReadFailed,        // the file was opened but could not be read
    NoSampleLog,       // binary log: the magic differs
    SampleLogHeader,   // binary log: short header, or values beyond the buffers
    SampleLogFileSize, // binary log: short record area, repair declined
    CsvTitleLine,      // controller CSV: title line too long, or the text cannot be converted
    CsvColumns,        // controller CSV: no or too many data columns
    VisLine1,          // airDomo-VIS: the first line is not empty (no such export)
    VisTitleLine2,     // airDomo-VIS: a preamble line of the wrong length
    VisTitleLine3,
    VisTitleLine4,
    VisTitleLine5,
    VisTitleLine7,
    VisLine5Columns,  // airDomo-VIS: the parameter line has not 10 fields
    VisLine7Columns,  // airDomo-VIS: the column header has not 9 fields
    AirDomoSideFiles, // an airDomo side file that was to be loaded is not what it must be
};

// Result of a core job: ok, or why not and the message the user is shown.
struct JobResult {
    bool ok = true;
    QString message;
    JobError error = JobError::None;
    // Beside the message, where known: the file concerned and the system's reason ("No space
    // left on device"), for the message box's informative text.
    QString detail;

    static JobResult success() { return {}; }
    static JobResult failure(const QString& text) { return {false, text, JobError::Other, QString()}; }
    static JobResult failure(JobError error, const QString& text) { return {false, text, error, QString()}; }
};

// The texts of core jobs belong to the chart object's catalogue context, where the
// catalogue tools find them as LXChartTexts::tr("...").
struct LXChartTexts {
    Q_DECLARE_TR_FUNCTIONS(LXChartClass)
};
