/*
 * Checks the loader of the side files that accompany a main sensor log, in CSV and in binary form,
 * together with the rules it rests on: state codes, path replacement, the twelve-set layout, the
 * plausibility filter and integer parsing. A file set holds the side files in memory, and a Model
 * stands for the main log already imported. A test changes the set, calls write(), scripts the
 * answer to the host's question and then calls load(). The outcome is read back from the Model's
 * buffers, settings and recorded host calls.
 */
#include "import/AirDomo.h"

#include "TestSupport.h"
#include "samplelog_builder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

constexpr JobError kSideError = JobError::AirDomoSideFiles;
// Compared as a whole with what the host recorded, so a change of wording in the loader has to be
// made here too.
const QString kQuestion = QStringLiteral(
    "File seems to be part of a airDomo sampling. Try to load the state and settings information too?");

// A model as the CSV or binary import leaves it: 12 data sets of `n` samples, 60 s apart.
struct Model {
    std::unique_ptr<ModelBuffers> m = std::make_unique<ModelBuffers>();
    ScriptedJobHost host;
    bool loaded = false;
    settingsT& s() { return m->settings; }

    explicit Model(qint64 firstTime = 1600000000000ll, int n = 100)
    {
        s().dataCount = 12;
        // In seconds, while fillDataSet gets the same step as 60000 ms; the two must agree, since
        // the status log is aligned by this interval.
        s().sampleInterval = 60;
        for (int i = 0; i < 12; ++i)
            fillDataSet(*m->data[i], n, firstTime, 60000, nullptr);
        s().firstTime = s().beginTime = s().viewBegin = firstTime;
        // 100 samples span 99 intervals, so the default model ends 5,940,000 ms after its first
        // sample.
        s().lastTime = s().endTime = s().viewEnd = firstTime + (n - 1) * 60000ll;
        s().rangeCount = n;
        std::strcpy(s().title, "SENSORWERTE");
    }
};

// Reads the text as local time, because it names no zone. Expected values therefore move with the
// machine's time zone, just as the times in the log text do.
qint64 localMs(const char* text)
{
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy hh:mm:ss")).toMSecsSinceEpoch();
}

} // namespace

