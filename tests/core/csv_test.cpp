/*
 * Runs the import of controller CSV recordings on byte arrays built in memory and checks what it
 * leaves behind. Each test constructs an Import, whose constructor does the whole read, and then
 * looks at the result, the settings, the data sets and what the host collected as warnings and
 * progress. Small files written by hand pin down single rules for title, header, rows, times and
 * line ends. The last test sends 20000 rows of mixed number forms through a second, simpler reader
 * and compares both bit by bit. The expected times need Central European time as the local zone of
 * the process.
 */
#include "import/ControllerCsv.h"

#include "TestSupport.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QList>

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>

namespace {

// Turns a clock time in the process's local zone into milliseconds since the epoch, the unit of
// the model's times. In a repeated autumn hour the clock time alone is ambiguous, so the
// daylight-saving tests build their expectations from UTC instead.
qint64 berlin(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::LocalTime).toMSecsSinceEpoch();
}

// One finished import together with all it wrote to. The constructor body runs after the members
// are initialised, so model, host and info exist before the importer receives them.
struct Import {
    std::unique_ptr<ModelBuffers> model = std::make_unique<ModelBuffers>();
    ScriptedJobHost host;
    ControllerCsvInfo info;
    JobResult result;

    // A failed import does not stop the construction. A test has to check result before it relies
    // on the model.
    explicit Import(const QByteArray& file) { result = importControllerCsv(file, host, model->ref(), &info); }
    settingsT& s() { return model->settings; }
    _chartDataType& d(int i) { return *model->data[i]; }
    QString name(int i) { return g_buffer2QString(s().name[i], NAME_SIZE); }
};

// Each column probes a different rule: the first has two decimals throughout, the second holds a
// text instead of a number, and the third mixes a blank inside a number, a decimal comma and a
// whole number.
const QByteArray kThreeColumns = "Klimavox 1\n"
                                 "Zeit;Temp Innen;Feuchte;Aussen\n"
                                 "24.02.2023 10:00:00;21.50;45;10.0\n"
                                 "24.02.2023 10:10:00;22.25;46;12 345\n"
                                 "24.02.2023 10:20:00;20.00;n/a;23,5\n"
                                 "24.02.2023 10:30:00;21.00;47;15\n";

} // namespace

