/*
 * Writes a report line by line, either to standard output or to a staged file that is put in place
 * at the end. open() picks the target and comes first, finish() comes last. The first failed write
 * is kept in failed_ and reason_; later lines are dropped and finish() returns the error.
 */
#include "ReportFile.h"

#include "export/rules/ExportOptions.h"
#include "export/rules/ExportReport.h"
#include "model/CheckedFile.h"
#include "model/JobHost.h"

#include <unistd.h>

#include <cerrno>

ReportFile::ReportFile() = default;

ReportFile::~ReportFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool ReportFile::open(const QString& path, QString* error)
{
    path_ = path;
    if (path == QLatin1String("-")) {
        // The JSON lines keep standard output to themselves.
        std::fflush(stdout);
        // fd_ keeps the real standard output while descriptor 1 is pointed at standard error, so
        // other prints cannot land between report lines.
        fd_ = ::dup(STDOUT_FILENO);
        if (fd_ < 0 || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
            *error = systemErrorText(errno);
            return false;
        }
        return true;
    }
    // Only a regular file is replaced, never through a link, and every write is checked.
    file_ = std::make_unique<StagedFile>(path);
    if (!file_->open()) {
        *error
            = QStringLiteral("%1 (%2: %3)")
                  .arg(LXChartTexts::tr("Error while writing file!"), file_->failure().path, file_->failure().reason);
        return false;
    }
    return true;
}

void ReportFile::write(const QString& line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    if (failed_)
        return;
    if (file_) {
        if (!file_->write(bytes)) {
            failed_ = true;
            reason_ = file_->failure().reason;
        }
        return;
    }
    qsizetype done = 0;
    // One call may take only part of the bytes: if 60 of 100 are taken, the next pass sends the
    // other 40.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            failed_ = true;
            reason_ = systemErrorText(errno);
            return;
        }
        done += n;
    }
}

void ReportFile::writeOutcome(bool ok, const QString& line, const QString& input, const QString& message)
{
    ReportExtras extras;
    extras.joined = joined_;
    // An input that succeeded but brought no line is reported as a failure too.
    write(ok && !line.isEmpty() ? line : g_exportReportFailure(input, message, extras));
}

bool ReportFile::finish(QString* error)
{
    // After a failed write the staged file is not committed, so an incomplete report never
    // replaces the target.
    if (file_ && !failed_) {
        WriteFailure failure;
        if (!file_->finish() || !commitStagedFiles({file_.get()}, &failure)) {
            failed_ = true;
            reason_ = file_->failed() ? file_->failure().reason : failure.reason;
        }
    }
    if (!failed_)
        return true;
    *error = QStringLiteral("%1 (%2: %3)").arg(LXChartTexts::tr("Error while writing file!"), path_, reason_);
    return false;
}
