#include "CheckedFile.h"

#include "JobHost.h"
#include "RegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

enum class Target { Missing, Regular, Other, Unknown };

// What is at the path itself; a link is never looked through.
Target targetAt(const QString& path, struct stat* st, int* error)
{
    if (::lstat(native(path).constData(), st) != 0) {
        *error = errno;
        return errno == ENOENT ? Target::Missing : Target::Unknown;
    }
    return S_ISREG(st->st_mode) ? Target::Regular : Target::Other;
}

// A fresh name beside the target for its temporary file (hidden, so a listing does not show
// it while it is written).
QString temporaryName(const QString& path)
{
    const QFileInfo info(path);
    return info.absolutePath() + QLatin1String("/.") + info.fileName() + QLatin1Char('.')
        + QString::number(QRandomGenerator::global()->generate64(), 36);
}

bool writeAllFd(int fd, const char* data, qint64 size, int* error)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(qMin<qint64>(size, 1 << 30)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            *error = n < 0 ? errno : ENOSPC;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// Renames from over to; where both already were names of one file (a backup that is a second
// name of the project) the rename leaves both, and the spare name goes.
bool renameOver(const QString& from, const QString& to, int* error)
{
    const QByteArray source = native(from);
    if (::rename(source.constData(), native(to).constData()) != 0) {
        *error = errno;
        return false;
    }
    struct stat left { };
    struct stat target { };
    if (::lstat(source.constData(), &left) == 0 && ::lstat(native(to).constData(), &target) == 0
        && left.st_dev == target.st_dev && left.st_ino == target.st_ino)
        ::unlink(source.constData());
    return true;
}

// fsync refuses (EINVAL) only where the file system has nothing to flush.
bool syncFd(int fd, int* error)
{
    if (::fsync(fd) == 0 || errno == EINVAL)
        return true;
    *error = errno;
    return false;
}

} // namespace

QString notRegularFileReason()
{
    return LXChartTexts::tr("Not a regular file");
}

namespace {

// The system's texts follow the system's language, which need not be the program's: an English
// window on a German system gave the reason for a full disk in German. The errors a save or a
// read meets most are in the catalogue; the rest are given in English.
struct SystemErrorTexts {
    Q_DECLARE_TR_FUNCTIONS(SystemError)
};

} // namespace

QString systemErrorText(int error)
{
    switch (error) {
    case ENOSPC:
        return SystemErrorTexts::tr("No space left on device");
    case EDQUOT:
        return SystemErrorTexts::tr("Disk quota exceeded");
    case EACCES:
        return SystemErrorTexts::tr("Permission denied");
    case EPERM:
        return SystemErrorTexts::tr("Operation not permitted");
    case EROFS:
        return SystemErrorTexts::tr("Read-only file system");
    case ENOENT:
        return SystemErrorTexts::tr("No such file or directory");
    case ENOTDIR:
        return SystemErrorTexts::tr("Not a directory");
    case EISDIR:
        return SystemErrorTexts::tr("Is a directory");
    case EEXIST:
        return SystemErrorTexts::tr("File exists");
    case EIO:
        return SystemErrorTexts::tr("Input/output error");
    case ENAMETOOLONG:
        return SystemErrorTexts::tr("File name too long");
    case ELOOP:
        return SystemErrorTexts::tr("Too many levels of symbolic links");
    case EBUSY:
        return SystemErrorTexts::tr("Device or resource busy");
    case ETXTBSY:
        return SystemErrorTexts::tr("Text file busy");
    case EFBIG:
        return SystemErrorTexts::tr("File too large");
    case EMFILE:
    case ENFILE:
        return SystemErrorTexts::tr("Too many open files");
    case EXDEV:
        return SystemErrorTexts::tr("Invalid cross-device link");
    case ENOMEM:
        return SystemErrorTexts::tr("Cannot allocate memory");
    default:
        break;
    }
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 32))
    if (const char* english = strerrordesc_np(error))
        return QString::fromLatin1(english);
#endif
    return QString::fromLocal8Bit(std::strerror(error));
}

// ---- The device ------------------------------------------------------------------------------