TEST(ControllerCsv, ReadsTitleNamesSamplesAndRanges)
{
    Import im(kThreeColumns);
    ASSERT_TRUE(im.result.ok) << im.result.message.toStdString();
    settingsT& s = im.s();
    EXPECT_STREQ("Klimavox 1", s.title);
    EXPECT_EQ(3, s.dataCount);
    EXPECT_EQ(QStringLiteral("Temp Innen"), im.name(0));
    EXPECT_EQ(QStringLiteral("Feuchte"), im.name(1));
    EXPECT_EQ(QStringLiteral("Aussen"), im.name(2));
    // The expected decimals agree with the first row: 21.50 gives 2, 45 gives 0 and 10.0 gives 1.
    // The 15 in the last row does not lower the third column's count.
    EXPECT_EQ(2, s.decimals[0]);
    EXPECT_EQ(0, s.decimals[1]);
    EXPECT_EQ(1, s.decimals[2]);
    // The rows share one time column, but each data set holds its own copy of the times. Rows with
    // a missing value still count, so all three sets stay equally long.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(8, s.valueType[i]);
        EXPECT_EQ(4, im.d(i).count);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(berlin(2023, 2, 24, 10, 10 * k), im.d(i).time[k]);
    }
    EXPECT_EQ(0, im.d(3).count);
    EXPECT_EQ(21.5, im.d(0).value[0]);
    EXPECT_EQ(22.25, im.d(0).value[1]);
    EXPECT_EQ(12345.0, im.d(2).value[1]); // blanks removed by the second conversion
    EXPECT_EQ(VALUE_MISSING, im.d(1).value[2]);
    EXPECT_EQ(VALUE_MISSING, im.d(2).value[2]); // decimal comma is no number
    EXPECT_EQ(15.0, im.d(2).value[3]);

    // 20..22.25: margin 0.545 -> round(19.455) = 19, round(22.795) = 23.
    EXPECT_EQ(19.0, s.axisMin[0]);
    // The margin is half a unit plus two percent of the span, here 0.5 + 0.02 * 2.25 = 0.545. It
    // is applied on both sides before rounding to whole numbers.
    EXPECT_EQ(23.0, s.axisMax[0]);
    // 45..47, the missing value ignored: margin 0.54 -> 44 .. 48.
    EXPECT_EQ(44.0, s.axisMin[1]);
    EXPECT_EQ(48.0, s.axisMax[1]);
    // The interval is in seconds while the times are in milliseconds: 10:00 to 10:10 gives 600.
    EXPECT_EQ(600, s.sampleInterval);
    EXPECT_EQ(berlin(2023, 2, 24, 10, 0), s.firstTime);
    EXPECT_EQ(berlin(2023, 2, 24, 10, 30), s.lastTime);
    EXPECT_EQ(s.firstTime, s.beginTime);
    EXPECT_EQ(s.lastTime, s.endTime);
    EXPECT_EQ(s.firstTime, s.viewBegin);
    EXPECT_EQ(s.lastTime, s.viewEnd);
    EXPECT_EQ(4, s.rangeCount);
    // Everything else keeps the new-project defaults.
    settingsT defaults;
    initSettings(defaults, 0);
    // Compares the whole arrays, so entries of sets that the file does not fill must keep their
    // defaults too.
    EXPECT_EQ(0, std::memcmp(defaults.color, s.color, sizeof s.color));
    EXPECT_EQ(0, std::memcmp(defaults.lineFlags, s.lineFlags, sizeof s.lineFlags));
    EXPECT_EQ(0, s.unit[0][0]);

    EXPECT_EQ(1, im.info.terminatorLength);
    EXPECT_EQ(';', im.info.separator);
    EXPECT_FALSE(im.info.airDomo);
    EXPECT_TRUE(im.host.warnings.isEmpty());
    EXPECT_TRUE(im.host.questions.isEmpty());

    // Progress: 1 first, the row phase ends at min(rows, 256) * 191 / 256 = 2, then the axis
    // phase (i + 1) * 64 / N + 191 ends at 255.
    const std::vector<int> progress = {1, 2, 212, 233, 255};
    // The divisions are integer ones. Four rows give 4 * 191 / 256 = 2, and the three axis ranges
    // give 64 / 3 + 191 = 212, 128 / 3 + 191 = 233 and 64 + 191 = 255.
    EXPECT_EQ(progress, im.host.progressValues);
}

