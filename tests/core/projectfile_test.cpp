/*
 * Checks saving and opening of project files, using real files, in-memory devices and hand-built
 * bytes. A file holds a big-endian length and the magic text, then a second length and a
 * compressed block; the first four bytes of that block give the inflated size, and the payload
 * inside is a row of length-prefixed records. makeSmallProject fills a model, the save and load
 * calls work on it through ref(), and sameModel compares the outcome byte for byte. Many checks
 * use fixed offsets into this layout, so a changed record size has to be carried through the
 * numbers here.
 */
#include "model/ProjectFile.h"

#include "TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zlib.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <random>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// The message tells how far an operation got. kReadError stands for a path that cannot be read as
// a regular file, kNoProject for a magic that is missing, cut or different, and kBroken for
// anything wrong after an accepted magic. Failed saves give kWriteError.
const QString kWriteError = QStringLiteral("Error while writing file!");
const QString kReadError = QStringLiteral("Error reading file!");
const QString kNoProject = QStringLiteral("File is no Lumentrax project!");
const QString kBroken = QStringLiteral("Error in Lumentrax project!");

constexpr qint64 kBegin = 1700000000000LL;
constexpr qint64 kStep = 600000; // 10 minutes

// Runs from 20.0 to 24.9 and repeats every 50 samples.
double ramp(int k)
{
    return 20.0 + 0.1 * (k % 50);
}

// Three data sets of 100 samples, a state log and parameters; the stored view and range
// count already match what an open recomputes, so whole records can be compared.
void makeSmallProject(ModelBuffers& m, quint32 changed = 1400000000u)
{
    initSettings(m.settings, changed);
    m.settings.dataCount = 3;
    for (int i = 0; i < 3; ++i) {
        fillDataSet(*m.data[i], 100, kBegin, kStep, ramp);
        g_qString2Buffer(m.settings.name[i], QStringLiteral("Set %1").arg(i), NAME_SIZE);
        g_qString2Buffer(m.settings.unit[i], QStringLiteral("\u00b0C"), UNIT_SIZE);
    }
    // A gap inside the counted samples, so the round trip also shows that the missing marker
    // survives.
    m.data[2]->value[7] = VALUE_MISSING;
    g_qString2Buffer(m.settings.title, QStringLiteral("Living room"), TITLE_SIZE);
    m.settings.firstTime = kBegin;
    m.settings.lastTime = kBegin + 99 * kStep;
    m.settings.beginTime = kBegin + 10 * kStep;
    m.settings.endTime = kBegin + 20 * kStep;
    m.settings.viewBegin = m.settings.beginTime;
    m.settings.viewEnd = m.settings.endTime;
    // Samples 10 to 20 with both ends included are 11. Opening recounts this field, so another
    // number here would make the reloaded settings differ from the saved ones.
    m.settings.rangeCount = 11;
    // In seconds, while kStep is the same interval in milliseconds.
    m.settings.sampleInterval = 600;
    m.settings.hasStateLog = 1;
    m.stateLog->count = 100;
    for (int k = 0; k < 100; ++k)
        m.stateLog->state[k] = static_cast<qint8>(k % 13);
    m.parameters->humidityInMax = 65.5;
    m.parameters->interval = 600;
}

// Shifts fix the byte order whatever the host uses; 51 becomes 00 00 00 33.
QByteArray be32(quint32 v)
{
    QByteArray b(4, '\0');
    b[0] = static_cast<char>(v >> 24);
    b[1] = static_cast<char>(v >> 16);
    b[2] = static_cast<char>(v >> 8);
    b[3] = static_cast<char>(v);
    return b;
}

quint32 be32At(const QByteArray& b, int offset)
{
    // Through unsigned char, because a plain char of 0x80 or more may be negative and would spread
    // its sign bits over the higher bytes.
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData() + offset);
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

// Copies the bytes because a field may lie at an unaligned offset. The value is taken in host
// order, so the record contents match only on a little-endian machine; the length fields in front
// of records need be32At instead.
template <typename T> T leAt(const QByteArray& b, int offset)
{
    T v;
    std::memcpy(&v, b.constData() + offset, sizeof(T));
    return v;
}

