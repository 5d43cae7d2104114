/*
 * Checks the import of AirDomoVis text recordings against files built in memory. VisFile holds a
 * valid preamble whose pieces a test replaces, import() feeds the bytes to the importer, and
 * VisRun keeps the model, the host and the result for the checks. The preamble tests cover line
 * lengths, field counts, parameters and the title. The row tests cover values, times, the range
 * filter, state texts, full buffers and read errors.
 */
#include "import/AirDomoVis.h"

#include "TestSupport.h"

#include <QBuffer>
#include <QDateTime>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

QByteArray pad(QByteArray text, int length, char with = ' ')
{
    // Only fills up: a text that is already longer comes back uncut. The length does not include
    // the newline that callers append.
    while (text.size() < length)
        text += with;
    return text;
}

// A file with a valid preamble; the pieces can be replaced before bytes() is called.
struct VisFile {
    QByteArray line1 = "\n";
    QByteArray line2 = pad("Wohnhaus Nord", 48) + "\n";
    QByteArray line3 = pad("Keller", 16) + "\n";
    QByteArray line4 = pad("Parameter", 83) + "\n";
    QByteArray line5 = "18.5;24;5.5;40;60;2;1;0;x;0:10:00"; // padded to 39 bytes below
    QByteArray line6 = "anything\n";
    // The eight names bring only seven separators. The one placed at byte 180, inside the padding,
    // is the required eighth and leaves the length at 191.
    QByteArray line7 = pad("Datum;Zeit;Ti;rFi;aFi;Ta;rFa;aFa", 191, ' ').replace(180, 1, ";") + "\n";
    QByteArray rows;

    void row(const char* date, const char* time, const char* values, const char* state)
    {
        // values stands for six fields, so a complete row has nine fields and eight separators.
        rows += QByteArray(date) + ';' + time + ';' + values + ';' + state + '\n';
    }
    QByteArray bytes() const
    {
        QByteArray l5 = line5;
        // The default line has 33 bytes, so six blanks go in before the last separator and the
        // duration stays at the very end. Shorter lines from the test cases are filled up too, so
        // that only their field count is wrong.
        if (l5.size() < 39)
            l5.insert(l5.lastIndexOf(';'), QByteArray(39 - l5.size(), ' ')); // pad field 8
        return line1 + line2 + line3 + line4 + l5 + "\n" + line6 + line7 + rows;
    }
};

// Each case uses a fresh one, so nothing from an earlier import can satisfy a check.
struct VisRun {
    std::unique_ptr<ModelBuffers> m = std::make_unique<ModelBuffers>();
    ScriptedJobHost host;
    JobResult result;
    settingsT& s() { return m->settings; }
    _chartDataType& d(int i) { return *m->data[i]; }
};

void import(VisRun& run, const QByteArray& bytes)
{
    // QBuffer wants an array it could write to, hence the copy, which has to outlive the device.
    QByteArray copy = bytes;
    QBuffer dev(&copy);
    dev.open(QIODevice::ReadOnly);
    run.result = importAirDomoVis(dev, run.host, run.m->ref());
}

qint64 localMs(const char* text)
{
    // The text is taken as local time, so the expected stamps follow the time zone of the machine
    // running the test.
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy hh:mm")).toMSecsSinceEpoch();
}

// Inside temperature, relative and absolute humidity, then the same three for outside; all lie
// within the filter's bounds.
const char* kValues = "21.5;45;7.2;10.0;80;6.1";

} // namespace

TEST(AirDomoVisPreamble, LineLengthsAndFieldCounts)
{
    struct Case {
        const char* what;
        // Selects the one piece to replace in an otherwise valid file, so that the expected error
        // can only come from that line.
        QByteArray VisFile::*line;
        QByteArray text;
        JobError error;
    };
    const Case cases[] = {
        {"line 1 with a character", &VisFile::line1, "x\n", JobError::VisLine1},
        {"line 1 missing", &VisFile::line1, "", JobError::VisLine1},
        {"line 2 of 47 bytes", &VisFile::line2, pad("a", 47) + "\n", JobError::VisTitleLine2},
        {"line 2 of 49 bytes", &VisFile::line2, pad("a", 49) + "\n", JobError::VisTitleLine2},
        {"line 3 of 15 bytes", &VisFile::line3, pad("a", 15) + "\n", JobError::VisTitleLine3},
        {"line 4 of 85 bytes", &VisFile::line4, pad("a", 84) + "\n", JobError::VisTitleLine4},
        {"line 5 of 41 bytes", &VisFile::line5, pad("1;2;3;4;5;6;7;8;9;0:10:00", 40), JobError::VisTitleLine5},
        {"line 5 with 8 separators", &VisFile::line5, "1;2;3;4;5;6;7;8;0:10:00", JobError::VisLine5Columns},
        {"line 5 with 10 separators", &VisFile::line5, "1;2;3;4;5;6;7;8;9;x;0:10:00", JobError::VisLine5Columns},
        {"line 7 of 191 bytes", &VisFile::line7, pad("a;b;c;d;e;f;g;h;i", 190) + "\n", JobError::VisTitleLine7},
        {"line 7 with 7 separators", &VisFile::line7, pad("a;b;c;d;e;f;g;h", 191) + "\n", JobError::VisLine7Columns},
    };
    for (const Case& c : cases) {
        VisFile f;
        f.*c.line = c.text;
        VisRun run;
        import(run, f.bytes());
        EXPECT_FALSE(run.result.ok) << c.what;
        EXPECT_EQ(c.error, run.result.error) << c.what;
    }
}