TEST(ControllerCsv, HeaderAndTitleRules)
{
    // Carries two values. Behind a header with another number of columns it only ends the data at
    // once; the import still succeeds, because the number of sets comes from the header.
    const QByteArray row2 = "01.01.2023 00:00:00;1;2\n";
    constexpr JobError tooMany = JobError::CsvColumns;
    constexpr JobError badTitle = JobError::CsvTitleLine;
    constexpr JobError reads = JobError::None;
    // Builds a header line with the time column and the given number of names N0, N1 and so on,
    // closed by a newline. A case that appends more separators must first chop that newline off.
    auto header = [](int names, const char* sep) {
        QByteArray h = "Zeit";
        for (int i = 0; i < names; ++i)
            h += sep + QByteArray("N") + QByteArray::number(i);
        return h + "\n";
    };
    // The error None stands for an expected success, and dataCount counts only then. CsvColumns
    // covers both ends of the range: more than 16 names as well as none, which is also how an
    // empty file is reported. For the airDomo title, 7 names give 6 sets while 8 names stay 8, and
    // one more letter in the title switches this rule off.
    struct Case {
        const char* what;
        QByteArray file;
        JobError error;
        int dataCount;
    } const cases[] = {
        {"separator at the end of the header", "T\nZeit;A;B;\n" + row2, reads, 2},
        {"several empty fields at the end", "T\nZeit;A;B;;;\n" + row2, reads, 2},
        {"blank field is not empty", "T\nZeit;A;B; \n" + row2, reads, 3},
        {"comma separator", "T\nZeit,A,B\n01.01.2023 00:00:00,1,2\n", reads, 2},
        {"semicolon wins over comma", "T\nZeit;A,1;B\n" + row2, reads, 2},
        {"16 columns", "T\n" + header(16, ";"), reads, 16},
        {"16 columns and trailing separators", "T\n" + header(16, ";").chopped(1) + ";;;;\n", reads, 16},
        {"17 columns", "T\n" + header(17, ";"), tooMany, 0},
        {"no separator", "T\nZeit A B\n", tooMany, 0},
        {"only the time column", "T\nZeit;\n", tooMany, 0},
        {"empty header", "T\n\n", tooMany, 0},
        {"empty file", "", tooMany, 0},
        {"title of 31 bytes", QByteArray(31, 'x') + "\nZeit;A\n", reads, 1},
        {"title of 32 bytes", QByteArray(32, 'x') + "\nZeit;A\n", badTitle, 0},
        {"airDomo title, 7 names", "SENSORWERTE\n" + header(7, ";"), reads, 6},
        {"airDomo title, 8 names", "SENSORWERTE\n" + header(8, ";"), reads, 8},
        {"other title, 7 names", "SENSORWERTEN\n" + header(7, ";"), reads, 7},
    };
    for (const Case& c : cases) {
        Import im(c.file);
        EXPECT_EQ(c.error, im.result.error) << c.what;
        // The flag and the error code must agree: ok exactly when the error is None.
        EXPECT_EQ(c.error == JobError::None, im.result.ok) << c.what << ": " << im.result.message.toStdString();
        if (im.result.ok) {
            EXPECT_EQ(c.dataCount, im.s().dataCount) << c.what;
        }
    }

    // A title is kept up to its first zero byte; the length check counts the whole line.
    Import nul(QByteArray("SENSORWERTE\0abc", 15) + "\nZeit;A\n");
    // The explicit length of 15 keeps the bytes behind the zero in the array. The airDomo check
    // works on the title cut at that zero, so the remaining abc does not prevent the match.
    EXPECT_TRUE(nul.result.ok);
    EXPECT_STREQ("SENSORWERTE", nul.s().title);
    EXPECT_TRUE(nul.info.airDomo);
    Import nulLong(QByteArray("T\0", 2) + QByteArray(31, 'x') + "\nZeit;A\n");
    // The line has 2 + 31 = 33 bytes and is refused, although only the T before the zero byte
    // would be kept.
    EXPECT_FALSE(nulLong.result.ok);

    // Names: up to the first zero byte, at most 31 bytes.
    Import names("T\nZeit;" + QByteArray(40, 'n') + ";" + QByteArray("ab\0cd", 5) + "\n");
    // An overlong name is cut from 40 to 31 bytes, unlike an overlong title, which fails the
    // import.
    EXPECT_EQ(QString(31, QLatin1Char('n')), names.name(0));
    EXPECT_EQ(QStringLiteral("ab"), names.name(1));
}

// With seven names under the airDomo title, a valid row has seven fields: the time and six values.
// The third row has eight, which would fit the header as written, yet it ends the data. The fourth
// row is well formed again but no longer read, so two samples remain.
TEST(ControllerCsv, AirDomoSevenColumnRowsNeedSevenFields)
{
    const QByteArray file = "SENSORWERTE\n"
                            "Zeit;A;B;C;D;E;F;G\n"
                            "01.03.2023 12:00:00;1;2;3;4;5;6\n"
                            "01.03.2023 12:10:00;1;2;3;4;5;6\n"
                            "01.03.2023 12:20:00;1;2;3;4;5;6;7\n"
                            "01.03.2023 12:30:00;1;2;3;4;5;6\n";
    Import im(file);
    ASSERT_TRUE(im.result.ok);
    EXPECT_EQ(6, im.s().dataCount);
    EXPECT_TRUE(im.info.airDomo);
    EXPECT_EQ(2, im.d(0).count);
    // The seventh name leaves no trace: its set gets neither samples nor a name.
    EXPECT_EQ(0, im.d(6).count);
    EXPECT_EQ(QStringLiteral("F"), im.name(5));
    EXPECT_EQ(0, im.s().name[6][0]);
}

