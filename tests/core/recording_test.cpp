// The import entries from a path: a FIFO in place of a recording or of a side file neither
// blocks nor counts as a file, and text saved with a byte order mark imports as its 8-bit
// form does.

#include "import/AirDomo.h"
#include "import/Recording.h"

#include "TestSupport.h"
#include "samplelog_builder.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include <sys/stat.h>

namespace {

using Entry = std::function<JobResult(const QString&, JobHost&, const ModelRef&)>;

// A FIFO or link a test left at the path is replaced, never written through.
void replaceFile(const QString& path, const QByteArray& bytes)
{
    // The result is ignored on purpose: on a first write there is nothing to remove.
    QFile::remove(path);
    writeFile(path, bytes);
}

void makeFifo(const QString& path)
{
    // mkfifo fails with EEXIST on an existing path, so a regular file that writeCsvSet or
    // writeBinarySet put there has to go first.
    QFile::remove(path);
    // A fatal assertion leaves only this helper; the calling test runs on, with the failure
    // recorded.
    ASSERT_EQ(0, mkfifo(QFile::encodeName(path).constData(), 0600)) << qPrintable(path);
}

// One run of an import entry: the constructor performs it, and the model, host and result stay
// together for the checks. Each run gets a fresh model and host, so nothing carries over from an
// earlier import.
struct Imported {
    std::unique_ptr<ModelBuffers> model = std::make_unique<ModelBuffers>();
    ScriptedJobHost host;
    JobResult result;

    Imported(const Entry& entry, const QString& path, std::vector<bool> answers = {})
    {
        // The answers must be in the host before the entry runs, because questions come up during
        // that call. With the default empty list, no answer is prepared.
        host.answers = std::move(answers);
        result = entry(path, host, model->ref());
    }
};

// The settings, data sets, state log and parameters of two imports are the same.
void expectSameModel(const ModelBuffers& a, const ModelBuffers& b, const char* what)
{
    // Compares raw bytes, so unused tails of the name buffers and any padding count too: both
    // models must start from the same bytes, not merely hold equal fields.
    EXPECT_EQ(0, std::memcmp(&a.settings, &b.settings, sizeof(settingsT))) << what;
    for (int i = 0; i < MAX_DATA_SETS; ++i) {
        // The counts must match before the arrays are compared, since the length is taken from `a`
        // alone; a mismatch ends the function here.
        ASSERT_EQ(a.data[i]->count, b.data[i]->count) << what << " set " << i;
        const size_t n = size_t(a.data[i]->count);
        EXPECT_EQ(0, std::memcmp(a.data[i]->time, b.data[i]->time, n * sizeof(qint64))) << what << " set " << i;
        // Bitwise, not by ==: two NaNs with the same bits pass, while 0.0 and -0.0 differ.
        EXPECT_EQ(0, std::memcmp(a.data[i]->value, b.data[i]->value, n * sizeof(double))) << what << " set " << i;
    }
    ASSERT_EQ(a.stateLog->count, b.stateLog->count) << what;
    EXPECT_EQ(0, std::memcmp(a.stateLog->state, b.stateLog->state, size_t(a.stateLog->count))) << what;
    EXPECT_EQ(0, std::memcmp(a.parameters, b.parameters, sizeof(_parameterType))) << what;
}

// ---- Fixtures --------------------------------------------------------------------------------

QString airDomoCsvMain()
{
    // Title line, header with a time and twelve columns, then four rows ten minutes apart. In row
    // k every column holds 10.5 + k, so the rows run from 10.5 to 13.5.
    QString main = QStringLiteral("SENSORWERTE\nZeit");
    for (int i = 0; i < 12; ++i)
        main += QStringLiteral(";s%1").arg(i);
    main += QLatin1Char('\n');
    for (int k = 0; k < 4; ++k) {
        // Width 2, base 10, padded with '0': k = 0 gives "10:00:00" and k = 3 gives "10:30:00".
        main += QStringLiteral("01.03.2021 10:%1:00").arg(10 * k, 2, 10, QLatin1Char('0'));
        for (int i = 0; i < 12; ++i)
            main += QStringLiteral(";%1").arg(10.5 + k);
        main += QLatin1Char('\n');
    }
    return main;
}

// Two rows against the four of airDomoCsvMain, at its first two times. A state log count of 2 in a
// test therefore comes from here, not from the number of samples.
const char kCsvStatus[] = "STATUS LOG\nZeit;x;a;b;c;d\n"
                          "01.03.2021 10:00:00;0;1;100;9;0\n"
                          "01.03.2021 10:10:00;0;1;100;18;0\n";
const char kCsvParameter[] = "PARAMETER\nheader\n0;0;40;60;18;24;5;30;2;1;0.5;-0.5;1;-1;7;8;9\n";
const char kCsvCard[] = "PARAMETER SDKARTE\nheader\n0;10;0;0;0;0;0;0;0\n";

// Writes the CSV set in `dir`; returns the main path and the side paths.
QString writeCsvSet(const QTemporaryDir& dir, const QByteArray& main, const QByteArray& status)
{
    // The side names are derived by airDomoCsvSidePaths rather than spelt out. Only the main path
    // is returned; a test that needs a side path derives it again from that.
    const QString path = dir.filePath(QStringLiteral("REC_TS01.CSV"));
    replaceFile(path, main);
    const AirDomoSidePaths side = airDomoCsvSidePaths(path);
    replaceFile(side.status, status);
    replaceFile(side.parameter, kCsvParameter);
    replaceFile(side.card, kCsvCard);
    return path;
}

TestLog binaryLog(const char* title, int channels, int records)
{
    TestLog log;
    log.title = title;
    log.channels = channels;
    // An index, so one less than the count: 8 records give 7. At least one record is expected.
    log.lastIndex = records - 1;
    // Interval and time base are the same for each log built here, so the 8 sensor records and the
    // 8 status records line up.
    log.interval = 600;
    log.timeBase = 1614592800u;
    log.recordCount = quint32(records);
    for (int r = 0; r < records; ++r)
        for (int c = 0; c < channels; ++c)
            log.set(r, c, 0x41200000u); // 10.0f, plausible everywhere
    return log;
}

QString writeBinarySet(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("KV_SA_01.LOG"));
    replaceFile(path, binaryLog("SENSORWERTE", 12, 8).bytes());
    TestLog status = binaryLog("STATUS LOG", 5, 8);
    // Overwrites the float pattern that binaryLog put into channels 1 to 3 with the integers 1,
    // 100 and 9, as in the first row of kCsvStatus. Channels 0 and 4 keep the pattern. This has to
    // happen before bytes() is taken.
    for (int r = 0; r < 8; ++r) {
        status.set(r, 1, 1);
        status.set(r, 2, 100);
        status.set(r, 3, 9);
    }
    const AirDomoSidePaths side = airDomoBinarySidePaths(path);
    replaceFile(side.status, status.bytes());
    replaceFile(side.parameter, binaryLog("PARAMETER", 16, 1).bytes());
    replaceFile(side.card, binaryLog("PARAMETER SDKARTE", 1, 1).bytes());
    return path;
}