// Both lengths are taken from the arguments, so a test can pass a wrong magic or a damaged block
// and still get a consistent frame around it.
QByteArray fileBytes(const QByteArray& magic, const QByteArray& block)
{
    return be32(static_cast<quint32>(magic.size())) + magic + be32(static_cast<quint32>(block.size())) + block;
}

// Compares whole structures, so samples beyond count and unused data sets matter as well. Two
// models are equal only if those bytes were also filled or loaded alike.
bool sameModel(ModelBuffers& a, ModelBuffers& b)
{
    if (std::memcmp(&a.settings, &b.settings, sizeof(settingsT)) != 0)
        return false;
    for (int i = 0; i < MAX_DATA_SETS; ++i) {
        if (std::memcmp(a.data[i], b.data[i], sizeof(_chartDataType)) != 0)
            return false;
    }
    return std::memcmp(a.stateLog, b.stateLog, sizeof(_stateLogType)) == 0
        && std::memcmp(a.parameters, b.parameters, sizeof(_parameterType)) == 0;
}

// Accepts a number of bytes, then fails every write.
class FailDevice : public QIODevice {
public:
    explicit FailDevice(qint64 capacity)
        : capacity_(capacity)
    {
        open(QIODevice::WriteOnly);
    }
    QByteArray written;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override
    {
        // A write is taken whole or refused whole, and a refused one adds nothing to written. With
        // a capacity of 54, the length field and 50 of the 51 magic bytes would fit, so the magic
        // cannot be completed.
        if (written.size() + len > capacity_)
            return -1;
        written.append(data, static_cast<int>(len));
        return len;
    }

private:
    qint64 capacity_;
};

} // namespace

