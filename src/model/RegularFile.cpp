/*
 * Opens a path as a descriptor, accepts it only when fstat reports a regular file, and reads it
 * into memory up to a limit. RegularFd owns the descriptor until release() hands it on;
 * openRegularFile uses that to pass it to a QFile, while readBounded works on a plain descriptor
 * and leaves it open.
 */
#include "RegularFile.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

RegularFd::RegularFd(const QString& path, Links links)
{
    if (path.isEmpty()) {
        error_ = ENOENT;
        return;
    }
    // O_NOCTTY keeps a terminal found at this path from becoming the controlling one before the
    // type check below turns it away.
    const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW : 0);
    const int fd = ::open(QFile::encodeName(path).constData(), flags);
    if (fd < 0) {
        error_ = errno;
        return;
    }
    struct stat st { };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error_ = EINVAL;
        return;
    }
    // A regular file reads the same either way; the flag goes so that nothing later sees a
    // descriptor that claims not to wait.
    const int status = ::fcntl(fd, F_GETFL);
    if (status != -1)
        ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    fd_ = fd;
}

RegularFd::~RegularFd()
{
    if (fd_ >= 0)
        ::close(fd_);
}

int RegularFd::release()
{
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

ReadStatus readBounded(int fd, qint64 limit, QByteArray* out, int* error)
{
    out->clear();
    // A QByteArray holds less than 2 GiB.
    limit = qBound<qint64>(0, limit, (qint64(1) << 31) - 2);
    struct stat st { };
    if (::fstat(fd, &st) == 0 && st.st_size > limit)
        return ReadStatus::TooLarge;
    QByteArray bytes;
    qint64 have = 0;
    for (;;) {
        if (have == bytes.size()) {
            // Up to one byte beyond the limit: that byte tells a file that grew.
            if (have > limit)
                return ReadStatus::TooLarge;
            // The spare byte lets a file of known size end without growing the buffer: 100 bytes
            // get a buffer of 101, and the next read returns 0. A reported size of 0 grows in 64
            // KiB steps instead.
            const qint64 want = have == 0 && st.st_size > 0 ? st.st_size + 1 : have + 65536;
            bytes.resize(int(qMin<qint64>(want, limit + 1)));
        }
        const ssize_t n = ::read(fd, bytes.data() + have, size_t(bytes.size() - have));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            if (error)
                *error = errno;
            return ReadStatus::Failed;
        }
        if (n == 0)
            break;
        have += n;
    }
    if (have > limit)
        return ReadStatus::TooLarge;
    bytes.resize(int(have));
    *out = bytes;
    return ReadStatus::Ok;
}

bool openRegularFile(QFile& file, const QString& path)
{
    if (file.isOpen())
        file.close();
    file.setFileName(path);
    RegularFd in(path, Links::Follow);
    if (!in.isOpen()) {
        errno = in.error();
        return false;
    }
    if (!file.open(in.fd(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        errno = EIO;
        return false;
    }
    // Only after a successful open does the QFile own the descriptor; without this both would
    // close it.
    in.release();
    return true;
}
