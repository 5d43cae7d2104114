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
    EXPECT_FALSE(r.detail.isEmpty()) << "the reason is missing";
}

QByteArray noise(int size, quint32 seed)
{
    QByteArray b(size, Qt::Uninitialized);
    for (char& c : b) {
        seed = seed * 1664525u + 1013904223u;
        c = char(seed >> 24);
    }
    return b;
}

using hostile::isRoot;
using hostile::TmpfsMount;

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
    const JobResult r = saveProjectFile(prev.gpx, project.ref(), host);
    expectWriteError(r);
    EXPECT_EQ(prev.gpx + QStringLiteral("\nNo space left on device"), r.detail);
    prev.expectUntouched();
}

TEST_F(SaveSafety, BackupNeedsNoRoomOnTheDisk)
{
    // Room for the new file beside the previous one and its backup, but not for a copy of the
    // previous file: the backup must still hold the previous version afterwards.
    if (!isRoot())
        GTEST_SKIP() << "the case mounts a small tmpfs, which needs root; skipped";
    const QString probe = tmp.filePath(QStringLiteral("probe.gpx"));
    ASSERT_TRUE(saveProjectFile(probe, project.ref(), host).ok);
    const qint64 pages = (QFileInfo(probe).size() + 4095) / 4096 * 4096;
    const QString dir = tmp.path() + QStringLiteral("/one-file");
    ASSERT_TRUE(QDir().mkpath(dir));
    Previous prev(dir);
    prev.gpxBytes = noise(256 * 1024, 1);
    prev.bakBytes = noise(64 * 1024, 2);
    const QByteArray size
        = "size=" + QByteArray::number(pages + prev.gpxBytes.size() + prev.bakBytes.size() + 32 * 1024);
    TmpfsMount fs(dir, size.constData());
    if (!fs.mounted())
        GTEST_SKIP() << "running as root without the right to mount a tmpfs; case skipped";
    prev.write();

    const JobResult r = saveProjectFile(prev.gpx, project.ref(), host);
    ASSERT_TRUE(r.ok) << qPrintable(r.message) << " " << qPrintable(r.detail);
    EXPECT_EQ(prev.gpxBytes, readFile(prev.bak)) << "the previous version exists nowhere";
    EXPECT_EQ(readFile(probe), readFile(prev.gpx));
    EXPECT_EQ(prev.entries, listing(dir)) << "no temporary file may remain";
}

TEST_F(SaveSafety, BackupThatIsAlreadyASecondNameOfTheFile)
{
    // As after a save whose final rename failed: the backup and the file are one file.
    Previous prev(tmp.path());
    writeFile(prev.gpx, prev.gpxBytes);
    ASSERT_EQ(0, ::link(QFile::encodeName(prev.gpx).constData(), QFile::encodeName(prev.bak).constData()));
    const QStringList entries = listing(prev.dir);
    ASSERT_TRUE(saveProjectFile(prev.gpx, project.ref(), host).ok);
    EXPECT_EQ(prev.gpxBytes, readFile(prev.bak));
    EXPECT_EQ(entries, listing(prev.dir)) << "no temporary name may remain";
}