// The replacement covers the whole path, directories included, so the backup of /p.gpx/x.Gpx lies
// in /p.bak. A path without the extension has no backup.
TEST(ProjectFilePaths, BackupReplacesEveryGpxInAnyCase)
{
    const struct {
        const char* path;
        const char* backup;
    } rows[] = {
        {"/home/u/data.gpx", "/home/u/data.bak"},
        {"/home/u/Data.GPX.gpx", "/home/u/Data.bak.bak"},
        {"/p.gpx/x.Gpx", "/p.bak/x.bak"},
        {"x.gpxz", "x.bakz"},
        {"/home/u/project.dat", ""},
        {"", ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(QString::fromLatin1(row.backup), projectBackupPath(QString::fromLatin1(row.path))) << row.path;
}

TEST(ProjectFileFormat, SavedBytesFollowTheRecordLayoutAndOpenAgain)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("room.gpx"));
    ModelBuffers m;
    makeSmallProject(m);
    ScriptedJobHost host;
    ASSERT_TRUE(saveProjectFile(path, m.ref(), host).ok);
    // Progress starts at 1, reaches 31 as the second report and ends at 255; at least one report
    // must follow the second for that end value to be separate.
    ASSERT_GE(host.progressValues.size(), 3u);
    EXPECT_EQ(1, host.progressValues.front());
    EXPECT_EQ(31, host.progressValues[1]);
    EXPECT_EQ(255, host.progressValues.back());

    const QByteArray file = readFile(path);
    ASSERT_GT(file.size(), 63);
    // 0x33 is 51, the length of the magic with its padding blanks. The block length therefore
    // stands at 4 + 51 = 55 and the block starts at 59.
    EXPECT_EQ(QByteArray("\x00\x00\x00\x33", 4), file.left(4));
    EXPECT_EQ(QByteArray("Lumentrax ProjectFile (C)2014 Ostvald GmbH V14     "), file.mid(4, 51));
    EXPECT_EQ(quint32(file.size() - 59), be32At(file, 55));
    // Settings take 4 + 2048 bytes and each data set 4 + 4194312. The tail of 262412 is the state
    // log with 4 + 262148 and the parameters with 4 + 256.
    const quint32 n = 2052 + 3 * 4194316 + 262412;
    EXPECT_EQ(n, be32At(file, 59));
    EXPECT_EQ(0x78, static_cast<unsigned char>(file[63])); // zlib header
    // The first two bytes of a zlib stream, read as one big-endian number, must be a multiple of
    // 31.
    EXPECT_EQ(0, ((static_cast<unsigned char>(file[63]) << 8) | static_cast<unsigned char>(file[64])) % 31);

    // The block is what qUncompress reads, and plain zlib inflates the stream after the length.
    const QByteArray payload = qUncompress(file.mid(59));
    ASSERT_EQ(int(n), payload.size());
    EXPECT_EQ(encodeProjectPayload(m.ref()), payload);
    QByteArray viaZlib(int(n), '\0');
    // On entry this is the room in the output buffer, on return the number of bytes produced. The
    // stream starts at 63 because zlib does not know the four size bytes that qCompress puts in
    // front.
    uLongf produced = n;
    ASSERT_EQ(Z_OK,
        uncompress(reinterpret_cast<Bytef*>(viaZlib.data()), &produced,
            reinterpret_cast<const Bytef*>(file.constData() + 63), uLong(file.size() - 63)));
    EXPECT_EQ(payload, viaZlib);

    // Records and a few settings fields at their offsets.
    EXPECT_EQ(2048u, be32At(payload, 0));
    EXPECT_EQ(3, leAt<qint32>(payload, 4 + 16));            // dataCount
    EXPECT_EQ(1400000000u, leAt<quint32>(payload, 4 + 24)); // changedTime
    EXPECT_EQ(1, payload[4 + 1288]);                        // hasStateLog
    EXPECT_EQ(QByteArray("Living room"), payload.mid(4 + 1120, 11));
    EXPECT_EQ(0, payload[4 + 1120 + 11]);
    EXPECT_EQ(kBegin + 10 * kStep, leAt<qint64>(payload, 4 + 1248)); // beginTime
    for (int i = 0; i < 3; ++i) {
        const int at = 2052 + i * 4194316;
        EXPECT_EQ(4194312u, be32At(payload, at)) << i;
        EXPECT_EQ(100, leAt<qint32>(payload, at + 4)) << i;
        // The second time stamp: 4 bytes of prefix, 8 before the array of times, then 8 for the
        // first time.
        EXPECT_EQ(kBegin + kStep, leAt<qint64>(payload, at + 4 + 8 + 8)) << i;
    }
    const int stateAt = 2052 + 3 * 4194316;
    EXPECT_EQ(262148u, be32At(payload, stateAt));
    EXPECT_EQ(100, leAt<qint32>(payload, stateAt + 4));
    // State 12 of the log, which is 12 % 13 = 12; the states follow 4 bytes of prefix and 4 of
    // count.
    EXPECT_EQ(12, payload[stateAt + 8 + 12]);
    // The parameter record follows the whole state record, 4 + 262148 = 262152 bytes further on.
    // Its contents begin 4 later, at 262156, and humidityInMax lies 8 bytes into them.
    EXPECT_EQ(256u, be32At(payload, stateAt + 262152));
    EXPECT_EQ(65.5, leAt<double>(payload, stateAt + 262156 + 8));

    ModelBuffers back;
    ScriptedJobHost readHost;
    const JobResult r = loadProjectFile(path, back.ref(), readHost);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_TRUE(sameModel(m, back));
    EXPECT_EQ(255, readHost.progressValues.back());
    EXPECT_TRUE(isValueMissing(back.data[2]->value[7]));
}

// Without data sets and without a state log the payload ends after the settings; the state log and
// parameter records are left out, not written empty.
TEST(ProjectFileFormat, EmptyProjectIsTheSettingsRecordAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empty.gpx"));
    ModelBuffers m;
    ScriptedJobHost host;
    ASSERT_TRUE(saveProjectFile(path, m.ref(), host).ok);
    const QByteArray file = readFile(path);
    EXPECT_EQ(2052u, be32At(file, 59));
    EXPECT_EQ(file.size(), 59 + int(be32At(file, 55)));
    ModelBuffers back;
    EXPECT_TRUE(loadProjectFile(path, back.ref(), host).ok);
    EXPECT_TRUE(sameModel(m, back));
}