// A row with the wrong number of fields ends the data instead of being skipped, and this is no
// error. An empty line counts as one field and so ends it too. Empty fields at the end of a row
// are counted, whereas at the end of the header they are dropped.
TEST(ControllerCsv, EndOfDataAndOddRows)
{
    struct Case {
        const char* what;
        QByteArray rows;
        int count;
    } const cases[] = {
        {"field too many", "01.01.2023 00:00:00;1;2\n01.01.2023 00:10:00;1;2;3\n01.01.2023 00:20:00;1;2\n", 1},
        {"field too few", "01.01.2023 00:00:00;1;2\n01.01.2023 00:10:00;1\n01.01.2023 00:20:00;1;2\n", 1},
        {"empty line", "01.01.2023 00:00:00;1;2\n\n01.01.2023 00:20:00;1;2\n", 1},
        {"no rows", "", 0},
        {"first row malformed", "01.01.2023 00:00:00;1\n01.01.2023 00:10:00;1;2\n", 0},
        {"trailing empty field is a field", "01.01.2023 00:00:00;1;\n", 1},
    };
    for (const Case& c : cases) {
        Import im("T\nZeit;A;B\n" + c.rows);
        ASSERT_TRUE(im.result.ok) << c.what;
        EXPECT_EQ(c.count, im.d(0).count) << c.what;
        EXPECT_EQ(c.count, im.d(1).count) << c.what;
    }

    // No rows: empty sets, interval 0, both axis bounds the largest double.
    Import empty("T\nZeit;A;B\n");
    EXPECT_EQ(0, empty.s().sampleInterval);
    // Without a usable value both bounds are the same huge number, so code that draws the axis
    // must expect a range without a span.
    EXPECT_EQ(DBL_MAX, empty.s().axisMin[0]);
    EXPECT_EQ(DBL_MAX, empty.s().axisMax[0]);
    EXPECT_EQ(0, empty.s().firstTime);
    EXPECT_EQ(0, empty.s().rangeCount);

    // One row: the interval is taken against the empty, zero-filled next slot.
    Import one("T\nZeit;A\n24.02.2023 10:00:00;1\n");
    // The next slot holds time 0, so the interval is (0 - time) / 1000, a large negative number of
    // seconds. This result depends on the buffers being cleared before the import.
    EXPECT_EQ(-berlin(2023, 2, 24, 10, 0) / 1000, one.s().sampleInterval);
    EXPECT_EQ(1, one.s().rangeCount);

    // All values missing.
    Import missing("T\nZeit;A;B\n01.01.2023 00:00:00;x;1\n01.01.2023 00:10:00;;2\n");
    // Both the text x and the empty field are missing values. The set still has two samples, but
    // none that could give a range.
    EXPECT_EQ(DBL_MAX, missing.s().axisMin[0]);
    EXPECT_EQ(DBL_MAX, missing.s().axisMax[0]);
    EXPECT_EQ(0.0, missing.s().axisMin[1]); // 1..2: margin 0.52
    EXPECT_EQ(3.0, missing.s().axisMax[1]);

    // Values 10 to 20: round(10 - 0.7) = 9 to round(20 + 0.7) = 21.
    Import range("T\nZeit;A\n01.01.2023 00:00:00;10.0\n01.01.2023 00:10:00;20.0\n01.01.2023 00:20:00;15\n");
    EXPECT_EQ(9.0, range.s().axisMin[0]);
    EXPECT_EQ(21.0, range.s().axisMax[0]);
}