QString padded(const QString& text, int length)
{
    // The last argument also cuts longer text, so the result has exactly `length` characters:
    // "Keller" at 16 gets ten blanks.
    return text.leftJustified(length, QLatin1Char(' '), true);
}

// An airDomo-VIS export with two rows, as text; its fixed widths count Latin-1 bytes.
QString visText()
{
    // Both status texts are ten characters wide: OPTIMAL with three blanks, and LÜFTEN EIN. In
    // UTF-8 the Ü takes two bytes and would make the second eleven, so the widths hold only in the
    // 8-bit form. The padded lines are plain ASCII.
    return QStringLiteral("\n") + padded(QStringLiteral("Wohnhaus Muster"), 48) + QLatin1Char('\n')
        + padded(QStringLiteral("Keller"), 16) + QLatin1Char('\n') + padded(QStringLiteral("airDomo-VIS"), 83)
        + QLatin1Char('\n') + QStringLiteral("18.0;24.0;5.0;40;65;1.5;0.5;0;0;0:10:00\n") + QStringLiteral("frei\n")
        + padded(QStringLiteral("Datum;Zeit;TI;rFI;aFI;TA;rFA;aFA;Status"), 191) + QLatin1Char('\n')
        + QStringLiteral("01.03.2021;10:00;21.5;45;7.2;3.0;80;4.4;OPTIMAL   \n")
        + QString::fromUtf8("01.03.2021;10:15;21.5;45;7.2;3.0;80;4.4;L\xC3\x9C"
                            "FTEN EIN\n");
}

QByteArray utf16(const QString& text, bool bigEndian)
{
    // Starts with the mark, then writes two bytes for each UTF-16 unit. The euro sign, U+20AC,
    // becomes 20 AC in big-endian order and AC 20 in little-endian; ASCII letters bring zero bytes
    // with them.
    QByteArray out = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (const QChar c : text) {
        const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
        out += bigEndian ? hi : lo;
        out += bigEndian ? lo : hi;
    }
    return out;
}

// The three ways of saving text with a byte order mark.
struct Encoding {
    const char* name;
    std::function<QByteArray(const QString&)> encode;
};
// The unmarked 8-bit form is not listed: each test imports it once as the reference and compares
// these three with it.
const Encoding kMarked[] = {
    {"UTF-8 with mark", [](const QString& t) { return QByteArray("\xEF\xBB\xBF") + t.toUtf8(); }},
    {"UTF-16 LE", [](const QString& t) { return utf16(t, false); }},
    {"UTF-16 BE", [](const QString& t) { return utf16(t, true); }},
};