TEST(ProjectFileFormat, OpenResetsTheViewAndRecountsTheRange)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zoom.gpx"));
    ModelBuffers m;
    makeSmallProject(m);
    m.settings.viewBegin = kBegin + 12 * kStep; // a stored zoom
    m.settings.viewEnd = kBegin + 13 * kStep;
    // Deliberately wrong: the samples from kBegin to kBegin + 4 * kStep are 5, and opening has to
    // work that out from the times rather than keep the stored number.
    m.settings.rangeCount = 999;
    m.settings.beginTime = kBegin;           // first sample ...
    m.settings.endTime = kBegin + 4 * kStep; // ... to the fifth, both ends count
    ScriptedJobHost host;
    ASSERT_TRUE(saveProjectFile(path, m.ref(), host).ok);
    ModelBuffers back;
    ASSERT_TRUE(loadProjectFile(path, back.ref(), host).ok);
    EXPECT_EQ(kBegin, back.settings.viewBegin);
    EXPECT_EQ(kBegin + 4 * kStep, back.settings.viewEnd);
    EXPECT_EQ(5, back.settings.rangeCount);
}

// In version 13 files the states 10, 11 and 12 become 11, 12 and 13, while lower and negative ones
// stay. The change applies to the first count entries only.
TEST(ProjectFileFormat, Version13StatesAreRenumberedAndSavedAs14)
{
    ModelBuffers m;
    makeSmallProject(m);
    const qint8 old[] = {9, 10, 11, 0, -128, -1, 12};
    const qint8 renumbered[] = {9, 11, 12, 0, -128, -1, 13};
    m.stateLog->count = 7;
    std::memset(m.stateLog->state, 0, sizeof(m.stateLog->state));
    std::memcpy(m.stateLog->state, old, sizeof(old));
    m.stateLog->state[7] = 10; // beyond count: not a state, left alone
    const QByteArray payload = encodeProjectPayload(m.ref());
    // An ordinary qCompress block at level 9, so the reader must also accept streams that were not
    // put together from chunks.
    const QByteArray v13 = fileBytes(projectMagic(ProjectVersion::V13), qCompress(payload, 9));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.gpx"));
    ASSERT_NO_FATAL_FAILURE(writeFile(path, v13));
    ModelBuffers back;
    ScriptedJobHost host;
    ASSERT_TRUE(loadProjectFile(path, back.ref(), host).ok);
    EXPECT_EQ(0, std::memcmp(renumbered, back.stateLog->state, sizeof(renumbered)));
    EXPECT_EQ(10, back.stateLog->state[7]);

    ASSERT_TRUE(saveProjectFile(path, back.ref(), host).ok);
    const QByteArray saved = readFile(path);
    EXPECT_EQ(projectMagic(ProjectVersion::V14), saved.mid(4, 51));
    // The backup is the old file byte for byte, still with the version 13 magic and the old
    // numbering.
    EXPECT_EQ(v13, readFile(dir.filePath(QStringLiteral("old.bak"))));
    ModelBuffers again;
    ASSERT_TRUE(loadProjectFile(path, again.ref(), host).ok);
    // A second opening must not renumber again: with the old magic left in place, 11 would turn
    // into 12 and 12 into 13.
    EXPECT_EQ(0, std::memcmp(renumbered, again.stateLog->state, sizeof(renumbered)));
}

TEST(ProjectFileFormat, ReaderTerminatesTextFields)
{
    ModelBuffers m;
    makeSmallProject(m);
    QByteArray payload = encodeProjectPayload(m.ref());
    // Fields filled to the last byte, as no writer of ours leaves them.
    std::memset(payload.data() + 4 + 480, 'u', 128);
    std::memset(payload.data() + 4 + 608, 'n', 512);
    std::memset(payload.data() + 4 + 1120, 't', 128);
    QBuffer buffer;
    buffer.setData(
        fileBytes(projectMagic(ProjectVersion::V14), compressProjectPayload(payload.constData(), payload.size())));
    buffer.open(QIODevice::ReadOnly);
    ModelBuffers back;
    ScriptedJobHost host;
    ASSERT_TRUE(readProjectFile(buffer, back.ref(), host).ok);
    // Of the 32 bytes of a name 31 remain, as the reader puts a zero in the last one. Name 5 and
    // unit 15 belong to data sets beyond dataCount = 3, so unused entries are terminated too.
    EXPECT_EQ(QString(31, QLatin1Char('n')), g_buffer2QString(back.settings.name[5], NAME_SIZE));
    EXPECT_EQ(0, back.settings.unit[15][UNIT_SIZE - 1]);
    EXPECT_EQ(0, back.settings.title[TITLE_SIZE - 1]);
}