// The cases fix an order of precedence. A nonzero d gives 7 whatever the rest says; then a = 0
// gives 1; then b = 200 gives 11 and b = 50 gives 0. With b = 100 the value of c picks the code,
// and values without one of their own, such as 13 and 0, give 12.
TEST(AirDomoState, CodeRule)
{
    struct Case {
        quint32 a, b;
        qint32 c;
        quint32 d;
        qint8 code;
    };
    const Case cases[] = {
        {5, 100, 18, 0, 3},
        {0, 100, 18, 0, 1},
        {5, 100, 18, 1, 7},
        {0, 100, 18, 1, 7},
        {5, 200, 18, 0, 11},
        {5, 50, 18, 0, 0},
        {0, 50, 0, 0, 1},
        {1, 100, -1, 0, 7},
        {1, 100, 9, 0, 5},
        {1, 100, 11, 0, 2},
        {1, 100, 12, 0, 4},
        {1, 100, 20, 0, 6},
        {1, 100, 13, 0, 12},
        {1, 100, 0, 0, 12},
        {1, 200, -1, 0, 11},
        {1, 0, 0, 0xFFFFFFFFu, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.code, airDomoStateCode(c.a, c.b, c.c, c.d)) << c.a << " " << c.b << " " << c.c << " " << c.d;
}

TEST(AirDomoState, DisplayTexts)
{
    // The position in the array is the state code, so the order of the texts matters.
    const char* texts[] = {"Manual Off", "Scheduler Off", "Frost Protection", "Too Cold Outside", "Too Hot Outside",
        "Conditions OK", "Weather adverse", "Sensor Alarm", "Sensor In Alarm", "Sensor Out Alarm", "No Data",
        "Manual On", "System running"};
    for (int code = 0; code <= 12; ++code)
        EXPECT_EQ(QString::fromLatin1(texts[code]), airDomoStateText(code)) << code;
    // Codes outside 0 to 12 fall back to the text of code 0. 127 and -128 are the ends of the
    // qint8 range in which states are stored.
    for (int other : {-1, 13, 127, -128})
        EXPECT_EQ(QStringLiteral("Manual Off"), airDomoStateText(other)) << other;
}

// Each side path is made from the one before it, not from the main path: status first, then
// parameter from status, then card from parameter. The inserted number is in capitals, while the
// rest of the name keeps its case.
TEST(AirDomoPaths, ReplacementsRunInSequenceIgnoringCase)
{
    struct Case {
        const char* path;
        const char* status;
        const char* parameter;
        const char* card;
    };
    const Case csv[] = {
        {"/d/TS01.csv", "/d/TS02.csv", "/d/TS03.csv", "/d/TS04.csv"},
        {"/d/ts01_x_Ts01.CSV", "/d/TS02_x_TS02.CSV", "/d/TS03_x_TS03.CSV", "/d/TS04_x_TS04.CSV"},
        {"/d/plain.csv", "/d/plain.csv", "/d/plain.csv", "/d/plain.csv"},
        // A TS02 already in the name is caught by the second replacement as well.
        {"/TS02/TS01.csv", "/TS02/TS02.csv", "/TS03/TS03.csv", "/TS04/TS04.csv"},
    };
    for (const Case& c : csv) {
        const AirDomoSidePaths p = airDomoCsvSidePaths(QString::fromLatin1(c.path));
        EXPECT_EQ(QString::fromLatin1(c.status), p.status) << c.path;
        EXPECT_EQ(QString::fromLatin1(c.parameter), p.parameter) << c.path;
        EXPECT_EQ(QString::fromLatin1(c.card), p.card) << c.path;
    }
    // In the binary form the replaced part takes in the extension: kv_sa_ keeps its small letters,
    // but .log comes back as .LOG.
    const AirDomoSidePaths b = airDomoBinarySidePaths(QStringLiteral("/card/kv_sa_01.log"));
    EXPECT_EQ(QStringLiteral("/card/kv_sa_02.LOG"), b.status);
    EXPECT_EQ(QStringLiteral("/card/kv_sa_03.LOG"), b.parameter);
    EXPECT_EQ(QStringLiteral("/card/kv_sa_04.LOG"), b.card);

    settingsT s;
    initSettings(s, 0);
    // Name and title must both match. The name may be in any case but must end with .LOG, and the
    // title is compared in full: SENSORWERTE2 is refused for a path that passed with SENSORWERTE.
    std::strcpy(s.title, "SENSORWERTE");
    EXPECT_TRUE(isAirDomoMainLog(QStringLiteral("/x/KV_SA_01.LOG"), s));
    EXPECT_TRUE(isAirDomoMainLog(QStringLiteral("/x/kv_sa_01.log"), s));
    EXPECT_FALSE(isAirDomoMainLog(QStringLiteral("/x/KV_SA_02.LOG"), s));
    EXPECT_FALSE(isAirDomoMainLog(QStringLiteral("KV_SA_01.LOG.bak"), s));
    std::strcpy(s.title, "SENSORWERTE2");
    EXPECT_FALSE(isAirDomoMainLog(QStringLiteral("/x/KV_SA_01.LOG"), s));
}

TEST(AirDomoCompletion, FixedLayoutFlagsAndStateMode)
{
    settingsT s;
    initSettings(s, 0);
    // Nine sets go in, yet all twelve entries are expected to be filled below, so the layout does
    // not depend on the count found before.
    s.dataCount = 9;
    completeAirDomo(s);
    const quint32 flags[12] = {3, 7, 1, 1, 1, 1, 0, 0, 0, 1, 1, 1}; // sets 9..11 have no box to uncheck
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(flags[i], s.lineFlags[i]) << i;
        EXPECT_EQ(8, s.valueType[i]) << i;
        EXPECT_STREQ(airDomoSetLayout(i).name, s.name[i]) << i;
    }
    EXPECT_STREQ("abs. Feuchte Aussen", s.name[0]);
    EXPECT_STREQ("rel. Feuchte Innen Zone II", s.name[11]);
    // The C is written as \x43 because a hex escape takes in every hex digit that follows, and
    // \xB0C would be read as one character. Comparing three bytes includes the terminating zero.
    EXPECT_EQ(0, std::memcmp(s.unit[1], "\xB0\x43\0", 3));
    EXPECT_STREQ("g/kg", s.unit[9]);
    EXPECT_STREQ("%", s.unit[5]);
    EXPECT_EQ(-15.0, s.axisMin[4]);
    EXPECT_EQ(35.0, s.axisMax[4]);
    EXPECT_EQ(0, s.decimals[2]);
    EXPECT_EQ(1, s.decimals[3]);
    EXPECT_EQ(1, s.hasStateLog);
    // Compared for equality, so a further flag left set by the completion would fail here as well.
    EXPECT_EQ(SETTINGS_SHOW_TITLE | SETTINGS_STATE_MODE, s.flags);
}