// Latin-1 with '?' for what lies beyond it: what the readers get from marked text.
QByteArray eightBit(const QString& text)
{
    // Works by UTF-16 unit: the degree sign stays the byte 0xB0 and the euro sign becomes one '?'.
    // A character outside the basic plane would give two.
    QByteArray out;
    for (const QChar c : text)
        out += c.unicode() < 0x100 ? char(c.unicode()) : '?';
    return out;
}

} // namespace

TEST(RecordingFiles, AFifoAsTheRecordingIsNoFileAndDoesNotBlock)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("KV_SA_01.LOG"));
    makeFifo(fifo);
    // Set up before the first import. Opening a FIFO for reading normally waits for a writer, and
    // there is none here, so a blocking open would hang the test instead of failing it.
    Watchdog watchdog(30, "an import of a FIFO");
    const Entry entries[] = {importControllerCsvFile, importSampleLogFile, importAirDomoVisFile};
    for (const Entry& entry : entries) {
        Imported run(entry, fifo);
        EXPECT_EQ(JobError::OpenFailed, run.result.error);
        EXPECT_EQ(0, run.host.begun) << "no progress for a file that does not open";
        EXPECT_TRUE(run.host.progressValues.empty());
        EXPECT_TRUE(run.host.questions.isEmpty());
    }
}

// A side file that is a FIFO cannot be opened as a file, like a missing one: the side-file
// step is skipped before its question and the recording imports as a plain one.
TEST(RecordingFiles, AFifoAsASideFileSkipsTheSideFilesWithoutBlocking)
{
    struct Set {
        const char* kind;
        Entry entry;
        std::function<QString(const QTemporaryDir&)> write;
        std::function<AirDomoSidePaths(const QString&)> sidePaths;
    };
    // writeCsvSet takes the file contents as well, so a lambda brings it to the signature that
    // writeBinarySet already has.
    const Set sets[] = {
        {"CSV", importControllerCsvFile,
            [](const QTemporaryDir& d) { return writeCsvSet(d, airDomoCsvMain().toLatin1(), kCsvStatus); },
            airDomoCsvSidePaths},
        {"binary", importSampleLogFile, writeBinarySet, airDomoBinarySidePaths},
    };
    Watchdog watchdog(60, "an import with a FIFO as side file");
    for (const Set& set : sets) {
        for (int which = 0; which < 3; ++which) {
            // A new directory each round, so the FIFO of the previous round is gone and exactly
            // one side file is replaced.
            QTemporaryDir dir;
            ASSERT_TRUE(dir.isValid());
            const QString path = set.write(dir);
            {
                // The control run: with three regular side files and the answer yes, the state log
                // loads. Without it, the zeros checked below could just as well come from a broken
                // fixture.
                Imported all(set.entry, path, {true});
                ASSERT_TRUE(all.result.ok) << set.kind << ": " << qPrintable(all.result.message);
                EXPECT_EQ(1, all.model->settings.hasStateLog) << set.kind << ": the set loads as written";
            }
            const AirDomoSidePaths side = set.sidePaths(path);
            makeFifo(which == 0 ? side.status : which == 1 ? side.parameter : side.card);
            // Yes is prepared although no question is expected: if one were asked, it would be
            // recorded and the side files accepted, and the checks below would fail.
            Imported run(set.entry, path, {true});
            ASSERT_TRUE(run.result.ok) << set.kind << " " << which << ": " << qPrintable(run.result.message);
            EXPECT_TRUE(run.host.questions.isEmpty()) << set.kind << " " << which;
            EXPECT_EQ(0, run.model->settings.hasStateLog) << set.kind << " " << which;
            EXPECT_EQ(0u, run.model->settings.flags & SETTINGS_STATE_MODE) << set.kind << " " << which;
            EXPECT_EQ(0, run.model->stateLog->count) << set.kind << " " << which;
            EXPECT_GT(run.model->data[0]->count, 0) << set.kind << " " << which;
        }
    }
}