// The stream is built from chunks compressed on their own; every joint, stored (random) and
// compressed (repetitive) chunks and a final chunk of one byte must give one valid stream.
TEST(ProjectFileCompression, ChunkedStreamIsOneValidZlibStream)
{
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 rng(5);
    const qint64 c = PROJECT_COMPRESSION_CHUNK;
    // The sizes lie around the chunk border: c and 5 * c end exactly on one, c + 1 leaves a last
    // chunk of one byte and 3 * c + 5 one of five.
    for (const qint64 size : {qint64(1), qint64(2052), c - 1, c, c + 1, 3 * c + 5, 5 * c}) {
        for (int kind = 0; kind < 3; ++kind) {
            SCOPED_TRACE(testing::Message() << "size " << size << " kind " << kind);
            QByteArray payload(int(size), '\0');
            for (qint64 i = 0; i < size; ++i) {
                if (kind == 1)
                    payload[int(i)] = static_cast<char>(rng());
                else if (kind == 2) // incompressible and repetitive stretches, joints inside both
                    payload[int(i)] = (i / (c / 3)) % 2 ? static_cast<char>(rng()) : static_cast<char>(i % 7);
            }
            const QByteArray block = compressProjectPayload(payload.constData(), size);
            ASSERT_FALSE(block.isEmpty());
            // Qt's own decoder checks the stream independently, so an error shared by our
            // compressor and our inflater would still show.
            EXPECT_EQ(payload, qUncompress(block));
            QByteArray inflated;
            ASSERT_TRUE(inflateProjectBlock(block.constData(), block.size(), inflated));
            EXPECT_EQ(payload, inflated);
        }
    }
    // There is no block for an empty payload; a file that announces payload length 0 is refused on
    // opening.
    EXPECT_TRUE(compressProjectPayload(nullptr, 0).isEmpty());
}

TEST(ProjectFileSave, SecondSaveKeepsThePreviousFileAsBackup)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Data.GPX.gpx"));
    ModelBuffers m;
    makeSmallProject(m, 1000);
    ScriptedJobHost host;
    ASSERT_TRUE(saveProjectFile(path, m.ref(), host).ok);
    // The first save had no file to keep, so no backup may appear yet.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("Data.bak.bak"))));
    const QByteArray first = readFile(path);
    // A changed field makes the second file differ from the first, otherwise a backup holding the
    // new contents would go unnoticed.
    m.settings.changedTime = 2000;
    ASSERT_TRUE(saveProjectFile(path, m.ref(), host).ok);
    EXPECT_EQ(first, readFile(dir.filePath(QStringLiteral("Data.bak.bak"))));
    EXPECT_NE(first, readFile(path));
    // Hidden files are listed too, so a leftover temporary file would show up. The sort is
    // case-sensitive, which puts the G of Data.GPX before the b of Data.bak.
    EXPECT_EQ(QStringList({QStringLiteral("Data.GPX.gpx"), QStringLiteral("Data.bak.bak")}),
        QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name));
}

TEST(ProjectFileSave, PathWithoutGpxMakesNoBackupAndKeepsTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("project.dat"));
    // The old contents are no project, so the successful load at the end shows that the file was
    // replaced.
    ASSERT_NO_FATAL_FAILURE(writeFile(path, "previous"));
    ModelBuffers m;
    makeSmallProject(m);
    ScriptedJobHost host;
    ASSERT_TRUE(saveProjectFile(path, m.ref(), host).ok);
    EXPECT_EQ(QStringList({QStringLiteral("project.dat")}), QDir(dir.path()).entryList(QDir::Files | QDir::Hidden));
    ModelBuffers back;
    EXPECT_TRUE(loadProjectFile(path, back.ref(), host).ok);
}

