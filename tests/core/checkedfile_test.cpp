// The checked writer under every way a write can fail, for every kind of file the core writes,
// and the one reader of regular files: a failure leaves the older file byte for byte as it was
// and nothing beside it, names the file and the reason, and no link is ever written through.

#include "TestSupport.h"

#include "model/CheckedFile.h"
#include "model/Preferences.h"
#include "model/ProjectFile.h"
#include "model/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using hostile::isRoot;

// Sorted names, so two listings compare with a plain equality. Hidden brings in dot files such as
// the staged temporaries, and System brings in links whose target is missing, which QDir leaves
// out otherwise.
QStringList listing(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Repeatable filler: the seed is fixed, so every call of the same size returns the same bytes. The
// unsigned arithmetic wraps at 32 bits and the top byte is taken: the first step gives 7 * 1664525
// + 1013904223 = 1025555898, whose top byte is 61.
QByteArray noise(int size)
{
    QByteArray b(size, Qt::Uninitialized);
    quint32 seed = 7;
    for (char& c : b) {
        seed = seed * 1664525u + 1013904223u;
        c = char(seed >> 24);
    }
    return b;
}

// What a writer reports: false, and the file with the reason.
struct Outcome {
    bool ok = false;
    QString text; // the file and the reason, however the writer words them
};

// The kinds of file the core writes, each through its own entry.
struct Target {
    // Shown in the trace of a failing case, and also compared with "settings" in the test to pick
    // the expected wording, so that entry cannot be renamed alone.
    const char* name;
    const char* fileName;
    std::function<Outcome(const QString& path)> write;
};

Outcome writeRaw(const QString& path)
{
    WriteFailure failure;
    const bool ok = writeWholeFile(path, noise(200000), &failure);
    return {ok, failure.path + QLatin1Char('\n') + failure.reason};
}

// A one-set project with 20000 samples. The time settings are read back from the filled buffer, so
// fillDataSet has to run first. Message and detail are joined because the test only asks that the
// file and the reason appear somewhere in the text.
Outcome writeProject(const QString& path)
{
    ModelBuffers model;
    initSettings(model.settings, 1700000000u);
    model.settings.dataCount = 1;
    fillDataSet(*model.data[0], 20000, 1614592800000LL, 600000, [](int k) { return double((k * 7919) % 1000); });
    model.settings.firstTime = model.settings.beginTime = model.data[0]->time[0];
    model.settings.lastTime = model.settings.endTime = model.data[0]->time[19999];
    model.settings.rangeCount = 20000;
    ScriptedJobHost host;
    const JobResult r = saveProjectFile(path, model.ref(), host);
    return {r.ok, r.message + QLatin1Char('\n') + r.detail};
}

Outcome writeSettings(const QString& path)
{
    // Sixteen recent files of 45 characters or more come to over 700 characters, well past the
    // limit of 100 that the size case sets.
    Preferences p;
    for (int i = 0; i < 16; ++i)
        p.recentFiles.append(QStringLiteral("/a/rather/long/path/to/some/project/file%1.gpx").arg(i));
    QString notice;
    const bool ok = writePreferences(path, p, &notice);
    return {ok, notice};
}

// Two files put in place together, as the exporter does with the outputs of one input.
Outcome writePair(const QString& path)
{
    // The extra name begins with the whole of path, so a failure naming either file passes the
    // check that the report contains path. Both objects are destroyed on return, before the caller
    // lists the directory again.
    StagedFile first(path + QStringLiteral(".first"));
    StagedFile second(path);
    const QByteArray bytes = noise(200000);
    WriteFailure failure;
    bool ok = true;
    // The && chain stops at the first step that fails, and later files are then not even opened.
    // That is why the failure is taken from the first file if it failed and from the second
    // otherwise.
    for (StagedFile* f : {&first, &second})
        ok = ok && f->open() && f->write(bytes) && f->finish();
    if (ok)
        ok = commitStagedFiles({&first, &second}, &failure);
    else
        failure = first.failed() ? first.failure() : second.failure();
    return {ok, failure.path + QLatin1Char('\n') + failure.reason};
}

// Each entry is run against each of the five failures below, which makes twenty cases.
const Target kTargets[] = {
    {"file", "out.bin", writeRaw},
    {"project", "data.gpx", writeProject},
    {"settings", "Lumentrax.ini", writeSettings},
    {"two files together", "page.pdf", writePair},
};

enum class Failure { FullDisk, SizeLimit, LinkToFile, LinkToNothing, Directory };

struct FailureCase {
    const char* name;
    Failure kind;
    const char* reason; // what the report says, beside the file
};

const FailureCase kFailures[] = {
    {"full disk", Failure::FullDisk, "No space left on device"},
    {"file size limit", Failure::SizeLimit, "File too large"},
    {"link to a file", Failure::LinkToFile, "Not a regular file"},
    {"link to nothing", Failure::LinkToNothing, "Not a regular file"},
    {"directory", Failure::Directory, "Not a regular file"},
};

// Each pair of writer and failure gets a fresh directory: the obstacle is set up, the directory
// listed, the writer run, and then the result, the report, the listing and the older contents are
// checked.
TEST(CheckedWrite, EveryFailureLeavesTheOlderFileAsItWas)
{
    const QByteArray older = QByteArray("[General]\nthe older file, byte for byte\n").repeated(4);
    bool fullDiskSkipped = false;
    for (const Target& target : kTargets) {
        for (const FailureCase& failure : kFailures) {
            SCOPED_TRACE(std::string(target.name) + ", " + failure.name);
            QTemporaryDir tmp;
            const QString dir = tmp.filePath(QStringLiteral("out"));
            ASSERT_TRUE(QDir().mkpath(dir));
            const QString path = dir + QLatin1Char('/') + QLatin1String(target.fileName);
            // Kept outside the listed directory, so a write through the link would not show in the
            // listing; the checks at the end look at this file directly.
            const QString victim = tmp.filePath(QStringLiteral("victim"));
            // Declared after tmp and so destroyed before it: the mount object goes first, then the
            // temporary directory is removed.
            std::unique_ptr<hostile::TmpfsMount> fs;
            std::unique_ptr<hostile::FileSizeLimit> limit;
            switch (failure.kind) {
            case Failure::FullDisk:
                fs = std::make_unique<hostile::TmpfsMount>(dir, "size=256k");
                if (!fs->mounted()) {
                    // Only noted here, since skipping at once would also drop the cases that need
                    // no mount. The continue belongs to the loop, not the switch, and moves on to
                    // the next failure.
                    fullDiskSkipped = true;
                    continue;
                }
                // The older files must be written before the file system is filled; afterwards
                // there would be no room for them.
                writeFile(path, older);
                writeFile(path + QStringLiteral(".first"), older);
                ASSERT_TRUE(hostile::fillFileSystem(dir));
                break;
            case Failure::SizeLimit:
                writeFile(path, older);
                writeFile(path + QStringLiteral(".first"), older);
                break;
            case Failure::LinkToFile:
                writeFile(victim, older);
                ASSERT_TRUE(QFile::link(victim, path));
                break;
            case Failure::LinkToNothing:
                // The victim is never created in this case, so the link dangles.
                ASSERT_TRUE(QFile::link(victim, path));
                break;
            case Failure::Directory:
                ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside")));
                break;
            }
            // Taken after the obstacle is in place, so links, directories and whatever fills the
            // disk count as belonging there, and only what the writer adds or removes makes a
            // difference.
            const QStringList before = listing(dir);
            Outcome r;
            if (failure.kind == Failure::SizeLimit) {
                // The limit lives only in this block. The older content is 40 bytes repeated four
                // times, 160 in all, so the setup above could not have written it under a limit of
                // 100.
                const hostile::FileSizeLimit small(100);
                r = target.write(path);
            } else {
                r = target.write(path);
            }
            EXPECT_FALSE(r.ok);
            EXPECT_TRUE(r.text.contains(path)) << qPrintable(r.text);
            // The settings say so in a line of their own for standard error.
            const bool settingsLink = QByteArray(target.name) == "settings"
                && (failure.kind == Failure::LinkToFile || failure.kind == Failure::LinkToNothing);
            EXPECT_TRUE(
                r.text.contains(QLatin1String(settingsLink ? "is a link" : failure.reason), Qt::CaseInsensitive))
                << qPrintable(r.text);
            EXPECT_EQ(before, listing(dir)) << "a file was left behind or removed";
            switch (failure.kind) {
            case Failure::FullDisk:
            case Failure::SizeLimit:
                EXPECT_EQ(older, readFile(path));
                // Only the two-file writer touches this name; for the others it is a bystander.
                // Should it vanish, this check is passed over, but the listing comparison above
                // reports it.
                if (QFileInfo::exists(path + QStringLiteral(".first"))) {
                    EXPECT_EQ(older, readFile(path + QStringLiteral(".first")));
                }
                break;
            case Failure::LinkToFile:
                // The link itself must survive too: replacing it with a regular file would leave
                // the victim intact and still be wrong.
                EXPECT_TRUE(QFileInfo(path).isSymLink());
                EXPECT_EQ(older, readFile(victim)) << "written through the link";
                break;
            case Failure::LinkToNothing:
                EXPECT_TRUE(QFileInfo(path).isSymLink());
                EXPECT_FALSE(QFileInfo::exists(victim)) << "the link's target was created";
                break;
            case Failure::Directory:
                EXPECT_TRUE(QFileInfo(path).isDir());
                break;
            }
        }
    }
    if (fullDiskSkipped)
        GTEST_SKIP() << "the full-disk cases need a small tmpfs, which needs root and the right to mount";
}

TEST(CheckedWrite, ReplacesARegularFileKeepingItsPermissions)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("out.txt"));
    writeFile(path, "older");
    // 0640 is neither the 0600 nor the 0644 that new files commonly get, so finding it again shows
    // the bits were carried over from the older file.
    ASSERT_EQ(0, ::chmod(QFile::encodeName(path).constData(), 0640));
    WriteFailure failure;
    ASSERT_TRUE(writeWholeFile(path, "newer", &failure)) << qPrintable(failure.reason);
    EXPECT_EQ(QByteArray("newer"), readFile(path));
    struct stat st { };
    ASSERT_EQ(0, ::stat(QFile::encodeName(path).constData(), &st));
    // The mask drops the file type bits: a regular file with these permissions has st_mode
    // 0100640.
    EXPECT_EQ(0640u, st.st_mode & 07777);
    // The file is still 0640 at this point, so ending at 0600 shows that OwnerOnly overrides the
    // older file's permissions.
    ASSERT_TRUE(writeWholeFile(path, "owner only", &failure, StagedFile::Access::OwnerOnly));
    ASSERT_EQ(0, ::stat(QFile::encodeName(path).constData(), &st));
    EXPECT_EQ(0600u, st.st_mode & 07777);
    EXPECT_EQ(QStringList{QStringLiteral("out.txt")}, listing(tmp.path()));
}

