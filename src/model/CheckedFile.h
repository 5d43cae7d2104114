#pragma once

// The one way the program writes a file. A file is written whole beside its target under a
// temporary name, every write is checked, then it is flushed to the disk, checked again and
// renamed over the target in one step. Only a regular file is ever replaced: a link (also one
// that names nothing), a directory, a pipe or a device at the target is refused, and nothing is
// opened through a link. A failure leaves the older file as it was, removes the temporary file
// and says which file failed and why.
//
// Files that belong together (a project and its backup, the outputs of one export) are staged
// one by one and put in place by commitStagedFiles, all of them or none.

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

class QIODevice;

// Why a file was not written: the file and the system's (or our) reason.
struct WriteFailure {
    QString path;
    QString reason;
};

class StagedFile {
public:
    enum class Access {
        LikeTarget, // the permissions of the file it replaces, else the usual ones for a new file
        OwnerOnly,  // read and write for the owner alone
    };

    explicit StagedFile(const QString& path, Access access = Access::LikeTarget);
    ~StagedFile(); // a file not committed leaves nothing behind
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Checks the target and creates the temporary file beside it.
    bool open();
    // Every byte or a failure; once a write failed, every later step fails.
    bool write(const char* data, qint64 size);
    bool write(const QByteArray& bytes) { return write(bytes.constData(), bytes.size()); }
    // A device open for writing that writes through write(), for writers that take one.
    QIODevice& device();
    // Flushes the file to the disk and closes it; checks that it holds every byte written.
    bool finish();
    // Instead of open/write/finish: the content of an existing regular file, as a second name
    // of it where the file system allows (no room needed), else as a checked copy that gets the
    // source's permissions.
    bool stageCopyOf(const QString& source);

    const QString& path() const { return path_; }
    bool failed() const { return !failure_.reason.isEmpty(); }
    const WriteFailure& failure() const { return failure_; }

private:
    friend bool commitStagedFiles(const std::vector<StagedFile*>& files, WriteFailure* failure);
    bool fail(const QString& path, const QString& reason);
    bool failErrno(const QString& path, int error);
    bool createTemporary(unsigned mode);

    class Device;
    QString path_;
    Access access_;
    QString temp_; // empty once renamed or removed
    int fd_ = -1;
    qint64 written_ = 0;
    bool finished_ = false;
    WriteFailure failure_;
    std::unique_ptr<Device> device_;
};

// Puts finished staged files in place in their order. Where one cannot be put in place, those
// already put in place are taken back, so every target is again what it was. True when all
// are in place; else *failure names the file and the reason.
bool commitStagedFiles(const std::vector<StagedFile*>& files, WriteFailure* failure);

// The whole file at once: staged, written, finished and committed.
bool writeWholeFile(const QString& path, const QByteArray& bytes, WriteFailure* failure,
    StagedFile::Access access = StagedFile::Access::LikeTarget);

// Makes a directory and its parents; false with the directory that could not be made and the
// system's reason.
bool makeDirectories(const QString& dir, WriteFailure* failure);

// The reason given for a target that is not a regular file (a link included).
QString notRegularFileReason();

// The system's text of an error number.
QString systemErrorText(int error);