// Sets 0 to 2, 3 to 5, 6 to 8 and 9 to 11 form the groups 0 to 3, each with absolute humidity,
// temperature and relative humidity. One bad value turns the three values of its group missing at
// that index. Bounds count as plausible, and group 0 accepts temperatures down to -40 where the
// others stop at -10.
TEST(AirDomoFilter, GroupsAreDroppedTogether)
{
    // Plausible base values per set, then one change per case.
    const double base[12] = {8, 10, 50, 8, 21, 50, 8, 21, 50, 8, 21, 50};
    struct Case {
        const char* what;
        int set;
        double value;
        int missingGroup; // -1: nothing changes
    };
    const Case cases[] = {
        {"inside temperature -12", 4, -12, 1},
        {"outside temperature -12 is plausible", 1, -12, -1},
        {"outside temperature -41", 1, -41, 0},
        {"zone II humidity 101", 11, 101, 3},
        {"zone I abs. humidity 0.4", 6, 0.4, 2},
        {"abs. humidity on its bound 0.5", 3, 0.5, -1},
        {"abs. humidity on its bound 50", 9, 50, -1},
        {"outside temperature on its bound -40", 1, -40, -1},
        {"inside temperature on its bound -10", 7, -10, -1},
        {"rel. humidity on its bound 5", 2, 5, -1},
        {"rel. humidity on its bound 100", 8, 100, -1},
        {"a missing value takes its group along", 10, VALUE_MISSING, 3},
        {"set 0 missing: index left alone", 0, VALUE_MISSING, -2},
    };
    for (const Case& c : cases) {
        ModelBuffers m;
        for (int i = 0; i < 12; ++i) {
            m.data[i]->count = 2;
            // Both samples start out plausible and only index 1 is changed below, so index 0 shows
            // that the filter works sample by sample.
            m.data[i]->value[0] = m.data[i]->value[1] = base[i];
        }
        m.data[c.set]->value[1] = c.value;
        // -2 marks the case in which set 0 itself is missing. The filter then passes over the
        // whole index, and the -30 planted here must survive although it lies below -10.
        if (c.missingGroup == -2)
            m.data[4]->value[1] = -30; // an implausible inside temperature that stays
        airDomoPlausibilityFilter(m.ref());
        for (int i = 0; i < 12; ++i) {
            EXPECT_EQ(base[i], m.data[i]->value[0]) << c.what << " set " << i;
            double expected = i == c.set ? c.value : base[i];
            if (c.missingGroup == -2 && i == 4)
                expected = -30;
            // Comes last so that it overrides the changed value too: for set 11 with 101, 11 / 3 =
            // 3, and sets 9 to 11 are all expected to be missing.
            if (c.missingGroup >= 0 && i / 3 == c.missingGroup)
                expected = VALUE_MISSING;
            EXPECT_EQ(expected, m.data[i]->value[1]) << c.what << " set " << i;
        }
    }
}

// Both parsers get the same texts, and the range decides: 4294967295 fits only the unsigned one,
// -1 only the signed one. Blanks around the number and a plus sign are accepted; an empty text, a
// fraction or a trailing letter is not.
TEST(AirDomoText, Integers)
{
    struct IntCase {
        const char* text;
        bool uok;
        quint32 u;
        bool sok;
        qint32 s;
    };
    const IntCase ints[] = {
        {"0", true, 0, true, 0},
        {" 42 ", true, 42, true, 42},
        {"+7", true, 7, true, 7},
        {"-1", false, 0, true, -1},
        {"4294967295", true, 4294967295u, false, 0},
        {"4294967296", false, 0, false, 0},
        {"-2147483648", false, 0, true, INT_MIN},
        {"2147483648", true, 2147483648u, false, 0},
        {"1.5", false, 0, false, 0},
        {"", false, 0, false, 0},
        {"12a", false, 0, false, 0},
        {"99999999999999999999999", false, 0, false, 0},
    };
    for (const IntCase& c : ints) {
        quint32 u = 0;
        qint32 s = 0;
        const qsizetype len = qsizetype(std::strlen(c.text));
        EXPECT_EQ(c.uok, parseUInt32(c.text, len, &u)) << c.text;
        EXPECT_EQ(c.sok, parseInt32(c.text, len, &s)) << c.text;
        // The output is compared after success only; what a failed call leaves in it is not
        // tested.
        if (c.uok) {
            EXPECT_EQ(c.u, u) << c.text;
        }
        if (c.sok) {
            EXPECT_EQ(c.s, s) << c.text;
        }
        // The toolkit's conversion agrees where it accepts the text.
        bool ok = false;
        const int qs = QByteArray(c.text).toInt(&ok);
        // Only the signed result can be held against toInt, which covers the same 32-bit range.
        EXPECT_EQ(c.sok, ok) << c.text;
        if (ok) {
            EXPECT_EQ(c.s, qs) << c.text;
        }
    }
}

// ---- CSV side files ---------------------------------------------------------------------