TEST(ControllerCsv, LineTerminators)
{
    // A bell byte in line 1 makes every line end in two bytes (here CR LF); the title ends
    // at its zero byte.
    Import bell(
        QByteArray("T\0\x07\r\n", 5) + "Zeit;A;B\r\n24.02.2023 10:00:00;1.25;2.5\r\n24.02.2023 10:10:00;3;4\r\n");
    ASSERT_TRUE(bell.result.ok);
    EXPECT_EQ(2, bell.info.terminatorLength);
    EXPECT_STREQ("T", bell.s().title);
    EXPECT_EQ(QStringLiteral("B"), bell.name(1));
    EXPECT_EQ(1, bell.s().decimals[1]);
    EXPECT_EQ(2, bell.d(0).count);
    EXPECT_EQ(2.5, bell.d(1).value[0]);

    // Without it one byte is cut: a CR stays at the end of the line.
    Import crlf("T\r\nZeit;A;B\r\n24.02.2023 10:00:00;1.25;2.5\r\n");
    ASSERT_TRUE(crlf.result.ok);
    EXPECT_EQ(1, crlf.info.terminatorLength);
    EXPECT_STREQ("T\r", crlf.s().title);
    EXPECT_EQ(QStringLiteral("B\r"), crlf.name(1));
    EXPECT_EQ(2.5, crlf.d(1).value[0]); // the conversion skips the CR

    // The last line without a newline keeps its last byte.
    Import noNewline("T\nZeit;A\n24.02.2023 10:00:00;21.5\n24.02.2023 10:10:00;21.75");
    // Cutting a byte without looking for the newline would turn 21.75 into 21.7.
    ASSERT_EQ(2, noNewline.d(0).count);
    EXPECT_EQ(21.75, noNewline.d(0).value[1]);
    // Here the last line ends in a CR without an LF. Cutting the full two bytes would also take
    // the 5 of 21.75, so at most the CR may go.
    Import noNewlineBell("T\x07\r\nZeit;A\r\n24.02.2023 10:00:00;21.5\r\n24.02.2023 10:10:00;21.75\r");
    ASSERT_EQ(2, noNewlineBell.d(0).count);
    EXPECT_EQ(21.75, noNewlineBell.d(0).value[1]);
}

// A time that cannot be read does not end the data: the row keeps its value and takes the time of
// the row before it. That covers free text, the hour 25 and a date in another notation. Several
// rows may therefore share one time, and readers of the set cannot count on strictly rising times.
TEST(ControllerCsv, UnparsableTimeRepeatsThePreviousRow)
{
    Import im("T\nZeit;A\n"
              "bad time;1\n"
              "24.02.2023 10:00:00;2\n"
              "24.02.2023 25:00:00;3\n"
              "2023-02-24 10:20:00;4\n"
              "24.02.2023 10:30:00;5\n");
    ASSERT_TRUE(im.result.ok);
    ASSERT_EQ(5, im.d(0).count);
    EXPECT_EQ(0, im.d(0).time[0]); // nothing before the first row: the epoch
    EXPECT_EQ(berlin(2023, 2, 24, 10, 0), im.d(0).time[1]);
    EXPECT_EQ(berlin(2023, 2, 24, 10, 0), im.d(0).time[2]);
    EXPECT_EQ(berlin(2023, 2, 24, 10, 0), im.d(0).time[3]);
    EXPECT_EQ(berlin(2023, 2, 24, 10, 30), im.d(0).time[4]);
    EXPECT_EQ(3.0, im.d(0).value[2]);
}

TEST(ControllerCsv, RecordingThroughTheAutumnChangeKeepsRising)
{
    QByteArray file = "T\nZeit;A\n";
    // 00:00 to 04:00 on the night of the change: the hour from 02:00 comes twice.
    const QDateTime start(QDate(2023, 10, 28), QTime(22, 0), Qt::UTC);
    // The file holds clock times without an offset. Row 12 is 00:00 UTC and reads 02:00 in summer
    // time; row 17 reads 02:50, and row 18, 01:00 UTC, reads 02:00 again. Only the step back on
    // the clock tells the reader that the offset has changed.
    for (int k = 0; k < 36; ++k) {
        const QDateTime local = start.addSecs(600 * k).toLocalTime();
        file += local.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")).toLatin1() + ";" + QByteArray::number(k) + "\n";
    }
    Import im(file);
    ASSERT_EQ(36, im.d(0).count);
    for (int k = 0; k < 36; ++k)
        EXPECT_EQ(start.toMSecsSinceEpoch() + 600000LL * k, im.d(0).time[k]) << k;
    EXPECT_EQ(600, im.s().sampleInterval);
}