TEST(ProjectFileSave, EveryFailedWriteIsReported)
{
    ModelBuffers m;
    makeSmallProject(m);
    QBuffer whole;
    whole.open(QIODevice::WriteOnly);
    ScriptedJobHost host;
    ASSERT_TRUE(writeProjectFile(whole, m.ref(), host).ok);
    const qint64 size = whole.data().size();
    // The limits fall in and around every part: 0 and 3 in the first length, 4 and 54 in the
    // magic, 55 and 58 in the second length, 59 and 100 in the block, and size - 1 at its very
    // last byte.
    for (const qint64 capacity :
        {qint64(0), qint64(3), qint64(4), qint64(54), qint64(55), qint64(58), qint64(59), qint64(100), size - 1}) {
        FailDevice device(capacity);
        const JobResult r = writeProjectFile(device, m.ref(), host);
        EXPECT_FALSE(r.ok) << capacity;
        EXPECT_EQ(kWriteError, r.message) << capacity;
    }
    // Room for exactly the whole file is enough, so the failures above come from the missing bytes
    // and not from the device itself.
    FailDevice enough(size);
    EXPECT_TRUE(writeProjectFile(enough, m.ref(), host).ok);
    // Never write what cannot be read back.
    m.data[1]->count = MAX_SAMPLES + 1;
    EXPECT_EQ(kWriteError, writeProjectFile(enough, m.ref(), host).message);
    m.data[1]->count = 100;
    m.settings.dataCount = 17;
    EXPECT_EQ(kWriteError, writeProjectFile(enough, m.ref(), host).message);
}

// A write that fails on the real file system (a file size limit) must leave the previous
// file and its backup byte for byte and no temporary file behind.
TEST(ProjectFileSave, FailedSaveKeepsPreviousFileAndBackup)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.gpx"));
    const QString backup = dir.filePath(QStringLiteral("data.bak"));
    ModelBuffers m;
    makeSmallProject(m);
    ScriptedJobHost host;
    ASSERT_TRUE(saveProjectFile(path, m.ref(), host).ok);
    // Recognisable text in place of a real backup shows whether the failed save touched it. Moving
    // the previous file to the backup name before the new one is completely written would destroy
    // it.
    ASSERT_NO_FATAL_FAILURE(writeFile(backup, "older backup"));
    const QByteArray previous = readFile(path);

    // Incompressible samples make the new file far larger than the limit.
    std::mt19937_64 rng(3);
    for (int k = 0; k < MAX_SAMPLES; ++k)
        m.data[0]->value[k] = double(rng());
    m.data[0]->count = MAX_SAMPLES;

    // Going over the file size limit raises SIGXFSZ, which ends the process by default. Once it is
    // ignored, the write call returns an error instead, so this has to come before the limit is
    // set.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &old));
    rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays, so an ordinary process may raise the
    // soft one again afterwards.
    small.rlim_cur = 256 * 1024;
    ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &small));
    const JobResult r = saveProjectFile(path, m.ref(), host);
    // The limit holds for the whole process, so it is lifted before the checks below and before
    // the signal handler comes back.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(r.ok);
    EXPECT_EQ(kWriteError, r.message);
    EXPECT_EQ(previous, readFile(path));
    EXPECT_EQ(QByteArray("older backup"), readFile(backup));
    EXPECT_EQ(QStringList({QStringLiteral("data.bak"), QStringLiteral("data.gpx")}),
        QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name));
}

// A save must refuse these targets before opening them for writing: opening a pipe without a
// reader would normally block, and the test would hang there. The third path fails because its
// directory does not exist.
TEST(ProjectFileSave, NonRegularTargetsAreRefused)
{
    QTemporaryDir dir;
    const QString directory = dir.filePath(QStringLiteral("dir.gpx"));
    const QString fifo = dir.filePath(QStringLiteral("pipe.gpx"));
    ASSERT_TRUE(QDir().mkdir(directory));
    ASSERT_EQ(0, mkfifo(QFile::encodeName(fifo).constData(), 0600));
    ModelBuffers m;
    ScriptedJobHost host;
    for (const QString& path : {directory, fifo, dir.filePath(QStringLiteral("missing/x.gpx"))}) {
        const JobResult r = saveProjectFile(path, m.ref(), host);
        EXPECT_FALSE(r.ok) << path.toStdString();
        EXPECT_EQ(kWriteError, r.message);
    }
    // Both still have their old type, so neither was replaced by a renamed regular file.
    EXPECT_TRUE(QFileInfo(directory).isDir());
    EXPECT_FALSE(QFileInfo(fifo).isFile());
}