TEST(AirDomoVisPreamble, TitleParametersAndAnEmptyRecording)
{
    VisFile f;
    VisRun run;
    import(run, f.bytes());
    ASSERT_TRUE(run.result.ok) << run.result.message.toStdString();
    EXPECT_STREQ("Wohnhaus Nord - Keller", run.s().title);
    const _parameterType& p = *run.m->parameters;
    EXPECT_EQ(18.5, p.tempInMin);
    EXPECT_EQ(24.0, p.tempInMax);
    EXPECT_EQ(5.5, p.frostProtection);
    EXPECT_EQ(40.0, p.humidityInMin);
    EXPECT_EQ(60.0, p.humidityInMax);
    EXPECT_EQ(2.0, p.hysteresisOn);
    EXPECT_EQ(1.0, p.hysteresisOff);
    EXPECT_EQ(1u, p.controlTime);
    EXPECT_EQ(2u, p.auxParam3);
    EXPECT_EQ(0u, p.auxParam1);
    EXPECT_EQ(600, p.interval);
    EXPECT_EQ(600, run.s().sampleInterval);
    EXPECT_EQ(6, run.s().dataCount);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(0, run.d(i).count);
    EXPECT_EQ(1, run.s().hasStateLog);
    EXPECT_TRUE(run.s().flags & SETTINGS_STATE_MODE);
    EXPECT_EQ(0, run.m->stateLog->count);

    const quint32 flags[6] = {7, 3, 3, 1, 1, 1};
    const char* names[6] = {"Temperatur Innen", "rel. Feuchte Innen", "abs. Feuchte Innen", "Temperatur Aussen",
        "rel. Feuchte Aussen", "abs. Feuchte Aussen"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(flags[i], run.s().lineFlags[i]) << i;
        EXPECT_STREQ(names[i], run.s().name[i]) << i;
        EXPECT_EQ(8, run.s().valueType[i]) << i;
    }
    // Comparing three bytes includes the closing zero, so a longer unit fails. The C is written as
    // \x43 because a plain C would be read as another hex digit of \xB0.
    EXPECT_EQ(0, std::memcmp(run.s().unit[3], "\xB0\x43\0", 3));
    EXPECT_STREQ("g/kg", run.s().unit[5]);
    EXPECT_EQ(1, run.s().decimals[0]);
    EXPECT_EQ(0, run.s().decimals[1]);
    EXPECT_EQ(-15.0, run.s().axisMin[3]);
    EXPECT_EQ(20.0, run.s().axisMax[2]);
}

TEST(AirDomoVisPreamble, TitleTrimming)
{
    struct Case {
        QByteArray line2, line3;
        const char* title;
    };
    // "Ort mit Leerzeic" fills its 16 bytes exactly, so nothing is trimmed, and blanks within a
    // name stay. Zero bytes work as padding just as blanks do.
    const Case cases[] = {
        {pad("Musterhaus", 48), pad("Kellerraum", 16), "Musterhaus - Kellerraum"},
        {pad("A B", 48), "Ort mit Leerzeic", "A B - Ort mit Leerzeic"},
        {pad("", 48), pad("", 16), "  -"}, // the first byte is never cleared, the blank of " - " is
        {pad("Name", 48, '\0'), pad("Ort", 16, '\0'), "Name - Ort"},
        {pad("Name", 48), pad("Ort", 16, '\0').replace(8, 1, "Z"), "Name - Ort"}, // a zero cuts the text
    };
    for (const Case& c : cases) {
        VisFile f;
        f.line2 = c.line2 + "\n";
        f.line3 = c.line3 + "\n";
        VisRun run;
        import(run, f.bytes());
        ASSERT_TRUE(run.result.ok);
        EXPECT_STREQ(c.title, run.s().title);
    }
}