// A controller that keeps standard time writes clock times of the spring gap; they take the
// offset before the gap. A value that is no number sends a row down the split road, which
// must apply the same rules, also to a repeated autumn hour.
TEST(ControllerCsv, BothDaylightSavingChangesOnBothRowRoads)
{
    Import spring("T\nZeit;A\n"
                  "26.03.2023 01:50:00;1\n"
                  "26.03.2023 02:00:00;2\n"
                  "26.03.2023 02:10:00;x\n"
                  "26.03.2023 02:50:00;4\n");
    ASSERT_EQ(4, spring.d(0).count);
    const qint64 springUtc = QDateTime(QDate(2023, 3, 26), QTime(0, 50), Qt::UTC).toMSecsSinceEpoch();
    // The clock time 02:50 does not exist that night; taken at UTC+1 it is 01:50 UTC, 60 minutes
    // after the first row. The third row holds the x and the fourth is plain again, so the time
    // must carry over between the two roads.
    const int minutesAfter[] = {0, 10, 20, 60}; // all at UTC+1
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(springUtc + 60000LL * minutesAfter[k], spring.d(0).time[k]) << k;

    // The step back happens on the row with the x, so the split road has to notice it. Read as
    // summer time, 02:00 would be 00:00 UTC, 50 minutes before the first row. The plain row that
    // follows must then stay in winter time.
    Import autumn("T\nZeit;A\n"
                  "29.10.2023 02:50:00;1\n"
                  "29.10.2023 02:00:00;x\n"
                  "29.10.2023 02:10:00;3\n");
    ASSERT_EQ(3, autumn.d(0).count);
    const qint64 autumnUtc = QDateTime(QDate(2023, 10, 29), QTime(0, 50), Qt::UTC).toMSecsSinceEpoch();
    EXPECT_EQ(autumnUtc, autumn.d(0).time[0]);              // first 02:50, summer time
    EXPECT_EQ(autumnUtc + 600000, autumn.d(0).time[1]);     // second 02:00, winter time
    EXPECT_EQ(autumnUtc + 2 * 600000, autumn.d(0).time[2]); // and on
}

TEST(ControllerCsv, StopsAtTheCapacityWithAWarning)
{
    // All rows carry the same time, which the importer accepts. A row takes 22 bytes, so 24 per
    // row plus 16 for the first two lines is enough to avoid reallocation.
    auto file = [](int rows) {
        QByteArray f = "T\nZeit;A\n";
        f.reserve(rows * 24 + 16);
        for (int k = 0; k < rows; ++k)
            f += "01.01.2023 00:00:00;" + QByteArray::number(k % 10) + "\n";
        return f;
    };
    Import exact(file(MAX_SAMPLES));
    EXPECT_EQ(MAX_SAMPLES, exact.d(0).count);
    // Rising steps to 191 over the first 256 rows, then 255 after the one axis range.
    const std::vector<int> progress = {1, 17, 33, 49, 65, 81, 97, 113, 129, 145, 161, 177, 191, 255};
    // The row phase reports in steps of 16 from 1 to 177 and closes with 256 * 191 / 256 = 191;
    // rows beyond the 256th add nothing. The single set then gives 64 / 1 + 191 = 255.
    EXPECT_EQ(progress, exact.host.progressValues);
    EXPECT_TRUE(exact.host.warnings.isEmpty());

    Import over(file(MAX_SAMPLES + 5));
    // Too many rows are no failure: the first MAX_SAMPLES are kept, the rest is dropped, and the
    // host gets one warning in total, not one per row.
    ASSERT_TRUE(over.result.ok);
    EXPECT_EQ(MAX_SAMPLES, over.d(0).count);
    ASSERT_EQ(1, over.host.warnings.size());
    EXPECT_EQ(QStringLiteral("File is containing too many data. Please contact Ostvald."), over.host.warnings[0]);
    EXPECT_EQ(MAX_SAMPLES, over.s().rangeCount);
}