namespace {

// The three CSV side files with their defaults. Tests edit the byte arrays before write() puts
// them on disk.
struct CsvSet {
    QTemporaryDir dir;
    QString main;
    // Two heading lines, then rows whose last four fields go into the state code. The four rows
    // give 3, 1, 7 and 11, and the closing line without fields must not become an entry.
    QByteArray status = "STATUS LOG\nTime;x;a;b;c;d\n"
                        "13.09.2020 14:26:40;0;5;100;18;0\n"
                        "13.09.2020 14:27:40;0;0;100;18;0\n"
                        "13.09.2020 14:28:40;0;5;100;18;1\n"
                        "13.09.2020 14:29:40;0;1;200;0;0\n"
                        "end\n";
    // The first two fields of a row are not parameters; the values start at the third. The two
    // rows differ in every value, so taking the wrong row shows up in each field.
    QByteArray parameter = "PARAMETER\nheader\n"
                           "0;0;40;60;18;24;5;30;2;1;0.5;-0.5;1;-1;7;8;9\n"
                           "0;0;41.5;61;18.5;24.5;5.5;31;2.5;1.5;0.25;-0.25;1.5;-1.5;17;18;19\n";
    // The second field is the interval. The last row counts, so 15 is expected, and it is stored
    // as it stands, whereas the binary card's word is multiplied by 60.
    QByteArray card = "PARAMETER SDKARTE\nheader\n0;10;0;0;0;0;0;0;0\n0;15;0;0;0;0;0;0;0\n";

    CsvSet() { main = dir.filePath(QStringLiteral("REC_TS01.CSV")); }
    void write(bool withCard = true)
    {
        writeFile(main, "SENSORWERTE\n");
        // The names are spelled out instead of being taken from airDomoCsvSidePaths, so a wrong
        // replacement rule ends in files that are not found.
        writeFile(dir.filePath(QStringLiteral("REC_TS02.CSV")), status);
        writeFile(dir.filePath(QStringLiteral("REC_TS03.CSV")), parameter);
        if (withCard)
            writeFile(dir.filePath(QStringLiteral("REC_TS04.CSV")), card);
    }
    // cut is the length of the line terminator in bytes, 1 for a line feed and 2 for carriage
    // return and line feed.
    JobResult load(Model& m, int cut = 1, char sep = ';')
    {
        return loadAirDomoCsvSideFiles(main, cut, sep, m.host, m.m->ref(), &m.loaded);
    }
};

} // namespace

TEST(AirDomoCsv, LoadsStatesParametersAndInterval)
{
    CsvSet set;
    set.write();
    // The model starts at the time of the first status row, which gives a shift of zero.
    Model m(localMs("13.09.2020 14:26:40"));
    m.host.answers = {true};
    const JobResult r = set.load(m);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_TRUE(m.loaded);
    EXPECT_EQ(QStringList{kQuestion}, m.host.questions);
    ASSERT_EQ(4, m.m->stateLog->count);
    EXPECT_EQ(3, m.m->stateLog->state[0]);
    EXPECT_EQ(1, m.m->stateLog->state[1]);
    EXPECT_EQ(7, m.m->stateLog->state[2]);
    EXPECT_EQ(11, m.m->stateLog->state[3]);
    const _parameterType& p = *m.m->parameters;
    EXPECT_EQ(41.5, p.humidityInMin); // the second row stands
    EXPECT_EQ(61.0, p.humidityInMax);
    EXPECT_EQ(18.5, p.tempInMin);
    EXPECT_EQ(24.5, p.tempInMax);
    EXPECT_EQ(5.5, p.frostProtection);
    EXPECT_EQ(31u, p.controlTime);
    EXPECT_EQ(2.5, p.hysteresisOn);
    EXPECT_EQ(1.5, p.hysteresisOff);
    EXPECT_EQ(0.25, p.offsetTempIn);
    EXPECT_EQ(-0.25, p.offsetTempOut);
    EXPECT_EQ(1.5, p.offsetHumidityIn);
    EXPECT_EQ(-1.5, p.offsetHumidityOut);
    EXPECT_EQ(17u, p.auxParam1);
    EXPECT_EQ(18u, p.auxParam2);
    EXPECT_EQ(19u, p.auxParam3);
    EXPECT_EQ(15, p.interval);
    EXPECT_EQ(1, m.s().hasStateLog);
    EXPECT_TRUE(m.s().flags & SETTINGS_STATE_MODE);
    EXPECT_STREQ("Temp Aussen", m.s().name[1]);
    // The whole sequence is compared, so an added, dropped or repeated step fails. The binary
    // loader is held to the same five values.
    EXPECT_EQ((std::vector<int>{1, 10, 180, 250, 255}), m.host.progressValues);
}