class StagedFile::Device : public QIODevice {
public:
    explicit Device(StagedFile& file)
        : file_(file)
    {
        QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (!file_.write(data, size)) {
            setErrorString(file_.failure().reason);
            return -1;
        }
        return size;
    }

private:
    StagedFile& file_;
};

// ---- One staged file -------------------------------------------------------------------------

StagedFile::StagedFile(const QString& path, Access access)
    : path_(path)
    , access_(access)
{
}

StagedFile::~StagedFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (!temp_.isEmpty())
        ::unlink(native(temp_).constData());
}

bool StagedFile::fail(const QString& path, const QString& reason)
{
    if (failure_.reason.isEmpty())
        failure_ = {path, reason};
    return false;
}

bool StagedFile::failErrno(const QString& path, int error)
{
    return fail(path, systemErrorText(error));
}

bool StagedFile::createTemporary(unsigned mode)
{
    // O_EXCL: a name someone put there meanwhile, a link included, is never opened.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString temp = temporaryName(path_);
        const int fd = ::open(native(temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            fd_ = fd;
            temp_ = temp;
            return true;
        }
        if (errno != EEXIST)
            return failErrno(path_, errno);
    }
    return failErrno(path_, EEXIST);
}

bool StagedFile::open()
{
    if (failed() || fd_ >= 0 || !temp_.isEmpty())
        return false;
    if (path_.isEmpty())
        return failErrno(path_, ENOENT);
    struct stat st { };
    int error = 0;
    const Target target = targetAt(path_, &st, &error);
    if (target == Target::Other)
        return fail(path_, notRegularFileReason());
    if (target == Target::Unknown)
        return failErrno(path_, error);
    if (!createTemporary(access_ == Access::OwnerOnly ? 0600 : 0666))
        return false;
    // The replaced file's permissions stay; the umask already shaped those of a new file.
    if (access_ == Access::LikeTarget && target == Target::Regular && ::fchmod(fd_, st.st_mode & 07777) != 0)
        return failErrno(path_, errno);
    return true;
}

bool StagedFile::write(const char* data, qint64 size)
{
    if (failed())
        return false;
    if (fd_ < 0 || finished_)
        return failErrno(path_, EBADF);
    int error = 0;
    if (!writeAllFd(fd_, data, size, &error))
        return failErrno(path_, error);
    written_ += size;
    return true;
}

QIODevice& StagedFile::device()
{
    if (!device_)
        device_ = std::make_unique<Device>(*this);
    return *device_;
}

bool StagedFile::finish()
{
    if (failed())
        return false;
    if (fd_ < 0 || finished_)
        return failErrno(path_, EBADF);
    int error = 0;
    if (!syncFd(fd_, &error))
        return failErrno(path_, error);
    // What the disk holds now is what was written, or the file is not put in place.
    struct stat st { };
    if (::fstat(fd_, &st) != 0)
        return failErrno(path_, errno);
    if (st.st_size != written_)
        return failErrno(path_, EIO);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        return failErrno(path_, errno);
    finished_ = true;
    return true;
}

bool StagedFile::stageCopyOf(const QString& source)
{
    if (failed() || fd_ >= 0 || !temp_.isEmpty())
        return false;
    struct stat st { };
    int error = 0;
    const Target target = targetAt(path_, &st, &error);
    if (target == Target::Other)
        return fail(path_, notRegularFileReason());
    if (target == Target::Unknown)
        return failErrno(path_, error);
    const QByteArray from = native(source);
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString temp = temporaryName(path_);
        if (::link(from.constData(), native(temp).constData()) == 0) {
            temp_ = temp;
            finished_ = true;
            return true;
        }
        error = errno;
        if (error == EEXIST)
            continue;
        // File systems without hard links, a file on another one, or another user's file
        // that the system does not let us link: a copy.
        if (error == EXDEV || error == EPERM || error == EMLINK || error == EOPNOTSUPP || error == ENOSYS)
            break;
        return failErrno(path_, error);
    }
    if (error == EEXIST)
        return failErrno(path_, error);

    RegularFd in(source, Links::Refuse);
    if (!in.isOpen()) {
        if (in.error() == EINVAL || in.error() == ELOOP)
            return fail(source, notRegularFileReason());
        return failErrno(source, in.error());
    }
    struct stat from_st { };
    if (::fstat(in.fd(), &from_st) != 0)
        return failErrno(source, errno);
    if (!createTemporary(0600))
        return false;
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t n = ::read(in.fd(), buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return failErrno(source, errno);
        if (n == 0)
            break;
        if (!write(buffer.data(), n))
            return false;
    }
    if (::fchmod(fd_, from_st.st_mode & 07777) != 0)
        return failErrno(path_, errno);
    return finish();
}

