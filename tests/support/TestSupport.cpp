/*
 * Implements the shared test helpers: a scripted job host, sample data, devices and captures for
 * awkward input and output, a time limit for blocking calls, and whole-file reading and writing.
 * StderrCapture and Watchdog work by lifetime, so the code under test must run while they are in
 * scope.
 */
#include "TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <gtest/gtest.h>

#include <fcntl.h>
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
    // With t0 = 1000 and step = 600, the times are 1000, 1600, 2200. A null f gives zeros. The
    // arrays must have room for n samples.
    for (int k = 0; k < n; ++k) {
        d.time[k] = t0 + step * k;
        d.value[k] = f ? f(k) : 0.0;
    }
}

namespace hostile {

bool makeNullDevice(const QString& path)
{
    // An existing path makes mknod fail, which gives false.
    return ::geteuid() == 0 && ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

ReadErrorDevice::ReadErrorDevice(const QByteArray& text, qint64 failAt)
    : text_(text)
    , failAt_(qBound<qint64>(0, failAt, text.size()))
{
    // Unbuffered, so that QIODevice does not read ahead and meet the error before the caller has
    // asked for those bytes.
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
    // Stops short at failAt_, so the good bytes come first and the error with the next read. With
    // 10 bytes and failAt 4, a read of 8 gives 4, then -1.
    const qint64 n = qMin(maxSize, failAt_ - at);
    std::memcpy(data, text_.constData() + at, size_t(n));
    return n;
}

StderrCapture::StderrCapture()
{
    // Flushed first, or older buffered text would land in the capture.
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
    // Negative when the capture has ended or never began. This lets the destructor call text()
    // again after a test did.
    if (saved_ < 0)
        return text_;
    // Flushed while descriptor 2 is still the file, so that the last output is captured.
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
        // The predicate covers spurious wake-ups and a finish that comes before the wait begins.
        if (!done_.wait_for(lock, std::chrono::seconds(seconds), [this] { return finished_; })) {
            std::fprintf(stderr, "watchdog: %s did not return within %d s\n", what, seconds);
            // Aborts the whole process, as a blocked thread cannot be made to return from here.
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
    // The thread uses the members, so it must end before they are destroyed.
    thread_.join();
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        // Not an ASSERT, which needs a function returning void.
        ADD_FAILURE() << "cannot read " << qPrintable(path);
        return QByteArray();
    }
    return f.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // A failed ASSERT leaves only this function; the caller runs on, and writeFileIn still returns
    // the path.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path);
    ASSERT_EQ(bytes.size(), f.write(bytes)) << qPrintable(path);
}

QString writeFileIn(const QTemporaryDir& dir, const char* name, const QByteArray& bytes)
{
    const QString path = dir.filePath(QString::fromUtf8(name));
    writeFile(path, bytes);
    return path;
}
