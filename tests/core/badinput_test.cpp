// Damaged and hostile input for every reader of the core, one table row per kind of damage:
// the reader gives the user's message (or reads what can be read), keeps the model within its
// capacities, and afterwards the same model still imports a good file. Out-of-buffer access
// shows under the sanitizer build, which runs this test too.
//
// The readers are driven through the entries the chart object uses, each from a path: the
// project file, and the three kinds of recording with their airDomo side files.

#include "TestSupport.h"
#include "samplelog_builder.h"

#include "import/AirDomo.h"
#include "import/AirDomoVis.h"
#include "import/Recording.h"
#include "import/SampleLog.h"
#include "model/ProjectFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

namespace {

// ---- Outcomes ------------------------------------------------------------------------------

// What a reader gives: its kind of failure (None: it reads what it can). The project reader's
// failures have no kind of their own, so their texts are compared; the importers' texts are
// checked once each in importcommon_test.
struct Expected {
    // The missing explicit is deliberate in effect: it lets visTitleLine() return a bare
    // {JobError::...} and lets a default-constructed value stand for "reads what it can".
    Expected(JobError e = JobError::None, const QString& t = QString())
        : error(e)
        , text(t)
    {
    }
    JobError error;
    // An empty text means the message is not compared; the test then checks the error kind alone.
    QString text;
};

// Default-constructed, so its error is JobError::None, and the test expects the result to be ok.
const Expected kReads;
// The two project texts mark how far the reader came: this one while the magic is not yet
// accepted, the next one once it is. Both share JobError::Other, so the text is what tells them
// apart.
const Expected kNoProject{JobError::Other, QStringLiteral("File is no Lumentrax project!")};
const Expected kBrokenProject{JobError::Other, QStringLiteral("Error in Lumentrax project!")};
const Expected kNoLog{JobError::NoSampleLog};
const Expected kLogHeader{JobError::SampleLogHeader};
const Expected kLogFileSize{JobError::SampleLogFileSize};
const Expected kSideFiles{JobError::AirDomoSideFiles};
const Expected kCsvTitle{JobError::CsvTitleLine};
const Expected kCsvColumns{JobError::CsvColumns};
const Expected kVisLine1{JobError::VisLine1};
const Expected kVisLine5Fields{JobError::VisLine5Columns};
const Expected kVisLine7Fields{JobError::VisLine7Columns};
const QString kTooManyData = QStringLiteral("File is containing too many data. Please contact Ostvald.");

Expected visTitleLine(int line)
{
    switch (line) {
    case 2:
        return {JobError::VisTitleLine2};
    case 3:
        return {JobError::VisTitleLine3};
    case 4:
        return {JobError::VisTitleLine4};
    case 5:
        return {JobError::VisTitleLine5};
    default:
        return {JobError::VisTitleLine7};
    }
}

// Typed as qint64 so that sums and products are computed in 64 bits; the callers narrow the result
// to int for QByteArray.
constexpr qint64 kMiB = 1024 * 1024;

// ---- Readers as the chart object runs them ------------------------------------------------

enum class Reader { Project, Csv, SampleLog, Vis };

// The main file and the side files that exist beside it (status log, parameter file,
// SD-card parameter file, in this order; fewer when some are missing).
struct Input {
    QByteArray main;
    // The position decides the role, so a file can be left out only from the end. An empty array
    // in the list is a file of zero bytes, which is not the same as no file.
    std::vector<QByteArray> side;
};

void placeSideFiles(const AirDomoSidePaths& paths, const std::vector<QByteArray>& side)
{
    // Same order as Input::side; the index ties a byte array to its path.
    const QString p[3] = {paths.status, paths.parameter, paths.card};
    for (size_t i = 0; i < 3; ++i) {
        // Files without an entry are removed and not just skipped, because the good file is read
        // from the same directory afterwards. Side files left by the bad case would otherwise lie
        // beside the good recording.
        if (i < side.size())
            writeFile(p[i], side[i]);
        else
            QFile::remove(p[i]);
    }
}

JobResult runReader(Reader reader, const QString& dir, const Input& in, JobHost& host, const ModelRef& model)
{
    // The file names are fixed, so a second run in the same directory overwrites the main file of
    // the first. For the two recordings with side files, the side paths are derived from the main
    // path.
    switch (reader) {
    case Reader::Project: {
        const QString path = dir + QStringLiteral("/case.gpx");
        writeFile(path, in.main);
        return loadProjectFile(path, model, host);
    }
    case Reader::Csv: {
        const QString path = dir + QStringLiteral("/REC_TS01.CSV");
        writeFile(path, in.main);
        placeSideFiles(airDomoCsvSidePaths(path), in.side);
        return importControllerCsvFile(path, host, model);
    }
    case Reader::SampleLog: {
        const QString path = dir + QStringLiteral("/KV_SA_01.LOG");
        writeFile(path, in.main);
        placeSideFiles(airDomoBinarySidePaths(path), in.side);
        return importSampleLogFile(path, host, model);
    }
    case Reader::Vis: {
        const QString path = dir + QStringLiteral("/vis.csv");
        writeFile(path, in.main);
        return importAirDomoVisFile(path, host, model);
    }
    }
    // Reached only by a value outside the enum; it also gives the function a result on every path.
    return JobResult::failure(QStringLiteral("unknown reader"));
}

// ---- Project files -------------------------------------------------------------------------

QByteArray be32(quint32 v)
{
    // High byte first, whatever the byte order of the machine: 2052 becomes 00 00 08 04.
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return QByteArray(b, 4);
}

QByteArray record(const QByteArray& body)
{
    // Four length bytes, then the body, which is how QDataStream stores a QByteArray that is not
    // null. The prefix is taken from the body given, so a body shortened beforehand gets a
    // matching prefix.
    return be32(quint32(body.size())) + body;
}

template <typename T> QByteArray rawBytes(const T& value)
{
    // Copies the memory image, padding and byte order of this machine included, so T must be a
    // plain structure without pointers or Qt members.
    return QByteArray(reinterpret_cast<const char*>(&value), int(sizeof(T)));
}

// Milliseconds since 1970 in UTC. The same instant stands in seconds, 1614592800, in
// projectSettings() and in the sampling logs.
const qint64 kT0 = 1614592800000LL; // 01.03.2021 10:00 Berlin

settingsT projectSettings(int dataCount, bool stateLog, int samples)
{
    // The times are in milliseconds while sampleInterval and the argument of initSettings() are in
    // seconds. With 8 samples the last time is kT0 + 7 x 600000, that is 4200000 ms after the
    // first. qMax keeps a project without samples from ending before it begins.
    settingsT s;
    initSettings(s, 1614592800u);
    s.dataCount = dataCount;
    s.hasStateLog = stateLog ? 1 : 0;
    s.firstTime = s.beginTime = kT0;
    s.lastTime = s.endTime = kT0 + 600000LL * qMax(0, samples - 1);
    s.rangeCount = samples;
    s.sampleInterval = 600;
    std::strcpy(s.title, "Projekt");
    return s;
}

QByteArray dataRecordBytes(int samples, qint32 storedCount)
{
    // The record has the full size of the structure with zeros behind the samples, however few are
    // filled.
    QByteArray b(int(sizeof(_chartDataType)), '\0');
    auto* d = reinterpret_cast<_chartDataType*>(b.data());
    fillDataSet(*d, samples, kT0, 600000, [](int k) { return 20.0 + k; });
    // Written after fillDataSet(), so the stored count may contradict the number of samples really
    // filled. That is how the count cases forge a record of the right length.
    d->count = storedCount;
    return b;
}

QByteArray stateRecordBytes(qint32 count)
{
    QByteArray b(int(sizeof(_stateLogType)), '\0');
    // Relies on the count being the first four bytes of the structure; the entries behind it stay
    // zero.
    std::memcpy(b.data(), &count, 4);
    return b;
}

// The payload records of a project; the counts can be forged.
QByteArray projectPayload(const settingsT& s, int samples = 8, qint32 sampleCount = 8, qint32 stateCount = 8)
{
    // The order is fixed: settings, one record per data set, then the state log and its parameter
    // record if the flag is set. The payload cuts in projectCases() count on it.
    QByteArray p = record(rawBytes(s));
    // The bound keeps a forged dataCount from driving the loop: -1 writes no data record and a
    // huge count stops at MAX_DATA_SETS.
    for (int i = 0; i < qBound(0, s.dataCount, MAX_DATA_SETS); ++i)
        p += record(dataRecordBytes(samples, sampleCount));
    if (s.hasStateLog) {
        p += record(stateRecordBytes(stateCount));
        p += record(QByteArray(int(sizeof(_parameterType)), '\0'));
    }
    return p;
}

// A project file around a payload; qCompress writes the layout the reader expects.
QByteArray projectFile(const QByteArray& payload, ProjectVersion version = ProjectVersion::V14)
{
    // The resulting layout: bytes 0 to 3 hold the magic's length, 4 to 54 the 51-byte magic, 55 to
    // 58 the length of the compressed block, 59 to 62 the unpacked length that qCompress puts in
    // front, and the zlib stream starts at 63. The cuts and forged lengths below use these
    // offsets.
    return record(projectMagic(version)) + record(qCompress(payload, 1));
}

// The same with the announced payload length replaced.
QByteArray announcing(QByteArray file, quint32 announced)
{
    // 59 = 4 + 51 + 4, the place of qCompress's own big-endian length. The file is taken by value,
    // so the caller's bytes stay as they were.
    file.replace(59, 4, be32(announced));
    return file;
}

QByteArray smallProject()
{
    // One data set and a state log with 8 samples, so every kind of payload record occurs once.
    return projectFile(projectPayload(projectSettings(1, true, 8)));
}

// ---- Controller CSV ------------------------------------------------------------------------

QByteArray csvRows(int n, int columns, int firstMinute = 0)
{
    QByteArray out;
    for (int k = 0; k < n; ++k) {
        // Rows are 10 minutes apart: with firstMinute 20, the first row is 10:20 and the fifth
        // 11:00. The hour is not carried into the next day, so the minutes must stay below 840.
        const int m = firstMinute + 10 * k;
        out += QByteArray("01.03.2021 ") + QByteArray::number(10 + m / 60).rightJustified(2, '0') + ':'
            + QByteArray::number(m % 60).rightJustified(2, '0') + ":00";
        // Column c of row k holds 10 + c + k / 2, so row 2 of a two-column file ends in 11.0;12.0.
        // With no columns, a row is just its time stamp.
        for (int c = 0; c < columns; ++c)
            out += ';' + QByteArray::number(10.0 + c + 0.5 * k, 'f', 1);
        out += '\n';
    }
    return out;
}

QByteArray plainCsv(int rows = 3)
{
    // Two lines stand before the data, the title and the column names; the cut cases subtract them
    // to get the number of rows.
    return "Klimavox\nZeit;T1;T2\n" + csvRows(rows, 2);
}

Input airDomoCsv()
{
    // Builds a time column and 12 value columns, the same number as the channels in
    // airDomoMainLog().
    QByteArray header = "Zeit";
    for (int i = 0; i < 12; ++i)
        header += ";s" + QByteArray::number(i);
    Input in;
    in.main = "SENSORWERTE\n" + header + '\n' + csvRows(4, 12);
    // The first status row has the time of the first sensor row and the second follows 10 minutes
    // later, so the undamaged set is in step. SideFileOutOfStep moves just the first of them.
    in.side.push_back("STATUS LOG\nZeit;x;a;b;c;d\n"
                      "01.03.2021 10:00:00;0;1;100;9;0\n"
                      "01.03.2021 10:10:00;0;1;100;18;0\n");
    // Parameter file and card file follow in the order placeSideFiles() expects.
    // SideFileWrongTitle and SideFileOutOfStep edit the first entry by text replacement, so its
    // wording must not change without them.
    in.side.push_back("PARAMETER\nheader\n0;0;40;60;18;24;5;30;2;1;0.5;-0.5;1;-1;7;8;9\n");
    in.side.push_back("PARAMETER SDKARTE\nheader\n0;10;0;0;0;0;0;0;0\n");
    return in;
}

// ---- Binary sampling logs ------------------------------------------------------------------

const quint32 kFloat20 = 0x41A00000u; // 20.0f

TestLog plainLog(int records = 10)
{
    TestLog log;
    log.title = "Klimavox";
    log.channels = 2;
    // The ring has lastIndex + 1 slots; with 10 records it is exactly full, at 10 x 2 channels x 4
    // bytes = 80 bytes.
    log.lastIndex = records - 1;
    log.interval = 600;
    log.timeBase = 1614592800u;
    log.recordCount = quint32(records);
    for (int r = 0; r < records; ++r) {
        // The words are bit patterns of floats. At 20.0 a step of 0x10000 in the pattern is worth
        // 0.125, so the records read 20.0, 20.125, 20.25 and so on, all different.
        log.set(r, 0, kFloat20 + quint32(r) * 0x10000u);
        // Stored as an integer and divided by 10 through the channel settings below: record 4
        // holds 454 and reads as 45.4, which CutAndRepaired checks.
        log.set(r, 1, 450u + quint32(r));
    }
    log.channel[1].type = 3;
    log.channel[1].divisor = 10;
    return log;
}

// The main log for the cases with side files; its title and 12 channels match the CSV set in
// airDomoCsv(). The number of records matters to the shift cases, which measure the allowed shift
// against it.
TestLog airDomoMainLog(int records = 8)
{
    TestLog log;
    log.title = "SENSORWERTE";
    log.channels = 12;
    log.lastIndex = records - 1;
    log.interval = 600;
    log.timeBase = 1614592800u;
    log.recordCount = quint32(records);
    for (int r = 0; r < records; ++r)
        for (int c = 0; c < 12; ++c)
            log.set(r, c, 0x41200000u); // 10.0f: plausible in every set
    return log;
}

TestLog sideLog(const char* title, int channels, int records)
{
    TestLog log;
    log.title = title;
    log.channels = channels;
    // Keeps the ring at one slot at least, even for a log without records.
    log.lastIndex = qMax(0, records - 1);
    log.interval = 600;
    log.timeBase = 1614592800u;
    log.recordCount = quint32(records);
    for (int r = 0; r < records; ++r)
        for (int c = 0; c < channels; ++c)
            log.set(r, c, 0);
    return log;
}

TestLog statusLog(int records = 8)
{
    // Channels 0 and 4 stay at zero, so a record reads 0, 1, 100, 9, 0, the same five values as
    // the first status row in airDomoCsv(). A record takes 5 x 4 = 20 bytes, which SideLogAreaCut
    // uses.
    TestLog log = sideLog("STATUS LOG", 5, records);
    for (int r = 0; r < records; ++r) {
        log.set(r, 1, 1);
        log.set(r, 2, 100);
        log.set(r, 3, 9);
    }
    return log;
}

Input airDomoLogs(const TestLog& main, const TestLog& status)
{
    // Status, parameter and card log in the order of Input::side; the last two are single records
    // of zeros.
    return {main.bytes(),
        {status.bytes(), sideLog("PARAMETER", 16, 1).bytes(), sideLog("PARAMETER SDKARTE", 1, 1).bytes()}};
}

Input airDomoLogs()
{
    return airDomoLogs(airDomoMainLog(), statusLog());
}

// ---- airDomo-VIS ---------------------------------------------------------------------------

QByteArray padded(const QByteArray& text, int length)
{
    // The last argument also cuts longer text, so the result has exactly the given length. The
    // preamble lines are checked by length, which makes this the rule that keeps them valid.
    return text.leftJustified(length, ' ', true);
}

// A valid airDomo-VIS file kept line by line, so that a case can spoil one line and leave the rest
// right. Each line carries its own line end; an edit that replaces a line must bring it along.
struct VisFile {
    QByteArray line1 = "\n";
    QByteArray line2 = padded("Wohnhaus Muster", 48) + '\n';
    QByteArray line3 = padded("Keller", 16) + '\n';
    QByteArray line4 = padded("airDomo-VIS", 83) + '\n';
    // 39 characters in ten fields. A case that wants the field count refused has to keep the 39,
    // or the length is reported first.
    QByteArray line5 = "18.0;24.0;5.0;40;65;1.5;0.5;0;0;0:10:00\n";
    QByteArray line6 = "frei\n";
    // Nine fields padded to 191 characters; visRow() writes rows with the same nine fields.
    QByteArray line7 = padded("Datum;Zeit;TI;rFI;aFI;TA;rFA;aFA;Status", 191) + '\n';
    QByteArray rows;

