// A failed save must never cost the user the previous version: after every failure below the
// project file and its ".bak" are byte for byte what they were, no temporary file is left
// beside them, and the save reports "Error while writing file!" with result false.

#include "TestSupport.h"

#include "model/ProjectFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString kWriteError = QStringLiteral("Error while writing file!");

// Every entry of a directory, hidden ones included, so a left-over temporary file shows.
QStringList listing(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A project whose file does not compress to almost nothing: one data set of noisy samples.
struct NoisyProject {
    ModelBuffers model;
    explicit NoisyProject(int samples)
    {
        initSettings(model.settings, 1700000000u);
        model.settings.dataCount = 1;
        _chartDataType& d = *model.data[0];
        quint32 x = 12345u;
        d.count = samples;
        for (int k = 0; k < samples; ++k) {
            x = x * 1664525u + 1013904223u;
            d.time[k] = 1614592800000LL + 600000LL * k;
            d.value[k] = double(x) / 65536.0;
        }
        model.settings.firstTime = model.settings.beginTime = d.time[0];
        model.settings.lastTime = model.settings.endTime = d.time[samples - 1];
        model.settings.rangeCount = samples;
    }
    ModelRef ref() { return model.ref(); }
};

// The files a failed save must leave alone.
struct Previous {
    QString dir;
    QString gpx;
    QString bak;
    QByteArray gpxBytes = QByteArray("previous version of the project ").repeated(40);
    QByteArray bakBytes = QByteArray("the version before that ").repeated(40);
    QStringList entries;

    explicit Previous(const QString& d)
        : dir(d)
        , gpx(d + QStringLiteral("/data.gpx"))
        , bak(d + QStringLiteral("/data.bak"))
    {
    }
    void write()
    {
        writeFile(gpx, gpxBytes);
        writeFile(bak, bakBytes);
        entries = listing(dir);
    }
    void expectUntouched() const
    {
        EXPECT_EQ(gpxBytes, readFile(gpx)) << "the previous project file changed";
        EXPECT_EQ(bakBytes, readFile(bak)) << "the backup changed";
        EXPECT_EQ(entries, listing(dir)) << "a file was left behind or removed";
    }
};

void expectWriteError(const JobResult& r)
{
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(kWriteError, r.message);
}

bool isRoot()
{
    return ::geteuid() == 0;
}

// A small tmpfs on a directory of the test, unmounted again when the test ends. Only root
// can mount; where even root may not (a restricted container), mounted() stays false.
class TmpfsMount {
public:
    TmpfsMount(const QString& dir, const char* options)
        : dir_(QFile::encodeName(dir))
    {
        mounted_ = isRoot() && ::mount("tmpfs", dir_.constData(), "tmpfs", 0, options) == 0;
    }
    ~TmpfsMount()
    {
        if (mounted_)
            ::umount2(dir_.constData(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    bool remountReadOnly() { return ::mount("tmpfs", dir_.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0; }

private:
    QByteArray dir_;
    bool mounted_ = false;
};

enum ChildOutcome { ChildRefused = 0, ChildClaimedSuccess = 1, ChildWrongMessage = 2, ChildHung = 3 };

// Runs one save in a child process, so that process limits and a save that blocks (a FIFO
// opened for writing waits for a reader) cannot take the test with them.
ChildOutcome saveInChild(const QString& path, NoisyProject& project, rlim_t fileSizeLimit)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(20);
        if (fileSizeLimit != RLIM_INFINITY) {
            // Without this the kernel ends the process instead of failing the write.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        ScriptedJobHost host;
        const JobResult r = saveProjectFile(path, project.ref(), host);
        ::_exit(r.ok ? ChildClaimedSuccess : r.message == kWriteError ? ChildRefused : ChildWrongMessage);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status))
        return ChildOutcome(WEXITSTATUS(status));
    return ChildHung;
}

class SaveSafety : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    NoisyProject project{20000};
    ScriptedJobHost host;

    void SetUp() override { ASSERT_TRUE(tmp.isValid()); }
};

TEST_F(SaveSafety, SuccessfulSaveKeepsThePreviousFileAsBackup)
{
    // The control for every failure below: the same set-up with room to write.
    Previous prev(tmp.path());
    prev.write();
    const JobResult r = saveProjectFile(prev.gpx, project.ref(), host);
    ASSERT_TRUE(r.ok) << qPrintable(r.message);
    EXPECT_EQ(prev.gpxBytes, readFile(prev.bak));
    EXPECT_EQ(prev.entries, listing(prev.dir)) << "no temporary file may remain";

    ModelBuffers back;
    ASSERT_TRUE(loadProjectFile(prev.gpx, back.ref(), host).ok);
    EXPECT_EQ(20000, back.data[0]->count);
    EXPECT_EQ(0, std::memcmp(project.model.data[0]->value, back.data[0]->value, 20000 * sizeof(double)));
}

TEST_F(SaveSafety, ReadOnlyDirectoryOrFileSystem)
{
    const QString dir = tmp.path() + QStringLiteral("/ro");
    ASSERT_TRUE(QDir().mkpath(dir));
    Previous prev(dir);
    if (isRoot()) {
        // Permission bits do not stop root; a read-only file system does.
        TmpfsMount fs(dir, "size=1m");
        if (!fs.mounted())
            GTEST_SKIP() << "running as root without the right to mount a tmpfs; read-only case skipped";
        prev.write();
        ASSERT_TRUE(fs.remountReadOnly());
        expectWriteError(saveProjectFile(prev.gpx, project.ref(), host));
        prev.expectUntouched();
        return;
    }
    prev.write();
    ASSERT_EQ(0, ::chmod(QFile::encodeName(dir).constData(), 0555));
    expectWriteError(saveProjectFile(prev.gpx, project.ref(), host));
    prev.expectUntouched();
    ::chmod(QFile::encodeName(dir).constData(), 0755);
}

TEST_F(SaveSafety, DirectoryWhereTheFileShouldBe)
{
    Previous prev(tmp.path());
    writeFile(prev.bak, prev.bakBytes);
    ASSERT_TRUE(QDir().mkpath(prev.gpx));
    writeFile(prev.gpx + QStringLiteral("/inside"), "kept");
    prev.entries = listing(prev.dir);

    expectWriteError(saveProjectFile(prev.gpx, project.ref(), host));
    EXPECT_TRUE(QFileInfo(prev.gpx).isDir());
    EXPECT_EQ(QStringList{QStringLiteral("inside")}, listing(prev.gpx));
    EXPECT_EQ(prev.bakBytes, readFile(prev.bak));
    EXPECT_EQ(prev.entries, listing(prev.dir));
}

TEST_F(SaveSafety, FifoWhereTheFileShouldBe)
{
    // Writing into a pipe would hand the project to whatever reads it and block until then;
    // the save refuses it instead and leaves the pipe in place.
    Previous prev(tmp.path());
    writeFile(prev.bak, prev.bakBytes);
    ASSERT_EQ(0, ::mkfifo(QFile::encodeName(prev.gpx).constData(), 0644));
    prev.entries = listing(prev.dir);

    EXPECT_EQ(ChildRefused, saveInChild(prev.gpx, project, RLIM_INFINITY));
    struct stat st { };
    ASSERT_EQ(0, ::lstat(QFile::encodeName(prev.gpx).constData(), &st));
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(prev.bakBytes, readFile(prev.bak));
    EXPECT_EQ(prev.entries, listing(prev.dir));
}

TEST_F(SaveSafety, FileSizeLimit)
{
    Previous prev(tmp.path());
    prev.write();
    // The noisy project needs far more than 8 KiB; the limit makes the write itself fail.
    EXPECT_EQ(ChildRefused, saveInChild(prev.gpx, project, 8192));
    prev.expectUntouched();
}

TEST_F(SaveSafety, DiskFull)
{
    if (!isRoot())
        GTEST_SKIP() << "the disk-full case mounts a 64 KiB tmpfs, which needs root; skipped";
    const QString dir = tmp.path() + QStringLiteral("/full");
    ASSERT_TRUE(QDir().mkpath(dir));
    TmpfsMount fs(dir, "size=64k");
    if (!fs.mounted())
        GTEST_SKIP() << "running as root without the right to mount a tmpfs; disk-full case skipped";
    Previous prev(dir);
    prev.write();
    expectWriteError(saveProjectFile(prev.gpx, project.ref(), host));
    prev.expectUntouched();
}

TEST_F(SaveSafety, SymlinkedProjectIsWrittenThroughToItsTarget)
{
    const QString realDir = tmp.path() + QStringLiteral("/real");
    const QString linkDir = tmp.path() + QStringLiteral("/link");
    ASSERT_TRUE(QDir().mkpath(realDir));
    ASSERT_TRUE(QDir().mkpath(linkDir));
    const QString target = realDir + QStringLiteral("/target.gpx");
    const QString link = linkDir + QStringLiteral("/data.gpx");
    const QByteArray previous("previous content behind the link");
    writeFile(target, previous);
    ASSERT_EQ(0, ::symlink("../real/target.gpx", QFile::encodeName(link).constData()));

    const JobResult r = saveProjectFile(link, project.ref(), host);
    ASSERT_TRUE(r.ok) << qPrintable(r.message);
    const QFileInfo info(link);
    EXPECT_TRUE(info.isSymLink()) << "the link was replaced by a file";
    EXPECT_EQ(QFileInfo(target).absoluteFilePath(), info.symLinkTarget());
    EXPECT_EQ(previous, readFile(linkDir + QStringLiteral("/data.bak")));
    EXPECT_EQ(QStringList{QStringLiteral("target.gpx")}, listing(realDir));
    EXPECT_EQ((QStringList{QStringLiteral("data.bak"), QStringLiteral("data.gpx")}), listing(linkDir));

    ModelBuffers back;
    ASSERT_TRUE(loadProjectFile(link, back.ref(), host).ok);
    EXPECT_EQ(20000, back.data[0]->count);
}

} // namespace