TEST(AirDomoVisRows, ValuesStatesAndTimes)
{
    VisFile f;
    f.row("13.09.2020", "14:00", kValues, "OPTIMAL   ");
    // Blanks inside a number are dropped: "2 1.5" reads 21.5 and "4 5" reads 45. The state literal
    // is split because the F after \xDC would count as a hex digit.
    f.row("13.09.2020", "14:15", "2 1.5;4 5;7.2;-12;80;6.1",
        "L\xDC"
        "FTEN EIN");
    f.row("13.09.2020", "14:30", "-12;45;7.2;10;80;6.1",
        "l\xFC"
        "ften ein");
    f.row("13.09.2020", "14:45", "21.5;45;x;10;80;6.1", "ERR AUSSEN");
    f.row("13.09.2020", "15:00", kValues, "too short");
    f.rows += "13.09.2020;15:15;1;2;3\n"; // another field count ends the data
    f.row("13.09.2020", "15:30", kValues, "OPTIMAL   ");
    VisRun run;
    import(run, f.bytes());
    ASSERT_TRUE(run.result.ok);
    // Seven lines were added but five count: the short one ends the reading, so the complete row
    // of 15:30 behind it is not taken either.
    ASSERT_EQ(5, run.d(0).count);
    ASSERT_EQ(5, run.m->stateLog->count);
    // The lower-case text of row 2 and the nine characters of row 4 match no keyword and give 0,
    // yet their rows are kept.
    const qint8 states[5] = {5, 12, 0, 9, 0};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(states[k], run.m->stateLog->state[k]) << k;
    EXPECT_EQ(localMs("13.09.2020 14:00"), run.d(0).time[0]);
    EXPECT_EQ(localMs("13.09.2020 14:15"), run.d(5).time[1]);
    EXPECT_EQ(21.5, run.d(0).value[1]);
    EXPECT_EQ(45.0, run.d(1).value[1]);
    EXPECT_EQ(-12.0, run.d(3).value[1]); // an outside temperature of -12 stays
    // Row 2: inside -12 takes the inside group.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(VALUE_MISSING, run.d(i).value[2]) << i;
    EXPECT_EQ(10.0, run.d(3).value[2]);
    // Row 3: an abs. humidity that is no number reads 0 and fails the filter.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(VALUE_MISSING, run.d(i).value[3]) << i;
    EXPECT_EQ(900, run.s().sampleInterval);
    EXPECT_EQ(localMs("13.09.2020 14:00"), run.s().firstTime);
    EXPECT_EQ(localMs("13.09.2020 15:00"), run.s().lastTime);
    EXPECT_EQ(5, run.s().rangeCount);
}

TEST(AirDomoVisRows, IntervalFromTheFirstTwoRows)
{
    struct Case {
        const char* second; // time of row 2, or nullptr for a single row
        qint64 interval;
    };
    // The interval is the second time minus the first, with its sign: 14:15 gives 15 * 60 = 900
    // and 13:59 gives -60.
    const Case cases[] = {
        {"14:15", 900}, {"14:00", 600},                                 // same minute: the interval of line 5 stays
        {"13:59", -60}, {nullptr, -localMs("13.09.2020 14:00") / 1000}, // against the empty second slot
    };
    for (const Case& c : cases) {
        VisFile f;
        f.row("13.09.2020", "14:00", kValues, "OPTIMAL   ");
        if (c.second)
            f.row("13.09.2020", c.second, kValues, "OPTIMAL   ");
        VisRun run;
        import(run, f.bytes());
        ASSERT_TRUE(run.result.ok);
        EXPECT_EQ(c.interval, run.s().sampleInterval) << (c.second ? c.second : "single row");
    }
}

TEST(AirDomoVisRows, FilterTestsEverySampleGroupByGroup)
{
    struct Case {
        const char* values;
        bool inside, outside; // group missing
    };
    // The bounds themselves are allowed, as the second case shows. The cases after it push one
    // value past a bound, which drops all three values of its group and leaves the other group
    // alone; the last case does so in both.
    const Case cases[] = {
        {"21.5;45;7.2;10;80;6.1", false, false},
        {"-10;5;0.5;-40;100;50", false, false}, // all on their bounds
        {"-10.1;45;7.2;10;80;6.1", true, false},
        {"21.5;101;7.2;10;80;6.1", true, false},
        {"21.5;45;0.4;10;80;6.1", true, false},
        {"21.5;45;7.2;-40.5;80;6.1", false, true},
        {"21.5;45;7.2;10;4;6.1", false, true},
        {"21.5;45;7.2;10;80;51", false, true},
        {"-30;45;7.2;10;80;60", true, true},
    };
    for (const Case& c : cases) {
        VisFile f;
        f.row("13.09.2020", "14:00", c.values, "OPTIMAL   ");
        VisRun run;
        import(run, f.bytes());
        ASSERT_TRUE(run.result.ok);
        for (int i = 0; i < 6; ++i) {
            // Sets 0 to 2 are the inside group, 3 to 5 the outside group.
            const bool missing = i < 3 ? c.inside : c.outside;
            EXPECT_EQ(missing, run.d(i).value[0] == VALUE_MISSING) << c.values << " set " << i;
        }
    }
}