TEST_F(SaveSafety, WithoutABackupThePreviousFileIsNotReplaced)
{
    // The backup name taken by a directory, and a backup whose directory does not exist (a
    // ".gpx" in a directory name becomes ".bak" there too).
    struct Case {
        const char* name;
        QString gpx;
        QString bak;
    };
    const Case cases[] = {
        {"directory at the backup name", tmp.filePath(QStringLiteral("a/data.gpx")),
            tmp.filePath(QStringLiteral("a/data.bak"))},
        {"no backup directory", tmp.filePath(QStringLiteral("b.gpx/data.gpx")),
            tmp.filePath(QStringLiteral("b.bak/data.bak"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(c.gpx).path()));
        const QByteArray previous("previous version of the project");
        writeFile(c.gpx, previous);
        if (c.bak.startsWith(QFileInfo(c.gpx).path())) {
            ASSERT_TRUE(QDir().mkpath(c.bak + QStringLiteral("/inside")));
        }
        const QStringList entries = listing(QFileInfo(c.gpx).path());

        const JobResult r = saveProjectFile(c.gpx, project.ref(), host);
        expectWriteError(r);
        EXPECT_TRUE(r.detail.startsWith(c.bak + QLatin1Char('\n'))) << qPrintable(r.detail);
        EXPECT_EQ(previous, readFile(c.gpx));
        EXPECT_EQ(entries, listing(QFileInfo(c.gpx).path())) << "a file was left behind or removed";
    }
    EXPECT_EQ(QStringList{QStringLiteral("inside")}, listing(cases[0].bak));
}

TEST_F(SaveSafety, BackupOnAnotherFileSystemIsACopy)
{
    // A ".gpx" in a directory name becomes ".bak" there too: the backup's directory is a tmpfs,
    // where no hard link to the project can be made.
    if (!isRoot())
        GTEST_SKIP() << "the case mounts a tmpfs, which needs root; skipped";
    const QString projectDir = tmp.filePath(QStringLiteral("site.gpx"));
    const QString backupDir = tmp.filePath(QStringLiteral("site.bak"));
    ASSERT_TRUE(QDir().mkpath(projectDir));
    ASSERT_TRUE(QDir().mkpath(backupDir));
    TmpfsMount fs(backupDir, "size=4m");
    if (!fs.mounted())
        GTEST_SKIP() << "running as root without the right to mount a tmpfs; case skipped";
    const QString gpx = projectDir + QStringLiteral("/data.gpx");
    const QString bak = backupDir + QStringLiteral("/data.bak");
    const QByteArray previous = noise(100000, 3);
    writeFile(gpx, previous);
    ASSERT_EQ(0, ::chmod(QFile::encodeName(gpx).constData(), 0640));

    const JobResult r = saveProjectFile(gpx, project.ref(), host);
    ASSERT_TRUE(r.ok) << qPrintable(r.detail);
    EXPECT_EQ(previous, readFile(bak));
    EXPECT_EQ(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser
            | QFileDevice::ReadGroup,
        QFile::permissions(bak));
    EXPECT_EQ(QStringList{QStringLiteral("data.bak")}, listing(backupDir));
    EXPECT_EQ(QStringList{QStringLiteral("data.gpx")}, listing(projectDir));
}

TEST_F(SaveSafety, LinksAreRefusedNeverWrittenThrough)
{
    // A link at the project's name, to a file or to nothing, and a link at the backup's name:
    // the save fails and nothing behind or at the links changes.
    struct Case {
        const char* name;
        const char* linkName; // in tmp
        bool dangling;
    };
    const Case cases[] = {
        {"project is a link to a file", "data.gpx", false},
        {"project is a link to nothing", "data.gpx", true},
        {"backup is a link to a file", "data.bak", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString victim = dir.filePath(QStringLiteral("victim"));
        const QByteArray victimBytes("someone else's file");
        if (!c.dangling)
            writeFile(victim, victimBytes);
        const QString gpx = dir.filePath(QStringLiteral("data.gpx"));
        const QString link = dir.filePath(QString::fromLatin1(c.linkName));
        if (link != gpx)
            writeFile(gpx, "previous project");
        ASSERT_EQ(0, ::symlink("victim", QFile::encodeName(link).constData()));
        const QStringList entries = listing(dir.path());

        const JobResult r = saveProjectFile(gpx, project.ref(), host);
        expectWriteError(r);
        EXPECT_EQ(link + QStringLiteral("\nNot a regular file"), r.detail);
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(QStringLiteral("victim"), QFile::symLinkTarget(link).section(QLatin1Char('/'), -1));
        if (c.dangling) {
            EXPECT_FALSE(QFileInfo::exists(victim)) << "the link's target was created";
        } else {
            EXPECT_EQ(victimBytes, readFile(victim)) << "written through the link";
        }
        if (link != gpx) {
            EXPECT_EQ(QByteArray("previous project"), readFile(gpx));
        }
        EXPECT_EQ(entries, listing(dir.path())) << "a file was left behind or removed";
    }
}

} // namespace