// ---- Putting files in place ------------------------------------------------------------------

bool commitStagedFiles(const std::vector<StagedFile*>& files, WriteFailure* failure)
{
    WriteFailure ignored;
    WriteFailure& why = failure ? *failure : ignored;
    for (StagedFile* file : files) {
        if (file->failed()) {
            why = file->failure();
            return false;
        }
        if (!file->finished_ || file->temp_.isEmpty()) {
            why = {file->path(), systemErrorText(EBADF)};
            return false;
        }
    }
    // The older file of every target but the last stays under a second name (or as a copy)
    // until all are in place, so that a target can be given back what it held.
    struct Kept {
        std::unique_ptr<StagedFile> older; // null: there was none
    };
    std::vector<Kept> kept(files.size());
    for (size_t i = 0; i + 1 < files.size(); ++i) {
        const QString& target = files[i]->path();
        struct stat st { };
        int error = 0;
        const Target at = targetAt(target, &st, &error);
        if (at == Target::Missing)
            continue;
        if (at != Target::Regular) {
            why = {target, at == Target::Other ? notRegularFileReason() : systemErrorText(error)};
            return false;
        }
        kept[i].older = std::make_unique<StagedFile>(target);
        if (!kept[i].older->stageCopyOf(target)) {
            why = kept[i].older->failure();
            return false;
        }
    }
    const auto rollBack = [&](size_t count) {
        for (size_t j = count; j-- > 0;) {
            const QByteArray target = native(files[j]->path());
            int error = 0;
            if (kept[j].older) {
                if (renameOver(kept[j].older->temp_, files[j]->path(), &error))
                    kept[j].older->temp_.clear();
            } else {
                ::unlink(target.constData());
            }
        }
    };
    for (size_t i = 0; i < files.size(); ++i) {
        StagedFile& file = *files[i];
        // Looked at again: a link or a directory may have taken the target's place meanwhile.
        struct stat st { };
        int error = 0;
        const Target at = targetAt(file.path(), &st, &error);
        QString reason;
        if (at == Target::Other)
            reason = notRegularFileReason();
        else if (at == Target::Unknown || !renameOver(file.temp_, file.path(), &error))
            reason = systemErrorText(error);
        if (!reason.isEmpty()) {
            why = {file.path(), reason};
            file.failure_ = why;
            rollBack(i);
            return false;
        }
        file.temp_.clear();
    }
    return true;
}

bool writeWholeFile(const QString& path, const QByteArray& bytes, WriteFailure* failure, StagedFile::Access access)
{
    StagedFile file(path, access);
    if (file.open() && file.write(bytes) && file.finish() && commitStagedFiles({&file}, failure))
        return true;
    if (failure && file.failed())
        *failure = file.failure();
    return false;
}

bool makeDirectories(const QString& dir, WriteFailure* failure)
{
    const QString clean = QDir::cleanPath(QFileInfo(dir).absoluteFilePath());
    // From the top down, so the first directory that cannot be made is the one named.
    const QStringList parts = clean.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString path;
    for (const QString& part : parts) {
        path += QLatin1Char('/') + part;
        struct stat st { };
        if (::stat(native(path).constData(), &st) == 0) {
            if (S_ISDIR(st.st_mode))
                continue;
            if (failure)
                *failure = {path, systemErrorText(ENOTDIR)};
            return false;
        }
        if (errno != ENOENT || (::mkdir(native(path).constData(), 0777) != 0 && errno != EEXIST)) {
            if (failure)
                *failure = {path, systemErrorText(errno)};
            return false;
        }
    }
    return true;
}