TEST(AirDomoCsv, SkipsSilentlyOrOnNo)
{
    {
        CsvSet set;
        set.write(false); // no TS04 file
        Model m;
        // A missing side file is no error: the load succeeds, asks nothing and leaves the state
        // log flag at 0.
        ASSERT_TRUE(set.load(m).ok);
        EXPECT_FALSE(m.loaded);
        EXPECT_TRUE(m.host.questions.isEmpty());
        EXPECT_EQ(0, m.s().hasStateLog);
    }
    CsvSet set;
    set.write();
    Model m;
    m.host.answers = {false};
    ASSERT_TRUE(set.load(m).ok);
    EXPECT_FALSE(m.loaded);
    EXPECT_EQ(1, m.host.questions.size());
    EXPECT_EQ(0, m.s().hasStateLog);
    // A name here would mean that the fixed layout had been applied in spite of the no.
    EXPECT_STREQ("", m.s().name[0]);
}

TEST(AirDomoCsv, FailsOnTitlesAndAStatusLogOutOfStep)
{
    struct Case {
        const char* what;
        // With an interval of 60 s, a shift of 30000 ms either way still passes and 30001 ms
        // fails. At 30000 the data starts at 14:27:10 against the first status row at 14:26:40.
        qint64 shift; // firstTime minus the status log's first row, ms
        // Points to the byte array whose title is replaced; null leaves all three files at their
        // defaults.
        QByteArray CsvSet::*file;
        QByteArray title;
        bool ok;
    };
    // Titles are compared exactly: a longer one, a shorter one and one in small letters all fail.
    // A zero byte ends the title, so the last case passes; its length of 22 is given because the
    // plain constructor would stop at that zero.
    const Case cases[] = {
        {"exactly half an interval", 30000, nullptr, {}, true},
        {"exactly half an interval later", -30000, nullptr, {}, true},
        {"one millisecond more", 30001, nullptr, {}, false},
        {"status title", 0, &CsvSet::status, "STATUS LOG2", false},
        {"status title in lower case", 0, &CsvSet::status, "status log", false},
        {"parameter title", 0, &CsvSet::parameter, "PARAMETERS", false},
        {"card title", 0, &CsvSet::card, "PARAMETER", false},
        {"title up to a zero byte", 0, &CsvSet::card, QByteArray("PARAMETER SDKARTE\0junk", 22), true},
    };
    for (const Case& c : cases) {
        CsvSet set;
        if (c.file) {
            QByteArray& f = set.*c.file;
            // Swaps the first line only; the text from its line feed onwards stays, so the rows
            // remain valid and the title alone decides.
            f = c.title + f.mid(f.indexOf('\n'));
        }
        set.write();
        Model m(localMs("13.09.2020 14:26:40") + c.shift);
        m.host.answers = {true};
        const JobResult r = set.load(m);
        EXPECT_EQ(c.ok, r.ok) << c.what;
        if (!c.ok) {
            EXPECT_EQ(kSideError, r.error) << c.what;
        }
    }
}

// Without "TS01" in its name every side-file name is the recording's own: nothing is offered
// and the recording imports plainly (asking would end in the side-file error).
TEST(AirDomoCsv, APathWithoutTheNumberOffersNoSideFiles)
{
    QTemporaryDir dir;
    const QString main = dir.filePath(QStringLiteral("record.csv"));
    writeFile(main, "SENSORWERTE\nTime;a\n");
    Model m;
    m.host.answers = {true};
    const JobResult r = loadAirDomoCsvSideFiles(main, 1, ';', m.host, m.m->ref(), &m.loaded);
    EXPECT_TRUE(m.host.questions.isEmpty());
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(m.loaded);
}

// The loader is told the terminator length and the separator of the main file and must apply both
// to the side files. Numbers use a decimal point, so the comma can separate fields without
// splitting one.
TEST(AirDomoCsv, TerminatorAndSeparatorOfTheMainFile)
{
    CsvSet set;
    for (QByteArray* f : {&set.status, &set.parameter, &set.card}) {
        f->replace('\n', "\r\n");
        f->replace(';', ',');
    }
    set.write();
    Model m(localMs("13.09.2020 14:26:40"));
    m.host.answers = {true};
    ASSERT_TRUE(set.load(m, 2, ',').ok);
    EXPECT_EQ(4, m.m->stateLog->count);
    EXPECT_EQ(15, m.m->parameters->interval);
    // The last field of the last row, the one that stands right before the two-byte terminator.
    EXPECT_EQ(19u, m.m->parameters->auxParam3);
}