// Files staged together, the last of which cannot be put in place once the others are: the
// others get their older files back (or go again where there were none).
TEST(CheckedWrite, ALastFileThatCannotBePutInPlaceTakesBackTheOthers)
{
    struct Case {
        const char* name;
        bool olderFiles;
        // Runs after all files are staged and before the commit. An ASSERT that fails inside
        // returns from the lambda only; the test itself goes on.
        std::function<void(const QString& target, const QString& dir)> spoil;
    };
    const Case cases[] = {
        {"a directory took the last name", true,
            [](const QString& target, const QString&) {
                ASSERT_TRUE(QFile::remove(target));
                ASSERT_TRUE(QDir().mkpath(target + QStringLiteral("/inside")));
            }},
        {"a link took the last name", false,
            [](const QString& target, const QString& dir) {
                ASSERT_TRUE(QFile::link(dir + QStringLiteral("/elsewhere"), target));
            }},
        {"the rename itself fails", true,
            [](const QString&, const QString& dir) {
                // The last file's temporary file is gone, so its rename cannot succeed.
                const QStringList names = QDir(dir).entryList({QStringLiteral(".c.svg.*")}, QDir::Files | QDir::Hidden);
                // Depends on the temporary file being a hidden neighbour named after its target,
                // with a dot before and after. Exactly one match makes sure the right file is
                // removed.
                ASSERT_EQ(1, names.size());
                ASSERT_TRUE(QFile::remove(dir + QLatin1Char('/') + names.first()));
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir tmp;
        const QString dir = tmp.path();
        const QStringList names = {QStringLiteral("a.pdf"), QStringLiteral("b.png"), QStringLiteral("c.svg")};
        std::vector<std::unique_ptr<StagedFile>> files;
        // Plain pointers in commit order, with c.svg last. They stay valid while the owning vector
        // grows, because the StagedFile objects themselves do not move.
        std::vector<StagedFile*> all;
        for (const QString& name : names) {
            if (c.olderFiles)
                writeFile(dir + QLatin1Char('/') + name, "older " + name.toLatin1());
            files.push_back(std::make_unique<StagedFile>(dir + QLatin1Char('/') + name));
            // Every file is staged completely before anything is spoiled, so the failure can only
            // come from the commit.
            ASSERT_TRUE(files.back()->open() && files.back()->write("newer") && files.back()->finish());
            all.push_back(files.back().get());
        }
        struct stat olderA { };
        if (c.olderFiles) {
            ASSERT_EQ(0, ::stat(QFile::encodeName(dir + QStringLiteral("/a.pdf")).constData(), &olderA));
        }
        c.spoil(dir + QStringLiteral("/c.svg"), dir);
        // Still holds the hidden temporary files, which are filtered out further down.
        const QStringList before = listing(dir);

        WriteFailure failure;
        EXPECT_FALSE(commitStagedFiles(all, &failure));
        // The report must name the file that could not be placed, not one of those taken back. The
        // reason differs between the cases, so it only has to be non-empty.
        EXPECT_EQ(dir + QStringLiteral("/c.svg"), failure.path);
        EXPECT_FALSE(failure.reason.isEmpty());
        for (const QString& name : names.mid(0, 2)) {
            const QString path = dir + QLatin1Char('/') + name;
            if (c.olderFiles) {
                EXPECT_EQ("older " + name.toLatin1(), readFile(path)) << qPrintable(name);
            } else {
                EXPECT_FALSE(QFileInfo::exists(path)) << qPrintable(name);
            }
        }
        if (c.olderFiles) {
            // The very file that was there, not a copy of it.
            struct stat a { };
            ASSERT_EQ(0, ::stat(QFile::encodeName(dir + QStringLiteral("/a.pdf")).constData(), &a));
            EXPECT_EQ(olderA.st_ino, a.st_ino);
        }
        files.clear(); // what was not put in place goes with them
        // What should remain is the earlier listing without dot files: a.pdf, b.png and c.svg
        // where older files existed, and only the link c.svg in the case without them.
        QStringList visible;
        for (const QString& name : before) {
            if (!name.startsWith(QLatin1Char('.')))
                visible.append(name);
        }
        EXPECT_EQ(visible, listing(dir)) << "a temporary file was left behind";
    }
}

TEST(CheckedWrite, DirectoriesThatCannotBeMadeNameTheRealReason)
{
    QTemporaryDir tmp;
    writeFile(tmp.filePath(QStringLiteral("plain")), "a file where a directory should be");
    WriteFailure failure;
    EXPECT_FALSE(makeDirectories(tmp.filePath(QStringLiteral("plain/sub/dir")), &failure));
    // The failure names the component that is in the way, not the full path that was asked for.
    EXPECT_EQ(tmp.filePath(QStringLiteral("plain")), failure.path);
    EXPECT_EQ(QStringLiteral("Not a directory"), failure.reason);

    const QString ro = tmp.filePath(QStringLiteral("ro"));
    ASSERT_TRUE(QDir().mkpath(ro));
    std::unique_ptr<hostile::TmpfsMount> fs;
    QString reason = QStringLiteral("Permission denied");
    if (isRoot()) {
        // Permission bits do not stop root; a read-only file system does.
        fs = std::make_unique<hostile::TmpfsMount>(ro, "size=64k");
        if (!fs->mounted() || !fs->remountReadOnly())
            GTEST_SKIP() << "running as root without the right to mount a tmpfs; read-only case skipped";
        reason = QStringLiteral("Read-only file system");
    } else {
        ASSERT_EQ(0, ::chmod(QFile::encodeName(ro).constData(), 0555));
    }
    EXPECT_FALSE(makeDirectories(ro + QStringLiteral("/new/deeper"), &failure));
    // The first directory that could not be made is named, not the deeper one below it.
    EXPECT_EQ(ro + QStringLiteral("/new"), failure.path);
    EXPECT_EQ(reason, failure.reason);
    EXPECT_TRUE(makeDirectories(tmp.filePath(QStringLiteral("fine/and/deep")), &failure));
    EXPECT_TRUE(QFileInfo(tmp.filePath(QStringLiteral("fine/and/deep"))).isDir());
}

TEST(RegularFileRead, OnlyRegularFilesWithinTheLimit)
{
    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("file"));
    writeFile(file, "0123456789");
    const QString fifo = tmp.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(0, ::mkfifo(QFile::encodeName(fifo).constData(), 0600));
    const QString link = tmp.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(file, link));
    struct Case {
        const char* name;
        QString path;
        Links links;
        qint64 limit;
        bool opens;
        // Compared only when the file opens; in the other rows the error field decides.
        ReadStatus status;
        int error; // when it does not open
    };
    // The file holds 10 bytes, so the limit is inclusive: 10 reads it whole and 9 is already too
    // large. A refused link gives ELOOP, while a FIFO or directory gives EINVAL.
    const Case cases[] = {
        {"regular file", file, Links::Refuse, 10, true, ReadStatus::Ok, 0},
        {"one byte over the limit", file, Links::Refuse, 9, true, ReadStatus::TooLarge, 0},
        {"link followed", link, Links::Follow, 10, true, ReadStatus::Ok, 0},
        {"link refused", link, Links::Refuse, 10, false, ReadStatus::Failed, ELOOP},
        {"fifo", fifo, Links::Follow, 10, false, ReadStatus::Failed, EINVAL},
        {"directory", tmp.path(), Links::Follow, 10, false, ReadStatus::Failed, EINVAL},
        {"missing", tmp.filePath(QStringLiteral("gone")), Links::Follow, 10, false, ReadStatus::Failed, ENOENT},
    };
    // Opening a FIFO for reading normally blocks until someone opens it for writing, and nobody
    // does here, so without a guard a reader that waits would hang the whole run.
    const Watchdog guard(60, "opening a FIFO in place of a file");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegularFd in(c.path, c.links);
        ASSERT_EQ(c.opens, in.isOpen());
        if (!c.opens) {
            EXPECT_EQ(c.error, in.error());
            continue;
        }
        QByteArray bytes;
        EXPECT_EQ(c.status, readBounded(in.fd(), c.limit, &bytes));
        // Content over the limit must yield nothing at all, not the first 9 bytes.
        EXPECT_EQ(c.status == ReadStatus::Ok ? QByteArray("0123456789") : QByteArray(), bytes);
    }
}

} // namespace

// The reasons are in the program's language, not the system's: this test runs under a German
// system locale too, where the system's own texts are German. An error the catalogue does not
// hold gets the system's English text.
TEST(CheckedWrite, ReasonsFollowTheProgramsLanguage)
{
    EXPECT_EQ(systemErrorText(ENOSPC), QStringLiteral("No space left on device"));
    EXPECT_EQ(systemErrorText(EACCES), QStringLiteral("Permission denied"));
    EXPECT_EQ(systemErrorText(EOWNERDEAD), QStringLiteral("Owner died"));
}