// Opening a pipe for reading normally waits for a writer, so the kind of file has to be found out
// first. A missing file and a null path give the same message as a directory.
TEST(ProjectFileOpen, PathsThatAreNoReadableFile)
{
    QTemporaryDir dir;
    const QString directory = dir.filePath(QStringLiteral("dir.gpx"));
    const QString fifo = dir.filePath(QStringLiteral("pipe.gpx"));
    ASSERT_TRUE(QDir().mkdir(directory));
    ASSERT_EQ(0, mkfifo(QFile::encodeName(fifo).constData(), 0600));
    ModelBuffers m;
    ScriptedJobHost host;
    for (const QString& path : {directory, fifo, dir.filePath(QStringLiteral("missing.gpx")), QString()})
        EXPECT_EQ(kReadError, loadProjectFile(path, m.ref(), host).message) << path.toStdString();
}

// Each damaged file gives its message, touches nothing of the model and leaves it usable.
TEST(ProjectFileOpen, DamagedFilesAreRefusedAndLeaveTheModelAlone)
{
    ModelBuffers m;
    makeSmallProject(m);
    const QByteArray payload = encodeProjectPayload(m.ref());
    const QByteArray magic = projectMagic(ProjectVersion::V14);
    const QByteArray block = compressProjectPayload(payload.constData(), payload.size());
    const QByteArray valid = fileBytes(magic, block);

    // Edits the payload and compresses it again, so the stream, its checksum and the announced
    // size are all consistent and only the checks on the records can refuse it.
    auto withPayload = [&](const std::function<void(QByteArray&)>& edit) {
        QByteArray p = payload;
        edit(p);
        return fileBytes(magic, qCompress(p, 1));
    };
    // Edits the compressed block itself, whose first four bytes are the announced payload size.
    // The length in front of the block is recomputed and stays right.
    auto withBlock = [&](const std::function<void(QByteArray&)>& edit) {
        QByteArray b = block;
        edit(b);
        return fileBytes(magic, b);
    };
    // Copies in host order, as the fields inside a record are stored; record lengths are replaced
    // with be32 instead.
    auto setI32 = [](QByteArray& p, int offset, qint32 v) { std::memcpy(p.data() + offset, &v, 4); };
    const int data0 = 2052;
    // Start of the state log after three data records. With dataCount raised to 4, this record
    // stands where a fourth data record is due, and its length of 262148 is not the required
    // 4194312.
    const int state = 2052 + 3 * 4194316;

    const struct {
        const char* what;
        QByteArray bytes;
        QString message;
    } rows[] = {
        {"empty file", QByteArray(), kNoProject},
        {"three bytes", QByteArray("\x00\x00\x00", 3), kNoProject},
        {"partial magic", valid.left(30), kNoProject},
        {"other magic", fileBytes(QByteArray("Lumentrax ProjectFile (C)2014 Ostvald GmbH V15     "), block),
            kNoProject},
        {"magic of other length", fileBytes(magic + ' ', block), kNoProject},
        {"magic alone", valid.left(55), kBroken},
        {"cut inside the block length", valid.left(57), kBroken},
        {"block beyond the file", valid.left(valid.size() - 1), kBroken},
        {"block length 0x7FFFFFF0", valid.left(55) + be32(0x7FFFFFF0) + block, kBroken},
        {"block shorter than its length field", fileBytes(magic, QByteArray("\x00\x01", 2)), kBroken},
        {"payload length 0", withBlock([](QByteArray& b) { b.replace(0, 4, be32(0)); }), kBroken},
        {"payload length 1", withBlock([](QByteArray& b) { b.replace(0, 4, be32(1)); }), kBroken},
        {"payload length one short",
            withBlock([&](QByteArray& b) { b.replace(0, 4, be32(quint32(payload.size() - 1))); }), kBroken},
        {"payload length one long",
            withBlock([&](QByteArray& b) { b.replace(0, 4, be32(quint32(payload.size() + 1))); }), kBroken},
        {"payload length above the largest",
            withBlock([](QByteArray& b) { b.replace(0, 4, be32(quint32(PROJECT_MAX_PAYLOAD + 1))); }), kBroken},
        {"payload length 0x7FFFFFF0", withBlock([](QByteArray& b) { b.replace(0, 4, be32(0x7FFFFFF0)); }), kBroken},
        {"stream cut short", withBlock([](QByteArray& b) { b.chop(100); }), kBroken},
        {"stream damaged", withBlock([](QByteArray& b) {
             // Flips bits in 64 bytes halfway through the stream and leaves both length fields
             // intact, so only inflating it can reveal the damage.
             for (int i = 0; i < 64; ++i)
                 b[b.size() / 2 + i] = static_cast<char>(b[b.size() / 2 + i] ^ 0x5A);
         }),
            kBroken},
        {"checksum wrong", withBlock([](QByteArray& b) { b[b.size() - 1] = static_cast<char>(b[b.size() - 1] ^ 1); }),
            kBroken},
        {"bytes after the stream", withBlock([](QByteArray& b) { b.append("junk"); }), kBroken},
        {"settings record 2047 bytes", withPayload([](QByteArray& p) { p.replace(0, 4, be32(2047)); }), kBroken},
        {"dataCount 17", withPayload([&](QByteArray& p) { setI32(p, 4 + 16, 17); }), kBroken},
        {"dataCount -1", withPayload([&](QByteArray& p) { setI32(p, 4 + 16, -1); }), kBroken},
        {"dataCount 4, records for 3", withPayload([&](QByteArray& p) { setI32(p, 4 + 16, 4); }), kBroken},
        {"data record of the wrong length", withPayload([&](QByteArray& p) { p.replace(data0, 4, be32(4194311)); }),
            kBroken},
        {"count above MAX_SAMPLES",
            withPayload([&](QByteArray& p) { setI32(p, data0 + 4194316 + 4, MAX_SAMPLES + 1); }), kBroken},
        {"negative count", withPayload([&](QByteArray& p) { setI32(p, data0 + 4, -5); }), kBroken},
        {"state log of the wrong length", withPayload([&](QByteArray& p) { p.replace(state, 4, be32(262147)); }),
            kBroken},
        {"state count above MAX_SAMPLES", withPayload([&](QByteArray& p) { setI32(p, state + 4, MAX_SAMPLES + 1); }),
            kBroken},
        {"negative state count", withPayload([&](QByteArray& p) { setI32(p, state + 4, -1); }), kBroken},
        {"parameter block missing", withPayload([&](QByteArray& p) { p.chop(260); }), kBroken},
        {"record after the last", withPayload([](QByteArray& p) { p.append(be32(0)); }), kBroken},
        {"state log announced, none stored", withPayload([](QByteArray& p) {
             // The flag says a state log follows, while the chop removes the state log and the
             // parameters, 262152 + 260 = 262412 bytes.
             p[4 + 1288] = 1;
             p.chop(262412);
         }),
            kBroken},
    };

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.gpx"));
    ModelBuffers target;
    fillDataSet(*target.data[0], 5, kBegin, kStep, ramp);
    target.settings.dataCount = 1;
    // Filled exactly like target, as a reference for the byte comparison. It is never passed to a
    // load.
    ModelBuffers snapshot;
    fillDataSet(*snapshot.data[0], 5, kBegin, kStep, ramp);
    snapshot.settings.dataCount = 1;
    ScriptedJobHost host;
    // The same target serves for every row, so a change made by one damaged file would also show
    // in the rows after it.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NO_FATAL_FAILURE(writeFile(path, row.bytes));
        const JobResult r = loadProjectFile(path, target.ref(), host);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(row.message, r.message);
        EXPECT_TRUE(sameModel(snapshot, target));
    }
    // After all the refusals the same model must still take a good file, and the result must match
    // m in every byte, with nothing left of the earlier single data set.
    ASSERT_NO_FATAL_FAILURE(writeFile(path, valid));
    EXPECT_TRUE(loadProjectFile(path, target.ref(), host).ok);
    EXPECT_TRUE(sameModel(m, target));
}

// A block that announces the largest payload but inflates to more is stopped at that length.
TEST(ProjectFileOpen, CompressionBombStopsAtTheLargestPayload)
{
    // The stream really inflates to 4096 bytes more than the largest payload.
    const QByteArray zeros(int(PROJECT_MAX_PAYLOAD + 4096), '\0');
    QByteArray block = qCompress(zeros, 1);
    // Replaces the true size by the largest permitted one, so the announced length gives no reason
    // to refuse and the stop has to come while inflating.
    block.replace(0, 4, be32(quint32(PROJECT_MAX_PAYLOAD)));
    QByteArray out;
    EXPECT_FALSE(inflateProjectBlock(block.constData(), block.size(), out));
    // A refused block hands back no partial output, even though a full payload's worth of zeros
    // could have been produced by then.
    EXPECT_TRUE(out.isEmpty());
}