// Ten rows too many are dropped without an error. All rows carry the same time, and the load still
// succeeds, so the step between rows plays no part. Each row has a = 1, b = 100 and c = 9, which
// gives code 5.
TEST(AirDomoCsv, StatusLogStopsAtTheStateLogCapacity)
{
    CsvSet set;
    set.status = "STATUS LOG\nheader\n";
    const QByteArray row = "13.09.2020 14:26:40;0;1;100;9;0\n";
    set.status.reserve(row.size() * (MAX_SAMPLES + 11) + 32);
    for (int i = 0; i < MAX_SAMPLES + 10; ++i)
        set.status += row;
    set.write();
    Model m(localMs("13.09.2020 14:26:40"));
    m.host.answers = {true};
    ASSERT_TRUE(set.load(m).ok);
    EXPECT_EQ(MAX_SAMPLES, m.m->stateLog->count);
    EXPECT_EQ(5, m.m->stateLog->state[MAX_SAMPLES - 1]);
}

// ---- Binary side files ------------------------------------------------------------------

namespace {

// In seconds, the same moment as the Model's default first time in milliseconds. It is widened to
// 64 bits before each multiplication by 1000, as the product does not fit 32 bits.
const quint32 kBase = 1600000000u;

// Six inputs c with six different codes, so that records a few slots apart differ.
qint32 cOfRecord(int r)
{
    // With a = 1 and b = 100 these give the codes 7, 5, 2, 4, 3 and 6. A shift by a multiple of
    // six records would look aligned, so tests need other shifts, such as 3 or 10.
    static const qint32 c[6] = {-1, 9, 11, 12, 18, 20};
    return c[r % 6];
}

// The three binary side files as editable logs. Positions in the ring are given in bytes: slot
// times channels times 4.
struct BinSet {
    QTemporaryDir dir;
    QString main;
    TestLog status, parameter, card;

    BinSet()
    {
        main = dir.filePath(QStringLiteral("KV_SA_01.LOG"));
        status.title = "STATUS LOG";
        status.channels = 5;
        // Slots 0 to 99 form the ring, but the loop below fills 1000, so a test can raise
        // lastIndex to 999 without writing further records.
        status.lastIndex = 99;
        status.recordCount = 100;
        status.timeBase = kBase;
        // Record r: a = 1, b = 100, c cycles through six codes.
        for (int r = 0; r < 1000; ++r) {
            status.set(r, 1, 1);
            status.set(r, 2, 100);
            // A c of -1 is stored as 0xFFFFFFFF and has to be read back as signed to give code 7.
            status.set(r, 3, quint32(cOfRecord(r)));
        }
        parameter.title = "PARAMETER";
        parameter.channels = 16;
        parameter.lastIndex = 1;
        parameter.recordCount = 2;
        card.title = "PARAMETER SDKARTE";
        card.channels = 2;
        card.lastIndex = 1;
        card.recordCount = 2;
        card.set(0, 0, 5);
        card.set(1, 0, 10);
    }
    void write()
    {
        // Loads succeed although this is no valid log, so the side-file loader does not depend on
        // the main file's content.
        writeFile(main, "main");
        writeFile(dir.filePath(QStringLiteral("KV_SA_02.LOG")), status.bytes());
        writeFile(dir.filePath(QStringLiteral("KV_SA_03.LOG")), parameter.bytes());
        writeFile(dir.filePath(QStringLiteral("KV_SA_04.LOG")), card.bytes());
    }
    // repaired tells the loader whether the main log went through the overflow repair; the status
    // log then has to be treated the same way.
    JobResult load(Model& m, bool repaired = false)
    {
        SampleWorkBuffer work;
        return loadAirDomoBinarySideFiles(main, repaired, work, m.host, m.m->ref(), &m.loaded);
    }
};

// Takes the expected code from the function the loader should agree with; the code rule itself is
// pinned by the table in the CodeRule test.
qint8 codeOfRecord(int r)
{
    return airDomoStateCode(1, 100, cOfRecord(r), 0);
}

} // namespace

TEST(AirDomoBinary, StatusLogAlignment)
{
    struct Case {
        const char* what;
        qint64 offsetSeconds; // status start minus data start
        int entries;
        int leadingNoData;
        int firstRecord;
    };
    // 180 s make a shift of 180 / 60 = 3, and 100 - 3 = 97 entries remain either way. Starting
    // late, entries 0 to 2 have no data and entry 96 holds record 93; starting early, entry 0
    // holds record 3. 59 / 60 gives 0, so that log counts as aligned.
    const Case cases[] = {
        {"aligned", 0, 100, 0, 0},
        {"three records after the data", 180, 97, 3, 0},
        {"three records before the data", -180, 97, 0, 3},
        {"half an interval rounds toward zero", 59, 100, 0, 0},
    };
    for (const Case& c : cases) {
        BinSet set;
        // Added in 64 bits because the offset can be negative, and narrowed afterwards.
        set.status.timeBase = quint32(qint64(kBase) + c.offsetSeconds);
        set.write();
        Model m(qint64(kBase) * 1000);
        m.host.answers = {true};
        const JobResult r = set.load(m);
        ASSERT_TRUE(r.ok) << c.what;
        ASSERT_EQ(c.entries, m.m->stateLog->count) << c.what;
        for (int e = 0; e < c.entries; ++e) {
            const qint8 expected
                = e < c.leadingNoData ? STATE_NO_DATA : codeOfRecord(e - c.leadingNoData + c.firstRecord);
            ASSERT_EQ(expected, m.m->stateLog->state[e]) << c.what << " entry " << e;
        }
    }
}