TEST(RecordingText, MarkedControllerCsvImportsAsItsEightBitForm)
{
    // A degree sign (Latin-1) and a euro sign (beyond it) in the names, CR LF line ends as a
    // spreadsheet program writes them.
    const QString text = QString::fromUtf8("Wohnung\r\nZeit;Temp \xC2\xB0"
                                           "C;Kosten \xE2\x82\xAC\r\n"
                                           "24.02.2023 10:00:00;21.5;3\r\n"
                                           "24.02.2023 10:10:00;22.0;4\r\n");
    QTemporaryDir dir;
    const QString plainPath = dir.filePath(QStringLiteral("plain.csv"));
    replaceFile(plainPath, eightBit(text));
    Imported plain(importControllerCsvFile, plainPath);
    ASSERT_TRUE(plain.result.ok);
    ASSERT_EQ(2, plain.model->data[1]->count);
    // The name keeps the Latin-1 byte. The literal is split because C is a hex digit and would
    // otherwise be read as part of the escape.
    EXPECT_STREQ("Temp \xB0"
                 "C",
        plain.model->settings.name[0]);
    for (const Encoding& e : kMarked) {
        const QString path = dir.filePath(QStringLiteral("marked.csv"));
        replaceFile(path, e.encode(text));
        Imported marked(importControllerCsvFile, path);
        ASSERT_TRUE(marked.result.ok) << e.name << ": " << qPrintable(marked.result.message);
        // The settings include the column names, so this also checks that the euro sign ends up as
        // the same '?' in each encoding.
        expectSameModel(*plain.model, *marked.model, e.name);
    }
}

TEST(RecordingText, MarkedAirDomoSetFindsItsSideFilesAndReadsMarkedOnes)
{
    QTemporaryDir plainDir, markedDir;
    Imported plain(importControllerCsvFile, writeCsvSet(plainDir, airDomoCsvMain().toLatin1(), kCsvStatus), {true});
    ASSERT_TRUE(plain.result.ok);
    ASSERT_EQ(2, plain.model->stateLog->count);
    for (const Encoding& e : kMarked) {
        // Only the main file and the status file are marked; parameter and card stay plain 8-bit,
        // so the set mixes encodings.
        const QString path
            = writeCsvSet(markedDir, e.encode(airDomoCsvMain()), e.encode(QString::fromLatin1(kCsvStatus)));
        Imported marked(importControllerCsvFile, path, {true});
        ASSERT_TRUE(marked.result.ok) << e.name << ": " << qPrintable(marked.result.message);
        // One question means the side-file step was reached, which depends on the title being read
        // past the mark.
        EXPECT_EQ(1, marked.host.questions.size()) << e.name << ": the title is recognised";
        expectSameModel(*plain.model, *marked.model, e.name);
    }
}

TEST(RecordingText, MarkedAirDomoVisImportsAsItsEightBitForm)
{
    QTemporaryDir dir;
    const QString plainPath = dir.filePath(QStringLiteral("plain.csv"));
    replaceFile(plainPath, eightBit(visText()));
    Imported plain(importAirDomoVisFile, plainPath);
    ASSERT_TRUE(plain.result.ok) << qPrintable(plain.result.message);
    ASSERT_EQ(2, plain.model->stateLog->count);
    // The second row carries the Ü. Its state is checked by value only in the reference; the
    // marked imports are then held to that model.
    EXPECT_EQ(12, plain.model->stateLog->state[1]) << "the keyword with its Latin-1 letter";
    for (const Encoding& e : kMarked) {
        const QString path = dir.filePath(QStringLiteral("marked.csv"));
        replaceFile(path, e.encode(visText()));
        Imported marked(importAirDomoVisFile, path);
        ASSERT_TRUE(marked.result.ok) << e.name << ": " << qPrintable(marked.result.message);
        expectSameModel(*plain.model, *marked.model, e.name);
    }
}

TEST(RecordingText, MarkedTextThatIsNoTextIsRefusedWithTheFirstLineError)
{
    QTemporaryDir dir;
    // Nine characters make 18 bytes, plus 2 for the mark and the added 'x': 21, so the last unit
    // is only half there.
    const QByteArray oddCsv = utf16(QStringLiteral("T\nZeit;A\n"), false) + 'x';
    // 0xC3 opens a two-byte sequence that the end of the file cuts off. In both inputs the first
    // line itself decodes, so the error reported for it stems from damage at the very end.
    const QByteArray brokenUtf8 = QByteArray("\xEF\xBB\xBF") + "T\nZeit;A\n\xC3";
    for (const QByteArray& bytes : {oddCsv, brokenUtf8}) {
        const QString path = dir.filePath(QStringLiteral("bad.csv"));
        replaceFile(path, bytes);
        Imported csv(importControllerCsvFile, path);
        EXPECT_EQ(JobError::CsvTitleLine, csv.result.error);
        Imported vis(importAirDomoVisFile, path);
        EXPECT_EQ(JobError::VisLine1, vis.result.error);
    }

    QTemporaryDir setDir;
    // The main file is sound; only the status file has an odd byte at its end.
    const QString main
        = writeCsvSet(setDir, airDomoCsvMain().toLatin1(), utf16(QString::fromLatin1(kCsvStatus), true) + 'x');
    Imported side(importControllerCsvFile, main, {true});
    // Unlike a side file that cannot be opened, one that opens but does not decode fails the
    // import instead of leaving a plain recording. The prepared yes lets the import go on to the
    // side files.
    EXPECT_EQ(JobError::AirDomoSideFiles, side.result.error);
}
