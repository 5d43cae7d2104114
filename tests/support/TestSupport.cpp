#include "TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

void ScriptedJobHost::begin()
{
    ++begun;
}

bool ScriptedJobHost::ask(const QString& text)
{
    questions << text;
    if (answers.empty())
        return false;
    const bool a = answers.front();
    answers.erase(answers.begin());
    return a;
}

void ScriptedJobHost::warn(const QString& text)
{
    warnings << text;
}

void ScriptedJobHost::progress(int value)
{
    progressValues.push_back(value);
}

void ScriptedJobHost::detailProgress(int value)
{
    detailValues.push_back(value);
}

void fillDataSet(_chartDataType& d, int n, qint64 t0, qint64 step, double (*f)(int))
{
    d.count = n;
    for (int k = 0; k < n; ++k) {
        d.time[k] = t0 + step * k;
        d.value[k] = f ? f(k) : 0.0;
    }
}

namespace hostile {

bool makeNullDevice(const QString& path)
{
    return ::geteuid() == 0 && ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

ReadErrorDevice::ReadErrorDevice(const QByteArray& text, qint64 failAt)
    : text_(text)
    , failAt_(qBound<qint64>(0, failAt, text.size()))
{
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 ReadErrorDevice::readData(char* data, qint64 maxSize)
{
    const qint64 at = pos();
    if (at >= text_.size())
        return 0; // failing at the end is ending there
    if (at >= failAt_) {
        setErrorString(reason());
        return -1;
    }
    const qint64 n = qMin(maxSize, failAt_ - at);
    std::memcpy(data, text_.constData() + at, size_t(n));
    return n;
}

bool isRoot()
{
    return ::geteuid() == 0;
}

TmpfsMount::TmpfsMount(const QString& dir, const char* options)
    : dir_(QFile::encodeName(dir))
{
    mounted_ = isRoot() && ::mount("tmpfs", dir_.constData(), "tmpfs", 0, options) == 0;
}

TmpfsMount::~TmpfsMount()
{
    if (mounted_)
        ::umount2(dir_.constData(), MNT_DETACH);
}

bool TmpfsMount::remountReadOnly()
{
    return ::mount("tmpfs", dir_.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

bool fillFileSystem(const QString& dir, qint64 room)
{
    const QByteArray path = QFile::encodeName(dir + QStringLiteral("/.filler"));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    static const char block[4096] = {};
    qint64 total = 0;
    bool full = false;
    while (!full && total < (qint64(1) << 30)) {
        const ssize_t n = ::write(fd, block, sizeof block);
        if (n > 0)
            total += n;
        full = n < 0 && errno == ENOSPC;
        if (n < 0 && !full)
            break;
    }
    // The last bytes of a block that fits in part.
    while (full && ::write(fd, block, 1) == 1)
        ++total;
    if (full && room > 0 && ::ftruncate(fd, qMax<qint64>(0, total - room)) != 0)
        full = false;
    ::close(fd);
    return full;
}

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    soft_ = old.rlim_cur;
    hard_ = old.rlim_max;
    const rlimit limit{rlim_t(bytes), old.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    const rlimit old{rlim_t(soft_), rlim_t(hard_)};
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, handler_);
}

StderrCapture::StderrCapture()
{
    std::fflush(stderr);
    char name[] = "/tmp/lx-stderr-XXXXXX";
    file_ = ::mkstemp(name);
    if (file_ < 0)
        return;
    ::unlink(name);
    saved_ = ::dup(2);
    ::dup2(file_, 2);
}

StderrCapture::~StderrCapture()
{
    text();
}

QString StderrCapture::text()
{
    if (saved_ < 0)
        return text_;
    std::fflush(stderr);
    ::dup2(saved_, 2);
    ::close(saved_);
    saved_ = -1;
    QByteArray bytes;
    char buffer[4096];
    ::lseek(file_, 0, SEEK_SET);
    for (ssize_t n; (n = ::read(file_, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, int(n));
    ::close(file_);
    text_ = QString::fromLocal8Bit(bytes);
    return text_;
}

} // namespace hostile

Watchdog::Watchdog(int seconds, const char* what)
    : thread_([this, seconds, what] {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!done_.wait_for(lock, std::chrono::seconds(seconds), [this] { return finished_; })) {
            std::fprintf(stderr, "watchdog: %s did not return within %d s\n", what, seconds);
            std::abort();
        }
    })
{
}

Watchdog::~Watchdog()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        finished_ = true;
    }
    done_.notify_one();
    thread_.join();
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << qPrintable(path);
        return QByteArray();
    }
    return f.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path);
    ASSERT_EQ(bytes.size(), f.write(bytes)) << qPrintable(path);
}

QString writeFileIn(const QTemporaryDir& dir, const char* name, const QByteArray& bytes)
{
    const QString path = dir.filePath(QString::fromUtf8(name));
    writeFile(path, bytes);
    return path;
}