TEST(AirDomoBinary, StatusLogRingMissingRecordsAndShortLogs)
{
    {
        // Ring start at slot 98 of 100: 98, 99, then 0...
        BinSet set;
        set.status.writePosition = 98 * 5 * 4;
        // Word 0 alone marks the record as missing; its words 1 to 3 still hold values that would
        // give a code.
        set.status.set(99, 0, VALUE_MISSING_BITS);
        set.write();
        Model m(qint64(kBase) * 1000);
        m.host.answers = {true};
        ASSERT_TRUE(set.load(m).ok);
        ASSERT_EQ(100, m.m->stateLog->count);
        EXPECT_EQ(codeOfRecord(98), m.m->stateLog->state[0]);
        EXPECT_EQ(STATE_NO_DATA, m.m->stateLog->state[1]);
        EXPECT_EQ(codeOfRecord(0), m.m->stateLog->state[2]);
    }
    {
        // Fewer records than the shift: no entry at all.
        BinSet set;
        // 2 records minus a shift of 3 would be negative. The result is an empty state log and a
        // successful load, not an error.
        set.status.recordCount = 2;
        set.status.timeBase = kBase + 3 * 60;
        set.write();
        Model m(qint64(kBase) * 1000);
        m.host.answers = {true};
        ASSERT_TRUE(set.load(m).ok);
        EXPECT_EQ(0, m.m->stateLog->count);
    }
    {
        // A shift of more records than the ring holds goes round it.
        BinSet set;
        // The ring has 10 slots. A shift of 23 leaves 40 - 23 = 17 entries, the first from slot 23
        // % 10 = 3, and entry 7 from slot 30 % 10 = 0.
        set.status.lastIndex = 9;
        set.status.recordCount = 40;
        set.status.timeBase = kBase - 23 * 60;
        set.write();
        Model m(qint64(kBase) * 1000);
        m.host.answers = {true};
        ASSERT_TRUE(set.load(m).ok);
        ASSERT_EQ(17, m.m->stateLog->count);
        EXPECT_EQ(codeOfRecord(3), m.m->stateLog->state[0]);
        EXPECT_EQ(codeOfRecord(0), m.m->stateLog->state[7]);
    }
}

TEST(AirDomoBinary, ParameterScalingsAndCardInterval)
{
    BinSet set;
    // Word 0 is no parameter. Temperatures, frost protection and hysteresis are hundredths, so
    // 2450 gives 24.5. Humidities and their offsets are divided by 200: 9000 gives 45 and -100
    // gives -0.5. The control time and the last three words are taken as they stand, and negative
    // values rely on a signed read.
    const quint32 words[16]
        = {0, 9000, 13000, quint32(-250), 2450, 500, 31, 200, 100, quint32(-50), 75, quint32(-100), 300, 17, 18, 19};
    for (int w = 0; w < 16; ++w)
        set.parameter.set(1, w, words[w]); // slot 1 is the last record
    set.write();
    Model m(qint64(kBase) * 1000);
    m.host.answers = {true};
    ASSERT_TRUE(set.load(m).ok);
    const _parameterType& p = *m.m->parameters;
    EXPECT_EQ(45.0, p.humidityInMin);
    EXPECT_EQ(65.0, p.humidityInMax);
    EXPECT_EQ(-2.5, p.tempInMin);
    EXPECT_EQ(24.5, p.tempInMax);
    EXPECT_EQ(5.0, p.frostProtection);
    EXPECT_EQ(31u, p.controlTime);
    EXPECT_EQ(2.0, p.hysteresisOn);
    EXPECT_EQ(1.0, p.hysteresisOff);
    EXPECT_EQ(-0.5, p.offsetTempIn);
    EXPECT_EQ(0.75, p.offsetTempOut);
    EXPECT_EQ(-0.5, p.offsetHumidityIn);
    EXPECT_EQ(1.5, p.offsetHumidityOut);
    EXPECT_EQ(17u, p.auxParam1);
    EXPECT_EQ(18u, p.auxParam2);
    EXPECT_EQ(19u, p.auxParam3);
    EXPECT_EQ(600, p.interval); // word 0 of the last card record, in minutes
    EXPECT_TRUE(m.loaded);
    EXPECT_EQ(1, m.s().hasStateLog);
    EXPECT_EQ((std::vector<int>{1, 10, 180, 250, 255}), m.host.progressValues);
}