TEST(AirDomoVisRows, StateKeywordsAndDurations)
{
    struct Key {
        QByteArray text;
        qint8 code;
    };
    // A keyword matches only as its full ten bytes, padding included: "OPTIMAL" with no blanks or
    // with four gives 0. "LUEFTEN EI" and the UTF-8 text do have ten bytes, so they fail by
    // content and not by length.
    const Key keys[] = {
        {"OPTIMAL   ", 5},
        {"L\xDC"
         "FTEN EIN",
            12},
        {"L\xDC"
         "FTEN AUS",
            6},
        {"FROST     ", 2},
        {"ZU KALT   ", 3},
        {"ZU WARM   ", 4},
        {"ERR INNEN ", 8},
        {"ERR AUSSEN", 9},
        {"OPTIMAL", 0},
        {"OPTIMAL    ", 0},
        {"LUEFTEN EI", 0},
        {"L\xC3\x9C"
         "FTEN EI",
            0}, // UTF-8 is not the controller's encoding
        {"", 0},
    };
    for (const Key& k : keys)
        EXPECT_EQ(k.code, airDomoVisStateCode(k.text.constData(), k.text.size())) << k.text.constData();

    struct Duration {
        const char* text;
        qint32 seconds;
    };
    // Hours may have one or two digits, minutes and seconds need two. 1:00:01 gives 3600 + 1, and
    // 23:59:59 gives the largest value, 86399. Anything else, even a leading blank, gives 0.
    const Duration durations[] = {
        {"0:10:00", 600},
        {"00:15:00", 900},
        {"1:00:01", 3601},
        {"23:59:59", 86399},
        {"24:00:00", 0},
        {"0:60:00", 0},
        {"0:1:00", 0},
        {"10:00", 0},
        {" 0:10:00", 0},
        {"", 0},
    };
    for (const Duration& d : durations)
        EXPECT_EQ(d.seconds, airDomoVisDuration(d.text, qsizetype(std::strlen(d.text)))) << d.text;
}

TEST(AirDomoVisRows, CapacityWarningOnce)
{
    // The warning is due as soon as the buffers are full, so exactly MAX_SAMPLES rows raise it as
    // well; three rows more neither repeat it nor raise the counts.
    for (int extra : {0, 3}) {
        VisFile f;
        const QByteArray row = "13.09.2020;14:00;21.5;45;7.2;10.0;80;6.1;OPTIMAL   \n";
        f.rows.reserve(row.size() * (MAX_SAMPLES + extra));
        for (int i = 0; i < MAX_SAMPLES + extra; ++i)
            f.rows += row;
        VisRun run;
        import(run, f.bytes());
        ASSERT_TRUE(run.result.ok);
        EXPECT_EQ(MAX_SAMPLES, run.d(5).count);
        EXPECT_EQ(MAX_SAMPLES, run.m->stateLog->count);
        EXPECT_EQ(QStringList{QStringLiteral("File is containing too many data. Please contact Ostvald.")},
            run.host.warnings);
        EXPECT_EQ(255, run.host.progressValues.back());
        // Steps of 16 up to 255 make about 16 reports, and the bound leaves room for two more.
        EXPECT_LE(run.host.progressValues.size(), 18u); // the bar moves in steps of 16
    }
}

// A read error among the rows (or in the preamble) fails the import with the reason, instead
// of taking the rows so far as the whole recording.
TEST(AirDomoVisRows, AReadErrorFailsTheImport)
{
    VisFile file;
    for (int k = 0; k < 2000; ++k)
        file.row("01.03.2024", "10:00:00", kValues, "BETRIEB   ");
    const QByteArray bytes = file.bytes();
    for (const qint64 failAt : {qint64(bytes.size() - 20000), qint64(100)}) {
        VisRun run;
        hostile::ReadErrorDevice device(bytes, failAt);
        run.result = importAirDomoVis(device, run.host, run.m->ref());
        EXPECT_FALSE(run.result.ok) << failAt;
        EXPECT_EQ(JobError::ReadFailed, run.result.error) << failAt;
        EXPECT_EQ(QStringLiteral("Error reading file!"), run.result.message);
        EXPECT_EQ(hostile::ReadErrorDevice::reason(), run.result.detail);
    }
    // The same bytes with the failure point at their end import in full, which shows that the
    // failures above come from the read error and not from the rows.
    VisRun whole;
    hostile::ReadErrorDevice device(bytes, bytes.size());
    whole.result = importAirDomoVis(device, whole.host, whole.m->ref());
    EXPECT_TRUE(whole.result.ok);
    EXPECT_EQ(2000, whole.d(0).count);
}
