#pragma once

// Helpers shared by the tests.

#include "model/ChartModel.h"
#include "model/JobHost.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <mutex>
#include <ostream>
#include <thread>
#include <vector>

class QTemporaryDir;

// A job host that answers questions from a script and records what it was told.
class ScriptedJobHost : public JobHost {
public:
    std::vector<bool> answers; // consumed front to back; No once empty
    QStringList questions;
    QStringList warnings;
    std::vector<int> progressValues;
    std::vector<int> detailValues;
    int begun = 0; // calls of begin()

    void begin() override;
    bool ask(const QString& text) override;
    void warn(const QString& text) override;
    void progress(int value) override;
    void detailProgress(int value) override;
};

// Fills data set i of a model with n samples starting at t0 ms, step ms apart, values from f.
void fillDataSet(_chartDataType& d, int n, qint64 t0, qint64 step, double (*f)(int));

// Things that are not regular files, for the tests of what the program reads and replaces.
namespace hostile {
// Makes a character device node at path with the numbers of /dev/null (root only) and
// returns true; false where that is not possible.
bool makeNullDevice(const QString& path);

// A file whose reading fails, as on a bad sector: it holds `text` (size() counts all of
// it), gives its first `failAt` bytes and then reports a read error with this reason (with
// failAt at the end, it is a file that reads whole).
class ReadErrorDevice : public QIODevice {
public:
    ReadErrorDevice(const QByteArray& text, qint64 failAt);
    qint64 size() const override { return text_.size(); }
    static QString reason() { return QStringLiteral("Input/output error"); }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray text_;
    qint64 failAt_;
};

// Everything written to standard error while it lives.
class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;
    QString text(); // ends the capture

private:
    int saved_ = -1;
    int file_ = -1;
    QString text_;
};
} // namespace hostile

// Test output names a failure kind by its number.
inline std::ostream& operator<<(std::ostream& os, JobError error)
{
    return os << "JobError(" << static_cast<int>(error) << ")";
}

// Ends the test process with a message unless it is destroyed within `seconds`: a test of
// something that must not block (a FIFO in place of a file) then fails instead of hanging.
// It is no timing check; the limit is far above any normal run.
class Watchdog {
public:
    Watchdog(int seconds, const char* what);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread thread_;
};

// Whole files for fixtures. readFile gives the file's bytes; a file that cannot be opened
// fails the test and gives no bytes. writeFile creates or replaces the file with exactly the
// bytes (its directory must exist), else it fails the test. writeFileIn writes the file
// `name` in dir and gives its path.
QByteArray readFile(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);
QString writeFileIn(const QTemporaryDir& dir, const char* name, const QByteArray& bytes);