TEST(AirDomoBinary, OverflowRepairCarriesOver)
{
    BinSet set;
    set.status.lastIndex = 999;
    set.status.writePosition = 10 * 5 * 4; // p = 10
    // Repaired, the 10 slots before p join the 90 records, which makes 100 entries. Otherwise the
    // offset of 600 s is a shift of 600 / 60 = 10 and 90 - 10 = 80 remain. Unlike the late start
    // in the alignment test, slot 10 leaves room to step back, so no entry without data leads the
    // log.
    set.status.recordCount = 90;
    set.status.timeOffset = 600; // after the repair the log starts at the time base
    set.write();
    for (bool repaired : {true, false}) {
        Model m(qint64(kBase) * 1000);
        m.host.answers = {true};
        ASSERT_TRUE(set.load(m, repaired).ok);
        // Unrepaired, the log starts 10 records after the data, read from slot 10 - 10.
        ASSERT_EQ(repaired ? 100 : 80, m.m->stateLog->count);
        EXPECT_EQ(codeOfRecord(0), m.m->stateLog->state[0]);
        EXPECT_EQ(codeOfRecord(repaired ? 99 : 79), m.m->stateLog->state[m.m->stateLog->count - 1]);
    }
}

TEST(AirDomoBinary, Failures)
{
    struct Case {
        const char* what;
        // Gets the model too, because one case spoils the sampling interval and not a file. It has
        // to run before write(), which turns the logs into bytes.
        void (*change)(BinSet&, Model&);
    };
    // The magic takes 64 bytes and the header the next 3008, so 64 + 100 cuts inside the header
    // and 3082 ten bytes into the records. Slot 400 lies beyond the last index of 99. An interval
    // of 0 must end in an error, as the shift is counted in intervals. A shift of 26 exceeds 100 /
    // 4 = 25.
    const Case cases[] = {
        {"wrong status title", [](BinSet& s, Model&) { s.status.title = "STATUS"; }},
        {"wrong parameter title", [](BinSet& s, Model&) { s.parameter.title = "PARAMETER SDKARTE"; }},
        {"wrong card title", [](BinSet& s, Model&) { s.card.title = "PARAMETER"; }},
        {"card with 17 channels", [](BinSet& s, Model&) { s.card.channels = 17; }},
        {"short record area", [](BinSet& s, Model&) { s.parameter.cutAt = 64 + 3008 + 10; }},
        {"short header", [](BinSet& s, Model&) { s.card.cutAt = 64 + 100; }},
        {"ring outside the buffer", [](BinSet& s, Model&) { s.status.writePosition = 400 * 5 * 4; }},
        {"sampling interval 0", [](BinSet&, Model& m) { m.s().sampleInterval = 0; }},
        {"shifted by more than a quarter", [](BinSet& s, Model&) { s.status.timeBase = kBase + 26 * 60; }},
    };
    for (const Case& c : cases) {
        BinSet set;
        Model m(qint64(kBase) * 1000);
        m.host.answers = {true};
        c.change(set, m);
        set.write();
        const JobResult r = set.load(m);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_EQ(kSideError, r.error) << c.what;
    }
    // A wrong magic in the last file fails before any header is read.
    BinSet set;
    set.write();
    QFile card(set.dir.filePath(QStringLiteral("KV_SA_04.LOG")));
    // ReadWrite keeps the existing bytes, where WriteOnly alone would empty the file. Byte 63 is
    // the last one of the magic, and closing flushes the change before the load.
    ASSERT_TRUE(card.open(QIODevice::ReadWrite));
    card.seek(63);
    card.write("x");
    card.close();
    Model m(qint64(kBase) * 1000);
    m.host.answers = {true};
    const JobResult r = set.load(m);
    EXPECT_FALSE(r.ok);
    // Progress stays at its first step, which shows that the magic of all three files is checked
    // before the step to 10.
    EXPECT_EQ((std::vector<int>{1}), m.host.progressValues);
}

TEST(AirDomoBinary, AShiftOfAQuarterIsAccepted)
{
    BinSet set;
    set.status.timeBase = kBase + 25 * 60; // rangeCount 100: |k| = 25 is allowed
    set.write();
    Model m(qint64(kBase) * 1000);
    m.host.answers = {true};
    ASSERT_TRUE(set.load(m).ok);
    // 100 records minus the shift of 25; one more minute is refused in the Failures test.
    EXPECT_EQ(75, m.m->stateLog->count);
}