TEST(ControllerCsv, ClearsEveryBufferFirst)
{
    Import im("T\nZeit;A\n24.02.2023 10:00:00;1\n");
    for (int i = 0; i < MAX_DATA_SETS; ++i)
        fillDataSet(im.d(i), 10, 5, 5, nullptr);
    // Imports into the same model a second time, after all its sets were filled with ten samples.
    // The file has one column, so the other sets can only become empty if the importer clears them
    // itself.
    const JobResult again
        = importControllerCsv(QByteArray("T\nZeit;A\n24.02.2023 10:00:00;1\n"), im.host, im.model->ref(), &im.info);
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(1, im.d(0).count);
    // The fill left the time 10 in this slot. If it stayed, the interval of a one-row file would
    // be taken against it.
    EXPECT_EQ(0, im.d(0).time[1]); // the next slot reads as zero again
    for (int i = 1; i < MAX_DATA_SETS; ++i) {
        EXPECT_EQ(0, im.d(i).count);
        EXPECT_EQ(0, im.d(i).time[3]);
    }
}

namespace {

// A reader built from plain toolkit calls, as a yardstick for the whole-buffer scan.
struct ReferenceRead {
    QString title;
    // Number of data sets, without the time column.
    int n = 0;
    QList<QByteArray> names;
    // Indexed by set, then by row. Each set repeats the row times, as in the model, so both
    // readers can be compared index by index.
    std::vector<std::vector<qint64>> times;
    std::vector<std::vector<double>> values;
};

// Tries the field as it stands, then with its blanks removed, and otherwise gives VALUE_MISSING.
// The text 1 23.4 fails the first time and becomes 123.4 the second time; 23,5 fails both times,
// as the conversion knows only the decimal point.
double referenceNumber(const QByteArray& field)
{
    auto convert = [](const QByteArray& f, double* v) {
        bool ok = false;
        const double d = f.toDouble(&ok);
        // The toolkit conversion accepts nan and inf as numbers, so its ok flag alone would let
        // them through. They have to end up as missing values.
        if (!ok || !std::isfinite(d) || f.trimmed().isEmpty())
            return false;
        *v = d;
        return true;
    };
    double v = 0;
    if (convert(field, &v))
        return v;
    QByteArray stripped = field;
    stripped.replace(" ", "");
    if (convert(stripped, &v))
        return v;
    return VALUE_MISSING;
}

// Reads line by line and splits at semicolons only; it knows neither the airDomo rule nor a
// capacity limit. It needs at least one data column: past the end readLine returns an empty array,
// which splits into one field, and that ends the loop only if more than one is expected. The last
// line must end in a newline, because the terminator is cut from each line unchecked.
ReferenceRead referenceRead(const QByteArray& file)
{
    ReferenceRead r;
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    QByteArray line = buffer.readLine();
    const int term = line.contains('\x07') ? 2 : 1;
    line.chop(term);
    r.title = QString::fromLatin1(line);
    line = buffer.readLine();
    line.chop(term);
    QList<QByteArray> header = line.split(';');
    while (!header.isEmpty() && header.last().isEmpty())
        header.removeLast();
    r.n = header.size() - 1;
    r.names = header.mid(1);
    r.times.resize(size_t(r.n));
    r.values.resize(size_t(r.n));
    for (;;) {
        line = buffer.readLine();
        line.chop(term);
        const QList<QByteArray> fields = line.split(';');
        if (fields.size() != r.n + 1)
            break;
        const qint64 t = QDateTime::fromString(QString::fromLatin1(fields[0]), QStringLiteral("dd.MM.yyyy hh:mm:ss"))
                             .toMSecsSinceEpoch();
        for (int i = 0; i < r.n; ++i) {
            r.times[size_t(i)].push_back(t);
            r.values[size_t(i)].push_back(referenceNumber(fields[i + 1]));
        }
    }
    return r;
}

} // namespace

