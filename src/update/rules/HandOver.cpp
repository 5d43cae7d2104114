#include "HandOver.h"

#include "UpdateRules.h"
#include "UpdaterSignature.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

quint32 appVal = 0;

QString lxUpdaterPath(const QString& settingsDir)
{
    return settingsDir + QStringLiteral("/LumentraxUpdate.exe");
}

namespace {
void closeRetaining(int fd)
{
    const int saved = errno;
    ::close(fd);
    errno = saved;
}

enum class ReadResult { Ok, TooLarge, Failed };

// Reads the whole regular file at fd, at most limit bytes.
ReadResult readAll(int fd, qint64 limit, QByteArray* out)
{
    struct stat st { };
    if (::fstat(fd, &st) != 0)
        return ReadResult::Failed;
    if (st.st_size > limit)
        return ReadResult::TooLarge;
    out->resize(int(st.st_size));
    qint64 have = 0;
    for (;;) {
        if (have == out->size()) {
            // The file may have grown since fstat; one more byte tells.
            if (have > limit)
                return ReadResult::TooLarge;
            out->resize(int(qMin<qint64>(have + 65536, limit + 1)));
        }
        const ssize_t n = ::read(fd, out->data() + have, size_t(out->size() - have));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return ReadResult::Failed;
        if (n == 0)
            break;
        have += n;
    }
    out->resize(int(have));
    return have <= limit ? ReadResult::Ok : ReadResult::TooLarge;
}
} // namespace

bool lxExecDetached(int fd, const QString& path)
{
    // Everything the children need is prepared here: between fork and exec only
    // async-signal-safe calls are made.
    const QByteArray arg0 = QFile::encodeName(path);
    char* const argv[] = {const_cast<char*>(arg0.constData()), nullptr};
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return false;

    const pid_t child = ::fork();
    if (child < 0) {
        closeRetaining(report[0]);
        closeRetaining(report[1]);
        return false;
    }
    if (child == 0) {
        ::close(report[0]);
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild != 0) {
            if (grandchild < 0) {
                const int e = errno;
                (void)!::write(report[1], &e, sizeof e);
            }
            ::_exit(0);
        }
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::signal(SIGPIPE, SIG_DFL);
        ::fexecve(fd, argv, environ);
        const int e = errno;
        (void)!::write(report[1], &e, sizeof e);
        ::_exit(127);
    }

    ::close(report[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    // The pipe closes without a word once the program runs; a failed exec writes its errno.
    int error = 0;
    ssize_t n;
    do {
        n = ::read(report[0], &error, sizeof error);
    } while (n < 0 && errno == EINTR);
    ::close(report[0]);
    return n == 0;
}

UpdaterStart lxStartVerifiedUpdater(
    const QString& path, const QString& key, const QString& currentVersion, const UpdaterStarter& start)
{
    // No link is followed and nothing but a regular file is read (a pipe would block here).
    const int fd
        = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return UpdaterStart::Unreadable;
    struct stat st { };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return UpdaterStart::NotRegular;
    }
    QByteArray bytes;
    const ReadResult read = readAll(fd, DownloadLimits().maxBytes, &bytes);
    if (read != ReadResult::Ok) {
        ::close(fd);
        return read == ReadResult::TooLarge ? UpdaterStart::TooLarge : UpdaterStart::Unreadable;
    }
    if (verifyUpdater(bytes, key, currentVersion).check != UpdaterCheck::Authentic) {
        ::close(fd);
        return UpdaterStart::NotAuthentic;
    }
    // The run bit only now, on the very file that was read and checked.
    const bool started = ::fchmod(fd, S_IRWXU) == 0 && start(fd, path);
    ::close(fd);
    return started ? UpdaterStart::Started : UpdaterStart::StartFailed;
}

bool lxHandOver(const QString& settingsDir, const QString& key)
{
    if (appVal != APPVAL_START_UPDATER)
        return false;
    return lxStartVerifiedUpdater(lxUpdaterPath(settingsDir), key, lxProgramVersion()) == UpdaterStart::Started;
}