    QByteArray preamble() const { return line1 + line2 + line3 + line4 + line5 + line6 + line7; }
    QByteArray bytes() const { return preamble() + rows; }
};

QByteArray visRow(const char* date, const char* clock, const QByteArray& values, const QByteArray& state)
{
    // The six measured values come as one string already joined by semicolons, so a row has 2 + 6
    // + 1 = 9 fields.
    return QByteArray(date) + ';' + clock + ';' + values + ';' + state + '\n';
}

VisFile visWithRows(int n)
{
    VisFile v;
    for (int k = 0; k < n; ++k) {
        // Quarter hours from 10:00 on: four rows end at 10:45, which is why cases that append a
        // row give it 11:00.
        const QByteArray clock = QByteArray::number(10 + k / 4).rightJustified(2, '0') + ':'
            + QByteArray::number((k % 4) * 15).rightJustified(2, '0');
        v.rows += visRow("01.03.2021", clock.constData(), "21.5;45;7.2;3.0;80;4.4", "OPTIMAL   ");
    }
    return v;
}

// ---- The table -----------------------------------------------------------------------------

using Check = std::function<void(const ModelRef&, const ScriptedJobHost&)>;

// One row of the table. It holds functions rather than bytes, so files of many megabytes exist
// only while their own test runs.
struct BadInput {
    std::string name;  // test name
    const char* klass; // the kind of damage
    Reader reader;
    std::function<Input()> make;
    std::vector<bool> answers; // to the reader's questions, in order
    Expected expected;
    // Called only if the reader reported success; on a refused file it would not run.
    Check check; // further expectations on the model, when the reader reads what it can
};

std::ostream& operator<<(std::ostream& os, const BadInput& c)
{
    // GoogleTest prints a parameter with this operator when a test fails; without it the message
    // would show raw bytes.
    return os << c.name << " (" << c.klass << ")";
}

Input only(const QByteArray& main)
{
    // With no side entries, placeSideFiles() clears any side files from the directory.
    return Input{main, {}};
}

std::vector<BadInput> projectCases()
{
    std::vector<BadInput> t;
    auto add = [&](std::string name, const char* klass, std::function<Input()> make, const Expected& expected,
                   Check check = nullptr) {
        // The empty braces are the answers: these cases give the reader none.
        t.push_back({"Project_" + name, klass, Reader::Project, std::move(make), {}, expected, std::move(check)});
    };
    add(
        "Empty", "shorter than any header", [] { return only(QByteArray()); }, kNoProject);
    add(
        "ThreeBytes", "shorter than any header", [] { return only("\0\0\0"); }, kNoProject);
    add(
        "WrongMagic", "wrong magic",
        [] {
            // 4 skips the length prefix, 45 counts within the magic text. The length stays right,
            // so the version digit is the sole difference.
            QByteArray f = smallProject();
            f[4 + 45] = '5'; // "V14" -> "V15"
            return only(f);
        },
        kNoProject);
    add(
        "MagicLastBlankMissing", "wrong magic",
        [] {
            // The blank is removed before record() writes the prefix, so the length agrees with
            // the body and the text alone is too short.
            QByteArray m = projectMagic(ProjectVersion::V14);
            m.chop(1);
            return only(record(m) + record(qCompress(projectPayload(projectSettings(0, false, 0)))));
        },
        kNoProject);
    // 0xFFFFFFFF is -1 as a signed number and also the mark QDataStream uses for a null byte
    // array, so it is more than just a very large length.
    add(
        "MagicLengthHuge", "wrong magic", [] { return only(be32(0xFFFFFFFFu) + projectMagic(ProjectVersion::V14)); },
        kNoProject);
    // Truncation at every record boundary of a small valid file, outside and inside the
    // compressed block.
    const qint64 outerCuts[] = {4, 30, 55, 59, 63, 80};
    // In order: behind the magic's prefix, inside the magic, behind the magic, behind the block
    // length, behind the announced length, and inside the zlib stream. From 55 on the magic is
    // complete, so the message changes from "no project" to "error in project".
    for (qint64 cut : outerCuts) {
        add(
            "CutAt" + std::to_string(cut), "truncated at a record boundary",
            [cut] { return only(smallProject().left(int(cut))); }, cut < 55 ? kNoProject : kBrokenProject);
    }
    add(
        "CutLastByte", "truncated at a record boundary", [] { return only(smallProject().chopped(1)); },
        kBrokenProject);
    // Both record sizes include the four-byte prefix, so s + d is where the state record begins
    // and s + 4 lies just behind the prefix of the data record.
    const qint64 s = PROJECT_SETTINGS_RECORD;
    const qint64 d = PROJECT_DATA_RECORD;
    const qint64 payloadCuts[] = {
        0, 4, s, s + 4, s + d, s + d + 4, s + d + 4 + qint64(sizeof(_stateLogType)), s + d + PROJECT_STATE_RECORDS - 1};
    // The cut is made before compressing, so the block unpacks without error and its announced
    // length is right. The damage shows only when the records are compared with what the settings
    // call for.
    for (qint64 cut : payloadCuts) {
        add(
            "PayloadCutAt" + std::to_string(cut), "truncated at a record boundary",
            [cut] { return only(projectFile(projectPayload(projectSettings(1, true, 8)).left(int(cut)))); },
            kBrokenProject);
    }
    // A payload of settings alone is 4 + 2048 = 2052 bytes, so 2051 and 2053 miss it by one. The
    // others are zero, one byte, one above the largest payload, and values near the limits of
    // signed and unsigned 32-bit numbers.
    const quint32 announced[] = {0, 1, 2051, 2053, quint32(PROJECT_MAX_PAYLOAD + 1), 0x7FFFFFF0u, 0xFFFFFFFFu};
    for (quint32 n : announced) {
        add(
            "Announced" + std::to_string(n), "forged payload length",
            [n] { return only(announcing(projectFile(projectPayload(projectSettings(0, false, 0))), n)); },
            kBrokenProject);
    }
    add(
        "BlockLengthHuge", "forged payload length",
        [] {
            // 55 = 4 + 51 is the prefix of the compressed block; the announced length behind it
            // stays right.
            QByteArray f = smallProject();
            f.replace(55, 4, be32(0xFFFFFFF0u));
            return only(f);
        },
        kBrokenProject);
    // 64 MiB of zeros shrink to a small block that announces a mere 2052 bytes. The announced
    // length must therefore not be taken for the real size of the stream.
    add(
        "BombSmallAnnounced", "compression bomb",
        [] { return only(announcing(projectFile(QByteArray(int(64 * kMiB), '\0')), 2052)); }, kBrokenProject);
    add(
        "BombBeyondLargestPayload", "compression bomb",
        [] {
            // Here the announced length is the largest one permitted, so it passes a limit check
            // by itself, while the stream unpacks to 1 MiB more.
            return only(announcing(
                projectFile(QByteArray(int(PROJECT_MAX_PAYLOAD + kMiB), '\0')), quint32(PROJECT_MAX_PAYLOAD)));
        },
        kBrokenProject);
    // 'x' is 0x78, a usual first byte of a zlib stream, but the two header bytes 0x7878 = 30840
    // are no multiple of 31 as zlib requires. The announced 2052 is plausible, so the failure has
    // to come from unpacking.
    add(
        "NotZlib", "forged payload length",
        [] { return only(record(projectMagic(ProjectVersion::V14)) + record(be32(2052) + QByteArray(100, 'x'))); },
        kBrokenProject);
    const qint32 dataCounts[] = {-1, 17, INT_MAX, INT_MIN};
    for (qint32 n : dataCounts) {
        add(
            "DataCount" + std::to_string(n), "count beyond the capacity",
            [n] {
                // The payload is put together by hand from the settings record alone, since
                // projectPayload() would turn the forged count into real records.
                settingsT st = projectSettings(0, false, 0);
                st.dataCount = n;
                return only(projectFile(record(rawBytes(st))));
            },
            kBrokenProject);
    }
    const qint32 sampleCounts[] = {-1, MAX_SAMPLES + 1, INT_MAX};
    // The records keep their full length and 8 filled samples; the count field alone is wrong. The
    // same values go first into the data set and then into the state log, each time with the other
    // counts valid.
    for (qint32 n : sampleCounts) {
        add(
            "SampleCount" + std::to_string(n), "count beyond the capacity",
            [n] { return only(projectFile(projectPayload(projectSettings(1, false, 8), 8, n))); }, kBrokenProject);
        add(
            "StateCount" + std::to_string(n), "count beyond the capacity",
            [n] { return only(projectFile(projectPayload(projectSettings(1, true, 8), 8, 8, n))); }, kBrokenProject);
    }
    // The other side of the limit: MAX_SAMPLES itself is accepted, while MAX_SAMPLES + 1 is
    // refused above. Only 8 samples are filled, but a record always has room for the full number.
    add(
        "FullCapacityCounts", "count at the capacity",
        [] { return only(projectFile(projectPayload(projectSettings(1, true, 8), 8, MAX_SAMPLES, MAX_SAMPLES))); },
        kReads,
        [](const ModelRef& m, const ScriptedJobHost&) {
            EXPECT_EQ(MAX_SAMPLES, m.data[0]->count);
            EXPECT_EQ(MAX_SAMPLES, m.stateLog->count);
        });
    add(
        "StateLogFlagWithoutRecords", "records of the wrong length",
        [] {
            // The payload is built without state records, and the settings are then replaced in
            // place, behind their four-byte prefix. The flag now promises two records that do not
            // follow.
            settingsT st = projectSettings(1, false, 8);
            QByteArray p = projectPayload(st);
            st.hasStateLog = 0xFF;
            p.replace(4, int(sizeof(settingsT)), rawBytes(st));
            return only(projectFile(p));
        },
        kBrokenProject);
    // chopped(1) comes before record(), so the prefix honestly says one byte less than the
    // structure has.
    add(
        "SettingsRecord2047", "records of the wrong length",
        [] { return only(projectFile(record(rawBytes(projectSettings(0, false, 0)).chopped(1)))); }, kBrokenProject);
    add(
        "DataRecordOneShort", "records of the wrong length",
        [] {
            // The extra zero byte at the end makes up for the one cut from the data record, so the
            // total payload length is that of a valid project. Only the record's own prefix gives
            // the damage away.
            const settingsT st = projectSettings(1, false, 8);
            return only(
                projectFile(record(rawBytes(st)) + record(dataRecordBytes(8, 8).chopped(1)) + QByteArray(1, 0)));
        },
        kBrokenProject);
    add(
        "TextFieldsWithoutTerminator", "embedded and missing NUL in text fields",
        [] {
            settingsT st = projectSettings(1, false, 8);
            // Fills the arrays to their last byte. The reader has to put a terminator into each
            // field, or later string functions would run on into the next one.
            std::memset(st.title, 'T', sizeof(st.title));
            std::memset(st.name, 'N', sizeof(st.name));
            std::memset(st.unit, 'U', sizeof(st.unit));
            return only(projectFile(projectPayload(st)));
        },
        kReads,
        [](const ModelRef& m, const ScriptedJobHost&) {
            EXPECT_EQ(0, m.settings->title[TITLE_SIZE - 1]);
            for (int i = 0; i < MAX_DATA_SETS; ++i) {
                EXPECT_EQ(0, m.settings->name[i][NAME_SIZE - 1]);
                EXPECT_EQ(0, m.settings->unit[i][UNIT_SIZE - 1]);
            }
            // The text is one shorter than the field: the last 'T' gave way to the terminator and
            // the rest was kept.
            EXPECT_EQ(TITLE_SIZE - 1, g_buffer2QString(m.settings->title, TITLE_SIZE).size());
        });
    return t;
}

std::vector<BadInput> csvCases()
{
    std::vector<BadInput> t;
    auto add = [&](std::string name, const char* klass, std::function<Input()> make, const Expected& expected,
                   Check check = nullptr, std::vector<bool> answers = {}) {
        // Check and answers come last in add() with defaults, as most cases need neither.
        t.push_back(
            {"Csv_" + name, klass, Reader::Csv, std::move(make), std::move(answers), expected, std::move(check)});
    };
    // Makes a check for n complete rows in a file with two value columns.
    auto rows = [](int n) {
        return [n](const ModelRef& m, const ScriptedJobHost&) {
            EXPECT_EQ(2, m.settings->dataCount);
            EXPECT_EQ(n, m.data[0]->count);
            EXPECT_EQ(n, m.data[1]->count);
        };
    };
    // The empty title line passes; the absence of column names is what gets reported. The same
    // holds for a file with the title alone.
    add(
        "Empty", "shorter than any header", [] { return only(QByteArray()); }, kCsvColumns);
    add(
        "TitleOnly", "shorter than any header", [] { return only("Klimavox\n"); }, kCsvColumns);
    add(
        "Title32Bytes", "counts beyond the capacity", [] { return only(QByteArray(32, 'T') + "\nZeit;A\n"); },
        kCsvTitle);
    // Column names that are empty do not count as columns, so three semicolons still give zero
    // data sets.
    add(
        "NoDataColumn", "counts zero", [] { return only("Klimavox\nZeit;;;\n" + csvRows(2, 0)); }, kCsvColumns);
    add(
        "SeventeenColumns", "counts beyond the capacity",
        [] {
            QByteArray h = "Zeit";
            for (int i = 0; i < 17; ++i)
                h += ";c" + QByteArray::number(i);
            return only("K\n" + h + '\n' + csvRows(2, 17));
        },
        kCsvColumns);
    // Truncation after every line, and inside a row.
    const QByteArray whole = plainCsv(3);
    int at = 0;
    // plainCsv(3) has five lines, and 0 stands for an empty file. Two lines are needed before the
    // file reads at all; from there on, line - 2 rows are complete, so the bare header gives zero
    // rows and no error.
    for (int line = 0; line <= 5; ++line) {
        const int cut = at;
        add(
            "CutAfterLine" + std::to_string(line), "truncated at a record boundary",
            [whole, cut] { return only(whole.left(cut)); }, line < 2 ? kCsvColumns : kReads,
            line < 2 ? Check() : rows(line - 2));
        // Moves to the start of the next line. In the last round no line end is left and this
        // gives 0, which is no longer used.
        at = whole.indexOf('\n', at) + 1;
    }
    // The last row ends in 11.0;12.0 and a line end; six bytes less takes the second value and its
    // semicolon. A row short of a field is not stored, so two remain.
    add(
        "CutInsideRow", "truncated at a record boundary", [whole] { return only(whole.chopped(6)); }, kReads, rows(2));
    // Two good rows, one with three values at 10:20 and another good one at 10:30. The count is 2
    // and not 3, so the good row behind the bad one is not taken either.
    add(
        "RowWithTooManyFields", "records of the wrong length",
        [] { return only("K\nZeit;A;B\n" + csvRows(2, 2) + csvRows(1, 3, 20) + csvRows(1, 2, 30)); }, kReads, rows(2));
    add(
        "MegabyteTitleWithoutNewline", "a line of many megabytes", [] { return only(QByteArray(int(16 * kMiB), 'x')); },
        kCsvTitle);
    add(
        "MegabyteRowWithoutNewline", "a line of many megabytes",
        [] { return only("K\nZeit;A;B\n01.03.2021 10:00:00;" + QByteArray(int(16 * kMiB), '7') + ";1"); }, kReads,
        [](const ModelRef& m, const ScriptedJobHost&) {
            // The row has no line end and is still read. Its first value overflows to a missing
            // value, and the second field behind the 16 MiB of digits is found all the same.
            ASSERT_EQ(1, m.data[0]->count);
            EXPECT_TRUE(isValueMissing(m.data[0]->value[0])) << "16 million digits are beyond the double range";
            EXPECT_EQ(1.0, m.data[1]->value[0]);
        });
    add(
        "NulInTitleAndName", "embedded NUL in text fields",
        [] { return only(QByteArray("Ti\0tle\nZeit;A\0B;C\n", 19) + csvRows(1, 2)); }, kReads,
        [](const ModelRef& m, const ScriptedJobHost&) {
            // EXPECT_STREQ compares up to the first NUL, so this holds whether the bytes behind it
            // were dropped or kept.
            EXPECT_STREQ("Ti", m.settings->title);
            EXPECT_STREQ("A", m.settings->name[0]);
            EXPECT_STREQ("C", m.settings->name[1]);
        });
    add(
        "NonLatin1Names", "non-Latin-1 text in names",
        [] {
            // UTF-8 bytes, and a name whose 31-byte cut falls inside a two-byte character.
            return only("K\nZeit;Temperatur \xc2\xb0"
                        "C;"
                + QByteArray(30, 'a') + "\xc3\xa4\xc3\xb6\n" + csvRows(1, 2));
        },
        kReads,
        [](const ModelRef& m, const ScriptedJobHost&) {
            // The literal is split before the C because C is a hexadecimal digit and would
            // otherwise be read as part of the escape \xb0.
            EXPECT_STREQ("Temperatur \xc2\xb0"
                         "C",
                m.settings->name[0]);
            // The cut is made by bytes and not by characters: 30 letters and the first half of the
            // two-byte character fill the 31 bytes, and the terminator follows at index 31.
            EXPECT_EQ(0, std::memcmp(m.settings->name[1], QByteArray(30, 'a').append('\xc3').constData(), 31));
            EXPECT_EQ(0, m.settings->name[1][31]);
        });
    add(
        "ImpossibleDates", "impossible dates",
        [] {
            return only("K\nZeit;A;B\n"
                        "30.02.2021 10:00:00;1;2\n"
                        "01.03.2021 25:61:00;3;4\n"
                        "28.03.2021 02:30:00;5;6\n"
                        "31.10.2021 02:30:00;7;8\n");
        },
        kReads,
        [](const ModelRef& m, const ScriptedJobHost&) {
            // The rows with no such date or no such clock time are kept too; their times are not
            // checked here.
            ASSERT_EQ(4, m.data[0]->count);
            // Inside the spring gap: the offset in force before it (+01:00), so 01:30 UTC.
            EXPECT_EQ(1616895000000LL, m.data[0]->time[2]);
            // Repeated autumn hour, first row of its kind: the earlier instant, 00:30 UTC.
            EXPECT_EQ(1635640200000LL, m.data[0]->time[3]);
            EXPECT_EQ(7.0, m.data[0]->value[3]);
        });
    add(
        "NanInfHugeValues", "nan, inf and 1e400 in value fields",
        [] {
            return only("K\nZeit;A;B\n"
                        "01.03.2021 10:00:00;nan;inf\n"
                        "01.03.2021 10:10:00;1e400;-inf\n"
                        "01.03.2021 10:20:00;NaN;-1e400\n"
                        "01.03.2021 10:30:00;1e-400;2\n");
        },
        kReads,
        [](const ModelRef& m, const ScriptedJobHost&) {
            ASSERT_EQ(4, m.data[0]->count);
            for (int k = 0; k < 3; ++k) {
                EXPECT_TRUE(isValueMissing(m.data[0]->value[k])) << k;
                EXPECT_TRUE(isValueMissing(m.data[1]->value[k])) << k;
            }
            // The column holds no finite value in its first three rows, and the axis range must
            // still not become infinite or NaN.
            EXPECT_TRUE(std::isfinite(m.settings->axisMin[0]) && std::isfinite(m.settings->axisMax[0]));
            EXPECT_EQ(2.0, m.data[1]->value[3]);
        });
    add(
        "MoreRowsThanTheCapacity", "counts beyond the capacity",
        [] {
            QByteArray f = "K\nZeit;A\n";
            const QByteArray row = "01.03.2021 10:00:00;1\n";
            // The size is known beforehand, so one reservation avoids growing the array again and
            // again.
            f.reserve(f.size() + row.size() * (MAX_SAMPLES + 2));
            for (int k = 0; k < MAX_SAMPLES + 2; ++k)
                f += row;
            return only(f);
        },
        kReads,
        [](const ModelRef& m, const ScriptedJobHost& host) {
            EXPECT_EQ(MAX_SAMPLES, m.data[0]->count);
            // Comparing the whole list also shows that the warning came once, not once for each
            // row too many.
            EXPECT_EQ(QStringList{kTooManyData}, host.warnings);
        });
    // All three side files exist, so the reader asks a question; true is the answer kept ready for
    // it. SideFileMissing shows that no question comes when one of them is absent.
    add("SideFileWrongTitle", "wrong magic",
        [] {
            Input in = airDomoCsv();
            in.side[0].replace("STATUS LOG", "STATUS LAG");
            return in;
        },
        kSideFiles, nullptr, {true});
    add("SideFileOutOfStep", "impossible dates",
        [] {
            Input in = airDomoCsv();
            // The first status row moves by 301 s, one second more than half the 600 s between two
            // rows.
            in.side[0].replace("01.03.2021 10:00:00", "01.03.2021 10:05:01");
            return in;
        },
        kSideFiles, nullptr, {true});
    add("SideFilesCut", "truncated at a record boundary",
        [] {
            Input in = airDomoCsv();
            // The files stay in place with zero bytes. That is a different case from an absent
            // file: the list keeps its three entries, so placeSideFiles() writes them.
            for (QByteArray& s : in.side)
                s.clear();
            return in;
        },
        kSideFiles, nullptr, {true});
    add(
        "SideFileMissing", "truncated at a record boundary",
        [] {
            Input in = airDomoCsv();
            // Drops the card file. The recording is then imported without state mode and without a
            // question, so the answer given below stays unused.
            in.side.pop_back();
            return in;
        },
        kReads,
        [](const ModelRef& m, const ScriptedJobHost& host) {
            EXPECT_TRUE(host.questions.isEmpty());
            EXPECT_EQ(0u, m.settings->flags & SETTINGS_STATE_MODE);
        },
        {true});
    return t;
}

std::vector<BadInput> sampleLogCases()
{
    std::vector<BadInput> t;
    auto add = [&](std::string name, const char* klass, std::function<Input()> make, const Expected& expected,
                   Check check = nullptr, std::vector<bool> answers = {}) {
        t.push_back(
            {"Log_" + name, klass, Reader::SampleLog, std::move(make), std::move(answers), expected, std::move(check)});
    };
    // Wraps an edit of a valid two-channel log into the function the table needs. The edit runs
    // when the test asks for the bytes.
    auto log = [](std::function<void(TestLog&)> edit) {
        return [edit] {
            TestLog l = plainLog();
            edit(l);
            return only(l.bytes());
        };
    };
    add(
        "Empty", "shorter than any header", [] { return only(QByteArray()); }, kNoLog);
    add(
        "MagicCut", "wrong or partial magic", [] { return only(sampleLogMagic().left(40)); }, kNoLog);
    add(
        "MagicLastBlankWrong", "wrong or partial magic",
        [] {
            QByteArray b = plainLog().bytes();
            // The magic takes the first 64 bytes, so index 63 is its last one.
            b[63] = '\t';
            return only(b);
        },
        kNoLog);
    // The header reaches from byte 64 to byte 3072; this cut leaves 1000 bytes of it.
    add("HeaderCut", "shorter than any header", log([](TestLog& l) { l.cutAt = 64 + 1000; }), kLogHeader);
    const qint32 channels[] = {0, -1, 17, INT_MAX, INT_MIN};
    for (qint32 n : channels) {
        add("Channels" + std::to_string(n), "counts negative, zero where they divide, beyond the capacity",
            log([n](TestLog& l) {
                l.channels = n;
                // 80 is the size of the undamaged record area, 10 records x 2 channels x 4 bytes,
                // so the channel count is the one thing wrong.
                l.dataSize = 80;
            }),
            kLogHeader);
    }
    const qint32 dataSizes[] = {-1, INT_MIN, qint32(SAMPLE_LOG_WORK_SIZE + 1), INT_MAX};
    for (qint32 n : dataSizes) {
        add(
            "DataSize" + std::to_string(n), "sizes negative or beyond the capacity",
            [n] {
                QByteArray b = plainLog().bytes();
                TestLog::put32(b, 64 + 0x34, quint32(n)); // the file itself keeps its 80 record bytes
                return only(b);
            },
            kLogHeader);
    }
    add("LastIndexNegative", "ring positions beyond the work buffer", log([](TestLog& l) {
        l.lastIndex = -1;
        l.dataSize = 80;
    }),
        kLogHeader);
    add("LastIndexProductOverflows", "products that overflow", log([](TestLog& l) {
        // 16 channels x 4 bytes x 0x20000000 slots is 2^35: beyond 32 bits and the buffer.
        l.channels = 16;
        // In 32 bits, (0x20000000 + 1) slots x 64 bytes wraps round to 64, exactly the dataSize
        // given below. A product computed too narrowly would look like a valid ring of one record.
        l.lastIndex = 0x20000000;
        l.dataSize = 64;
    }),
        kLogHeader);
    add("LastIndexBeyondBuffer", "ring positions beyond the work buffer", log([](TestLog& l) {
        // A record of two channels takes 8 bytes, so the slot with this index begins right at the
        // end of the work buffer; it is the first one that does not fit.
        l.lastIndex = int(SAMPLE_LOG_WORK_SIZE / 8);
        l.dataSize = 80;
    }),
        kLogHeader);
    // (-4 >> 2) / 2 is 0 and harmless; -8 gives the first negative start.
    const qint32 positions[] = {-8, -0x7FFFFFF8, 10 * 8, INT_MAX};
    // 10 x 8 = 80 is the position just behind the last of the ten slots, so the upper edge is
    // tested by one record, and the extremes by large values of either sign.
    for (qint32 p : positions) {
        add("WritePosition" + std::to_string(p), "ring positions beyond the work buffer",
            log([p](TestLog& l) { l.writePosition = p; }), kLogHeader);
    }
    add("RecordCountBeyondCapacity", "counts beyond the capacity", log([](TestLog& l) { l.recordCount = 0xFFFFFFFFu; }),
        kReads, [](const ModelRef& m, const ScriptedJobHost& host) {
            EXPECT_EQ(MAX_SAMPLES, m.data[0]->count);
            EXPECT_EQ(QStringList{kTooManyData}, host.warnings);
            // The ring of 10 records is read round and round.
            EXPECT_EQ(m.data[0]->value[3], m.data[0]->value[13]);
        });
    add("LargestTimes", "products that overflow", log([](TestLog& l) {
        l.timeBase = 0xFFFFFFFFu;
        l.timeOffset = 0xFFFFFFFFu;
        l.interval = INT_MAX;
        l.recordCount = MAX_SAMPLES;
    }),
        kReads, [](const ModelRef& m, const ScriptedJobHost&) {
            ASSERT_EQ(MAX_SAMPLES, m.data[0]->count);
            // Base and offset are added before the step to milliseconds: 2 x 4294967295 x 1000
            // needs 64 bits, hence the cast of the first factor. The expected last time is
            // computed in qint64 for the same reason.
            const qint64 first = (2 * qint64(0xFFFFFFFFu)) * 1000;
            EXPECT_EQ(first, m.data[0]->time[0]);
            EXPECT_EQ(first + qint64(MAX_SAMPLES - 1) * INT_MAX * 1000, m.data[0]->time[MAX_SAMPLES - 1]);
        });
    // Not refused: the ten samples are read and their times run backwards.
    add("NegativeInterval", "counts negative", log([](TestLog& l) { l.interval = INT_MIN; }), kReads,
        [](const ModelRef& m, const ScriptedJobHost&) {
            EXPECT_EQ(10, m.data[0]->count);
            EXPECT_GT(m.data[0]->time[0], m.data[0]->time[9]);
        });
    // 77 bytes are nine whole records and five bytes more, yet the started tenth record still
    // counts.
    add("SizeNotAWholeRecord", "records of the wrong length", log([](TestLog& l) { l.dataSize = 10 * 8 - 3; }), kReads,
        [](const ModelRef& m, const ScriptedJobHost&) { EXPECT_EQ(10, m.data[0]->count); });
    // Truncation at every record boundary of the record area (and of the header).
    const int areaCuts[] = {64, 3072, 3072 + 8, 3072 + 5 * 8, 3072 + 9 * 8, 3072 + 10 * 8 - 1};
    // Below 3072 the header itself is incomplete. From 3072 on the header is good and the record
    // area is short, even by a single byte, and answering the question with no ends in the file
    // size error.
    for (int cut : areaCuts) {
        add("CutAt" + std::to_string(cut), "truncated at a record boundary", log([cut](TestLog& l) { l.cutAt = cut; }),
            cut < 3072 ? kLogHeader : kLogFileSize, nullptr, {false});
    }
    add("CutAndRepaired", "truncated at a record boundary", log([](TestLog& l) { l.cutAt = 3072 + 5 * 8; }), kReads,
        [](const ModelRef& m, const ScriptedJobHost& host) {
            EXPECT_EQ(QStringList{QStringLiteral("Try to fix missing data?")}, host.questions);
            // The cut leaves records 0 to 4. After the answer yes the count is still 10: record 4
            // has its real value, 454 / 10, and record 5 is the first one filled up.
            ASSERT_EQ(10, m.data[1]->count);
            EXPECT_EQ(45.4, m.data[1]->value[4]);
            EXPECT_EQ(0.0, m.data[1]->value[5]) << "records past the end read as zero words";
        },
        {true});
    add("FloatSpecials", "nan, inf and 1e400 in value fields", log([](TestLog& l) {
        l.set(0, 0, 0x7FC00000u); // NaN
        l.set(1, 0, 0x7F800000u); // +inf
        l.set(2, 0, 0xFF800000u); // -inf
        l.set(3, 0, 0x7F7FFFFFu); // largest float
    }),
        kReads, [](const ModelRef& m, const ScriptedJobHost&) {
            EXPECT_EQ(10, m.data[0]->count);
            // NaN, both infinities and the largest float stand in the same channel; the records
            // are kept, but the axis limits must stay finite.
            EXPECT_TRUE(std::isfinite(m.settings->axisMin[0])) << m.settings->axisMin[0];
            EXPECT_TRUE(std::isfinite(m.settings->axisMax[0])) << m.settings->axisMax[0];
        });
    add(
        "NulFreeTitleAndNames", "embedded and missing NUL in text fields",
        [] {
            QByteArray b = plainLog().bytes();
            b.replace(64, 36, QByteArray(36, 'T'));                   // title runs into the channel count
            b.replace(64 + 0x8C0, 32 * 16, QByteArray(32 * 16, 'N')); // names without terminators
            return only(b);
        },
        kReads,
        [](const ModelRef& m, const ScriptedJobHost&) {
            EXPECT_EQ(0, m.settings->title[TITLE_SIZE - 1]);
            EXPECT_EQ(0, m.settings->name[0][NAME_SIZE - 1]);
            EXPECT_EQ(0, m.settings->name[1][NAME_SIZE - 1]);
        });
    add("SideLogWrongMagic", "wrong or partial magic",
        [] {
            Input in = airDomoLogs();
            // Byte 10 lies within the magic of the parameter log; the main log and the other two
            // stay valid. Trouble in any one side log ends the import with the common side file
            // message.
            in.side[1][10] = 'x';
            return in;
        },
        kSideFiles, nullptr, {true});
    add("SideLogHeaderCut", "shorter than any header",
        [] {
            Input in = airDomoLogs();
            in.side[0].truncate(64 + 100);
            return in;
        },
        kSideFiles, nullptr, {true});
    add("SideLogSeventeenChannels", "counts beyond the capacity",
        [] {
            TestLog st = statusLog();
            st.channels = 17;
            // One record of 17 words, so the size agrees with the channel count, and that count is
            // what goes beyond the capacity.
            st.dataSize = 17 * 4;
            return airDomoLogs(airDomoMainLog(), st);
        },
        kSideFiles, nullptr, {true});
    add("SideLogPositionBeyond", "ring positions beyond the work buffer",
        [] {
            TestLog st = statusLog();
            st.writePosition = INT_MAX;
            return airDomoLogs(airDomoMainLog(), st);
        },
        kSideFiles, nullptr, {true});
    add("SideLogAreaCut", "truncated at a record boundary",
        [] {
            TestLog st = statusLog();
            // A status record has 20 bytes, so three of the eight records are left. The main log
            // in CutAndRepaired can be filled up after a question; a side log cut short is
            // refused.
            st.cutAt = 3072 + 20 * 3;
            return airDomoLogs(airDomoMainLog(), st);
        },
        kSideFiles, nullptr, {true});
    add("SideLogZeroInterval", "zero where it divides",
        [] {
            TestLog main = airDomoMainLog();
            // The start of the status log is measured in records of the main log, so this interval
            // is a divisor.
            main.interval = 0;
            return airDomoLogs(main, statusLog());
        },
        kSideFiles, nullptr, {true});
    add("SideLogShiftedTooFar", "counts beyond the capacity",
        [] {
            TestLog st = statusLog();
            st.timeOffset = 600 * 3; // 3 records later, beyond a quarter of 8
            return airDomoLogs(airDomoMainLog(), st);
        },
        kSideFiles, nullptr, {true});
    add(
        "SideLogShorterThanItsShift", "counts negative",
        [] {
            // 40 samples allow a shift of 10; the status log starts 8 records later but holds 2.
            TestLog st = statusLog(2);
            st.timeOffset = 600 * 8;
            return airDomoLogs(airDomoMainLog(40), st);
        },
        kReads,
        [](const ModelRef& m, const ScriptedJobHost&) {
            // State mode is switched on even though the log adds nothing: 2 records less a shift
            // of 8 is -6 entries, which must end as a count of 0.
            EXPECT_NE(0u, m.settings->flags & SETTINGS_STATE_MODE);
            EXPECT_EQ(0, m.stateLog->count) << "a negative entry count appends nothing";
        },
        {true});
    add(
        "SideLogRecordCountHuge", "counts beyond the capacity",
        [] {
            TestLog st = statusLog();
            st.recordCount = 0xFFFFFFFFu;
            return airDomoLogs(airDomoMainLog(), st);
        },
        kReads,
        [](const ModelRef& m, const ScriptedJobHost&) {
            // The exact count is left open; what matters is that it stays within the state log's
            // room.
            EXPECT_GE(m.stateLog->count, 0);
            EXPECT_LE(m.stateLog->count, MAX_SAMPLES);
        },
        {true});
    return t;
}

std::vector<BadInput> visCases()
{
    std::vector<BadInput> t;
    auto add = [&](std::string name, const char* klass, std::function<Input()> make, const Expected& expected,
                   Check check = nullptr) {
        t.push_back({"Vis_" + name, klass, Reader::Vis, std::move(make), {}, expected, std::move(check)});
    };
    // Starts from a valid file with four rows, so the one edit is the only damage.
    auto edited = [](std::function<void(VisFile&)> edit) {
        return [edit] {
            VisFile v = visWithRows(4);
            edit(v);
            return only(v.bytes());
        };
    };
    // Data sets and state log are filled together row by row, so both must have the same count.
    auto rows = [](int n) {
        return [n](const ModelRef& m, const ScriptedJobHost&) {
            EXPECT_EQ(AIRDOMO_VIS_SETS, m.settings->dataCount);
            EXPECT_EQ(n, m.data[0]->count);
            EXPECT_EQ(n, m.stateLog->count);
        };
    };
    add(
        "Empty", "shorter than any header", [] { return only(QByteArray()); }, kVisLine1);
    add("FirstLineNotEmpty", "wrong magic", edited([](VisFile& v) { v.line1 = " \n"; }), kVisLine1);
    add("Line2Short", "records of the wrong length", edited([](VisFile& v) { v.line2 = "kurz\n"; }), visTitleLine(2));
    // 17 blanks, one more than the 16 the line must have, so a line too long is refused just like
    // one too short.
    add("Line3Long", "records of the wrong length", edited([](VisFile& v) { v.line3 = padded("", 17) + '\n'; }),
        visTitleLine(3));
    add("Line4Short", "records of the wrong length", edited([](VisFile& v) { v.line4.remove(0, 1); }), visTitleLine(4));
    add("Line5Short", "records of the wrong length", edited([](VisFile& v) { v.line5.remove(0, 1); }), visTitleLine(5));
    // A semicolon is replaced by a zero, so the line keeps its 39 characters and passes the length
    // check, and the field count is what fails.
    add("Line5NineFields", "records of the wrong length",
        edited([](VisFile& v) { v.line5 = "18.0;24.0;5.0;40;65;1.5;0.5;0;000:10:00\n"; }), kVisLine5Fields);
    add("Line7Short", "records of the wrong length", edited([](VisFile& v) { v.line7.remove(0, 1); }), visTitleLine(7));
    // The semicolon before Status is gone, but padding brings the line back to 191 characters, so
    // the eight fields are what is reported.
    add("Line7EightFields", "records of the wrong length",
        edited([](VisFile& v) { v.line7 = padded("Datum;Zeit;TI;rFI;aFI;TA;rFA;aFA Status", 191) + '\n'; }),
        kVisLine7Fields);
    // Truncation after every line of the preamble and after every row.
    const VisFile whole = visWithRows(3);
    const QByteArray bytes = whole.bytes();
    const Expected preambleMessage[] = {kVisLine1, visTitleLine(2), visTitleLine(3), visTitleLine(4), visTitleLine(5),
        visTitleLine(7), visTitleLine(7)};
    int at = 0;
    for (int line = 0; line <= 10; ++line) {
        const int cut = at;
        add(
            "CutAfterLine" + std::to_string(line), "truncated at a record boundary",
            [bytes, cut] { return only(bytes.left(cut)); }, line < 7 ? preambleMessage[line] : kReads,
            line < 7 ? Check() : rows(line - 7));
        at = bytes.indexOf('\n', at) + 1;
    }
    // The last 30 bytes run from the semicolon before the humidity 45 to the line end, so the
    // third row keeps just date, time and first value and is not stored.
    add(
        "CutInsideRow", "truncated at a record boundary", [bytes] { return only(bytes.chopped(30)); }, kReads, rows(2));
    add(
        "MegabyteFirstLine", "a line of many megabytes", [] { return only(QByteArray(int(16 * kMiB), ' ')); },
        kVisLine1);
    // The row breaks off in its third field, so it adds nothing to the four good rows before it.
    add("MegabyteRow", "a line of many megabytes",
        edited([](VisFile& v) { v.rows += "01.03.2021;11:00;" + QByteArray(int(16 * kMiB), '1'); }), kReads, rows(4));
    add("NulInTitleAndState", "embedded NUL in text fields", edited([](VisFile& v) {
        v.line2 = padded(QByteArray("Wohn\0haus", 9), 48) + '\n';
        v.rows += visRow("01.03.2021", "11:00", "21.5;45;7.2;3.0;80;4.4", QByteArray("OPTIMAL\0  ", 10));
    }),
        kReads, [](const ModelRef& m, const ScriptedJobHost&) {
            EXPECT_EQ(0, std::strncmp(m.settings->title, "Wohn", 4));
            ASSERT_EQ(5, m.stateLog->count);
            // The ten-byte state text with a NUL in it matches no known state and gives 0, while
            // the same word padded with blanks gives 5 in row 0. The row itself is kept.
            EXPECT_EQ(0, m.stateLog->state[4]);
            EXPECT_EQ(5, m.stateLog->state[0]);
        });
    add("NonLatin1Title", "non-Latin-1 text in names", edited([](VisFile& v) {
        v.line2 = padded("Stra\xc3\x9f"
                         "e \xe2\x82\xac",
                      48)
            + '\n';
    }),
        kReads, [](const ModelRef& m, const ScriptedJobHost&) {
            EXPECT_EQ(0,
                std::strncmp(m.settings->title,
                    "Stra\xc3\x9f"
                    "e \xe2\x82\xac - Keller",
                    20));
        });
    add(
        "ImpossibleDates", "impossible dates",
        [] {
            VisFile v;
            v.rows = visRow("30.02.2021", "10:00", "21.5;45;7.2;3.0;80;4.4", "OPTIMAL   ")
                + visRow("01.03.2021", "25:61", "21.5;45;7.2;3.0;80;4.4", "OPTIMAL   ")
                + visRow("28.03.2021", "02:30", "21.5;45;7.2;3.0;80;4.4", "OPTIMAL   ");
            return only(v.bytes());
        },
        kReads,
        [](const ModelRef& m, const ScriptedJobHost&) {
            // A row with an impossible date or clock is kept here as well, and the time inside the
            // spring gap resolves to the same instant as in the CSV reader.
            ASSERT_EQ(3, m.data[0]->count);
            EXPECT_EQ(1616895000000LL, m.data[0]->time[2]);
        });
    add(
        "NanInfHugeValues", "nan, inf and 1e400 in value fields",
        [] {
            VisFile v;
            v.rows = visRow("01.03.2021", "10:00", "nan;45;7.2;3.0;80;4.4", "OPTIMAL   ")
                + visRow("01.03.2021", "10:15", "inf;45;7.2;3.0;80;4.4", "OPTIMAL   ")
                + visRow("01.03.2021", "10:30", "1e400;45;7.2;3.0;80;4.4", "OPTIMAL   ");
            return only(v.bytes());
        },
        kReads,
        [](const ModelRef& m, const ScriptedJobHost&) {
            ASSERT_EQ(3, m.data[0]->count);
            // Differs from the controller CSV, where such fields become missing values: here they
            // are stored as 0.
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(0.0, m.data[0]->value[k]) << "a field that is no number gives 0, row " << k;
        });
    add(
        "MoreRowsThanTheCapacity", "counts beyond the capacity",
        [] {
            VisFile v;
            const QByteArray row = visRow("01.03.2021", "10:00", "21.5;45;7.2;3.0;80;4.4", "OPTIMAL   ");
            v.rows.reserve(row.size() * (MAX_SAMPLES + 2));
            for (int k = 0; k < MAX_SAMPLES + 2; ++k)
                v.rows += row;
            return only(v.bytes());
        },
        kReads,
        [](const ModelRef& m, const ScriptedJobHost& host) {
            EXPECT_EQ(MAX_SAMPLES, m.data[0]->count);
            EXPECT_EQ(MAX_SAMPLES, m.stateLog->count);
            EXPECT_EQ(QStringList{kTooManyData}, host.warnings);
        });
    return t;
}

std::vector<BadInput> allCases()
{
    std::vector<BadInput> t;
    // The four functions have the same type, so their addresses can stand in one braced list; a
    // new reader's cases are added here.
    for (auto* part : {&projectCases, &csvCases, &sampleLogCases, &visCases}) {
        std::vector<BadInput> p = (*part)();
        t.insert(t.end(), std::make_move_iterator(p.begin()), std::make_move_iterator(p.end()));
    }
    return t;
}

// A good file of each reader, read into the model after the bad one.
Input goodInput(Reader reader)
{
    // These files must fit goodDataCount() below, which gives the number of data sets expected
    // from each of them.
    switch (reader) {
    case Reader::Project:
        return only(smallProject());
    case Reader::Csv:
        return only(plainCsv());
    case Reader::SampleLog:
        return only(plainLog().bytes());
    case Reader::Vis:
        return only(visWithRows(4).bytes());
    }
    return {};
}

int goodDataCount(Reader reader)
{
    switch (reader) {
    case Reader::Project:
        return 1;
    case Reader::Csv:
    case Reader::SampleLog:
        return 2;
    case Reader::Vis:
        return AIRDOMO_VIS_SETS;
    }
    return 0;
}

void expectWithinCapacity(const ModelRef& m)
{
    EXPECT_GE(m.settings->dataCount, 0);
    EXPECT_LE(m.settings->dataCount, MAX_DATA_SETS);
    // Goes through all sets and not just the first dataCount, so a count left out of range in an
    // unused set shows too.
    for (int i = 0; i < MAX_DATA_SETS; ++i) {
        EXPECT_GE(m.data[i]->count, 0) << "data set " << i;
        EXPECT_LE(m.data[i]->count, MAX_SAMPLES) << "data set " << i;
    }
    EXPECT_GE(m.stateLog->count, 0);
    EXPECT_LE(m.stateLog->count, MAX_SAMPLES);
    EXPECT_GE(m.settings->rangeCount, 0);
    EXPECT_LE(m.settings->rangeCount, MAX_SAMPLES);
}

class BadInputTable : public ::testing::TestWithParam<BadInput> { };

// Runs the bad input and then a good one through the same reader, directory and model buffers.
// State that the first run leaves behind, in the model or on disk, would show in the second.
TEST_P(BadInputTable, ClearMessageAndTheModelStaysUsable)
{
    const BadInput& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto model = std::make_unique<ModelBuffers>();
    // The reference points into the buffers, so model has to live as long as m is used.
    const ModelRef m = model->ref();

    ScriptedJobHost host;
    host.answers = c.answers;
    const JobResult r = runReader(c.reader, dir.path(), c.make(), host, m);
    // The flag and the error kind are both compared, so a result that is ok but still carries an
    // error is noticed.
    EXPECT_EQ(c.expected.error == JobError::None, r.ok) << qPrintable(r.message);
    EXPECT_EQ(c.expected.error, r.error) << qPrintable(r.message);
    if (!c.expected.text.isEmpty()) {
        EXPECT_EQ(c.expected.text, r.message);
    }
    // Holds for refused files as well: whatever progress was reported must lie in 0 to 255.
    for (int v : host.progressValues) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 255);
    }
    // Checked after a refusal too, since a reader that fails half way may already have changed the
    // model.
    expectWithinCapacity(m);
    // The checks index into samples and settings that a refused file need not have set; the
    // failure itself was reported above.
    if (c.check && r.ok)
        c.check(m, host);

    // The program goes on: the same buffers take a good file.
    ScriptedJobHost again;
    // This host has no answers prepared and the good files have no side files. The remaining lines
    // need a successful import, hence the ASSERT that follows.
    const JobResult good = runReader(c.reader, dir.path(), goodInput(c.reader), again, m);
    ASSERT_TRUE(good.ok) << qPrintable(good.message);
    EXPECT_EQ(goodDataCount(c.reader), m.settings->dataCount);
    // A right number of data sets alone could be a leftover; the sample count shows that rows were
    // read.
    EXPECT_GT(m.data[0]->count, 0);
    expectWithinCapacity(m);
}

INSTANTIATE_TEST_SUITE_P(
    Readers, BadInputTable, ::testing::ValuesIn(allCases()), [](const ::testing::TestParamInfo<BadInput>& info) {
        std::string n = info.param.name;
        for (char& ch : n) {
            // GoogleTest allows letters, digits and underscores in these names, so DataCount-1
            // becomes DataCount_1. Names must still differ after this step. The cast is needed
            // because isalnum is undefined for negative char values.
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        }
        return n;
    });

} // namespace
