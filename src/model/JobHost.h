#pragma once

// What a long job of the core (an import, reading or writing a project) needs from the
// program around it: answers to its questions, a place for warnings and progress. The
// chart object implements it with message boxes and the progress dialog; tests script it.

#include <QCoreApplication>
#include <QString>

class JobHost {
public:
    virtual ~JobHost() = default;
    // A Yes/No question (title "Lumentrax"); true for Yes.
    virtual bool ask(const QString& text) = 0;
    // A warning that does not end the job (title "Lumentrax Error").
    virtual void warn(const QString& text) = 0;
    // Upper and lower bar of the progress dialog, 0 to 255.
    virtual void progress(int value) = 0;
    virtual void detailProgress(int value) = 0;
    virtual void progressText(const QString& text) { Q_UNUSED(text) }
    virtual void detailProgressText(const QString& text) { Q_UNUSED(text) }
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

// Result of a core job: ok, or the message the user is shown.
struct JobResult {
    bool ok = true;
    QString message;
    // Beside the message, where known: the file concerned and the system's reason ("No space
    // left on device"), for the message box's informative text.
    QString detail;

    static JobResult success() { return {}; }
    static JobResult failure(const QString& text) { return {false, text, QString()}; }
};

// The texts of core jobs belong to the chart object's catalogue context, where the
// catalogue tools find them as LXChartTexts::tr("...").
struct LXChartTexts {
    Q_DECLARE_TR_FUNCTIONS(LXChartClass)
};
