#include "HandOver.h"

#include "UpdateRules.h"
#include "UpdaterSignature.h"
#include "model/RegularFile.h"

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
    RegularFd in(path, Links::Refuse);
    if (!in.isOpen())
        return in.error() == EINVAL ? UpdaterStart::NotRegular : UpdaterStart::Unreadable;
    const int fd = in.release();
    QByteArray bytes;
    const ReadStatus read = readBounded(fd, DownloadLimits().maxBytes, &bytes);
    if (read != ReadStatus::Ok) {
        ::close(fd);
        return read == ReadStatus::TooLarge ? UpdaterStart::TooLarge : UpdaterStart::Unreadable;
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