TEST(ControllerCsv, SameValuesAsAReaderBuiltFromToolkitCalls)
{
    // 16 columns of the forms a controller and hand edits produce; November keeps the
    // times clear of the daylight-saving changes, whose rules the toolkit does not pin down.
    std::mt19937 rng(42);
    std::uniform_real_distribution<double> value(-40.0, 120.0);
    // Forms 0 to 9 are the special ones, so about a quarter of the fields are unusual and the rest
    // are plain decimals.
    std::uniform_int_distribution<int> form(0, 39);
    QByteArray file = "Vergleich\nZeit";
    for (int i = 0; i < 16; ++i)
        file += ";Kanal " + QByteArray::number(i + 1);
    file += ";\n";
    const QDateTime start(QDate(2023, 11, 1), QTime(0, 0), Qt::LocalTime);
    // Must stay below MAX_SAMPLES, or the importer would stop earlier than the yardstick. One row
    // a minute covers just under 14 days, so the times stay within November.
    const int rows = 20000;
    for (int k = 0; k < rows; ++k) {
        file += start.addSecs(60LL * k).toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")).toLatin1();
        for (int i = 0; i < 16; ++i) {
            const double v = value(rng);
            file += ';';
            switch (form(rng)) {
            case 0:
                file += "";
                break;
            case 1:
                file += "n/a";
                break;
            case 2:
                file += " " + QByteArray::number(v, 'f', 1);
                break;
            case 3:
                file += QByteArray::number(v, 'f', 2) + " ";
                break;
            case 4:
                // The sign is dropped because a minus behind the blank would give 1-23.4 after
                // stripping, which is no number.
                file += "1 " + QByteArray::number(std::fabs(v), 'f', 1);
                break;
            case 5:
                file += QByteArray::number(v, 'e', 6);
                break;
            case 6:
                // Seventeen significant digits identify a double exactly, so a conversion that
                // rounds the last bit differently shows up here.
                file += QByteArray::number(v, 'g', 17);
                break;
            case 7:
                file += "nan";
                break;
            case 8:
                // The comma stays inside the field, as the header has settled on the semicolon.
                // The field is read as missing.
                file += QByteArray::number(v, 'f', 1).replace('.', ',');
                break;
            case 9:
                file += QByteArray::number(qint64(v));
                break;
            default:
                file += QByteArray::number(v, 'f', 1 + k % 3);
                break;
            }
        }
        file += '\n';
    }
    // Three fields instead of 17 end the data for both readers.
    file += "end;of;data\n";

    Import im(file);
    ASSERT_TRUE(im.result.ok);
    const ReferenceRead ref = referenceRead(file);
    ASSERT_EQ(16, ref.n);
    EXPECT_EQ(ref.title, QString::fromLatin1(im.s().title));
    int differences = 0;
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(QString::fromLatin1(ref.names[i]), im.name(i));
        // Stops here if the lengths differ, since the loop below indexes the reference with the
        // importer's count.
        ASSERT_EQ(int(ref.values[size_t(i)].size()), im.d(i).count);
        for (int k = 0; k < im.d(i).count && differences < 10; ++k) {
            const double want = ref.values[size_t(i)][size_t(k)];
            // Compares bytes rather than values, so that 0.0 and -0.0 count as different; small
            // negative values rounded to one decimal are written as -0.0.
            if (std::memcmp(&want, &im.d(i).value[k], sizeof want) != 0
                || ref.times[size_t(i)][size_t(k)] != im.d(i).time[k]) {
                ADD_FAILURE() << "set " << i << " row " << k;
                // The counter runs across all sets, so a general mismatch reports ten places and
                // not hundreds of thousands.
                ++differences;
            }
        }
    }
    // Equal lengths alone would also pass if both readers had stopped early at the same row.
    EXPECT_EQ(rows, im.d(0).count);
}
