// lumentrax-export for many recordings: --join of a recording cut into overlapping parts, a
// mismatch that fails the run, and the JSON lines of --report.

#include "ExportToolSupport.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The demo files are made once, before the first test, and shared by the tests. Outputs go beside
// them under separate names, so no test may change the recordings in rec. The tool gets names
// relative to root(), while the tests open the same files through path().
class ExportFleet : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Held by pointer so that the directory goes at the end of the suite, when the destructor
        // removes it with its content, and not at program exit.
        dir_ = new QTemporaryDir();
        QDir(dir_->path()).mkpath(QStringLiteral("rec"));
        runDemo({QStringLiteral("--days"), QStringLiteral("3"), QStringLiteral("--out"), path("rec/typical.csv")});
        runDemo({QStringLiteral("--days"), QStringLiteral("3"), QStringLiteral("--airdomo"), path("rec/house")});
        writeFile(path("rec/broken.gpx"), QByteArray("not a project"));
    }
    static void TearDownTestSuite()
    {
        delete dir_;
        dir_ = nullptr;
    }
    static QString path(const char* relative) { return dir_->filePath(QString::fromUtf8(relative)); }
    static QString root() { return dir_->path(); }

    static QTemporaryDir* dir_;
};

QTemporaryDir* ExportFleet::dir_ = nullptr;

// The title and header lines, then rows [from, to) of the sample rows.
QByteArray rows(const QByteArray& csv, int from, int to)
{
    // The text must have at least two lines. A final newline leaves an empty last piece, which the
    // loop skips so that no blank row is written.
    const QList<QByteArray> lines = csv.split('\n');
    QByteArray out = lines[0] + '\n' + lines[1] + '\n';
    // k counts sample rows, which start behind the two header lines, hence the + 2. A value of to
    // beyond the end just stops at the last row.
    for (int k = from; k < to && k + 2 < lines.size(); ++k) {
        if (!lines[k + 2].isEmpty())
            out += lines[k + 2] + '\n';
    }
    return out;
}

TEST_F(ExportFleet, JoinedOverlappingPartsWriteWhatTheWholeWritesInEitherOrder)
{
    const QByteArray whole = readFile(path("rec/typical.csv"));
    // Newlines less the two header lines give the number of sample rows. With 432 rows the early
    // part takes rows 0 to 287 and the late part 144 to 431, so 144 rows, one day, are in both.
    const int n = whole.count('\n') - 2;
    ASSERT_GT(n, 300);
    writeFile(path("early.csv"), rows(whole, 0, n * 2 / 3));
    writeFile(path("late.csv"), rows(whole, n / 3, n));
    // The joined file is held against what the tool writes for the uncut recording, not against
    // the input, whose formatting the tool need not repeat.
    const ToolRun reference
        = runExport({QStringLiteral("--csv"), QStringLiteral("whole.csv"), QStringLiteral("rec/typical.csv")}, root());
    ASSERT_EQ(0, reference.exitCode) << qPrintable(reference.err);
    const QStringList orders[] = {{QStringLiteral("early.csv"), QStringLiteral("late.csv")},
        {QStringLiteral("late.csv"), QStringLiteral("early.csv")}};
    for (const QStringList& order : orders) {
        SCOPED_TRACE(order.join(QLatin1Char(' ')).toStdString());
        const ToolRun run = runExport(
            QStringList{QStringLiteral("--join"), QStringLiteral("--csv"), QStringLiteral("joined.csv")} + order,
            root());
        EXPECT_EQ(0, run.exitCode) << qPrintable(run.err);
        // One result line stands for the whole join and carries the input named first, so it
        // changes with the order while the file does not.
        EXPECT_EQ(QStringList{QStringLiteral("ok  %1 -> joined.csv").arg(order[0])}, run.lines());
        EXPECT_EQ(readFile(path("whole.csv")), readFile(path("joined.csv")));
    }
}

TEST_F(ExportFleet, JoinOfRecordingsWithOtherDataSetsFailsWithTheReason)
{
    const ToolRun run = runExport({QStringLiteral("--join"), QStringLiteral("--gpx"), QStringLiteral("mixed.gpx"),
                                      QStringLiteral("rec/typical.csv"), QStringLiteral("rec/house/DEMO_TS01.CSV")},
        root());
    EXPECT_EQ(1, run.exitCode);
    // The join fails as one item: a single line that names the first input, then the one that does
    // not fit, then the reason.
    ASSERT_EQ(1, run.lines().size()) << qPrintable(run.out);
    EXPECT_TRUE(run.lines()[0].startsWith(
        QStringLiteral("FAIL rec/typical.csv: rec/house/DEMO_TS01.CSV: Data set 1 differs: \"Temp. Innen\"")))
        << qPrintable(run.out);
    EXPECT_FALSE(QFile::exists(path("mixed.gpx")));

    // No output may replace one of the joined inputs.
    const QByteArray before = readFile(path("rec/typical.csv"));
    // These two recordings do not match either, which would give exit code 1. The 2 shows that the
    // clash of names is found before the data sets are compared.
    const ToolRun clash
        = runExport({QStringLiteral("--join"), QStringLiteral("--csv"), QStringLiteral("rec/typical.csv"),
                        QStringLiteral("rec/house/DEMO_TS01.CSV"), QStringLiteral("rec/typical.csv")},
            root());
    EXPECT_EQ(2, clash.exitCode) << qPrintable(clash.err);
    EXPECT_EQ(before, readFile(path("rec/typical.csv")));
}

TEST_F(ExportFleet, ReportHasOneEscapedJsonLineForEachInputInOrder)
{
    // A name with a quote, a backslash, an escape character and a non-ASCII letter.
    const QString odd = QStringLiteral("rec/odd \"q\\ \x1b]0;x\x07 \u00e4.csv");
    ASSERT_TRUE(QFile::copy(path("rec/typical.csv"), dir_->filePath(odd)));
    // Three inputs that succeed, then one that cannot be read as a project and one that does not
    // exist; the check i < 3 below relies on this order.
    const QStringList inputs = {QStringLiteral("rec/typical.csv"), odd, QStringLiteral("rec/house/KV_SA_01.LOG"),
        QStringLiteral("rec/broken.gpx"), QStringLiteral("rec/none.csv")};
    const ToolRun toStdout = runExport(
        QStringList{QStringLiteral("--report"), QStringLiteral("-"), QStringLiteral("--answer"), QStringLiteral("yes")}
            + inputs,
        root());
    EXPECT_EQ(1, toStdout.exitCode);
    // The result lines went to standard error; standard output is the JSON lines alone.
    EXPECT_TRUE(toStdout.err.contains(QStringLiteral("FAIL rec/broken.gpx")));
    const QByteArray out = toStdout.out.toUtf8();
    // Newline and printable ASCII are all that may appear, so the escape character and the
    // non-ASCII letter must arrive as JSON escapes. A byte of 0x80 or more fails whether char is
    // signed (negative) or unsigned (above 0x7E).
    for (char c : out)
        ASSERT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << int(c);
    const QStringList lines = toStdout.lines();
    ASSERT_EQ(inputs.size(), lines.size()) << qPrintable(toStdout.out);
    for (int i = 0; i < inputs.size(); ++i) {
        QJsonParseError error;
        const QJsonObject o = QJsonDocument::fromJson(lines[i].toUtf8(), &error).object();
        ASSERT_EQ(QJsonParseError::NoError, error.error) << qPrintable(lines[i]);
        EXPECT_EQ(inputs[i], o.value(QStringLiteral("path")).toString());
        EXPECT_EQ(i < 3, o.value(QStringLiteral("ok")).toBool()) << qPrintable(lines[i]);
    }
    const QJsonObject typical = QJsonDocument::fromJson(lines[0].toUtf8()).object();
    const QJsonArray sets = typical.value(QStringLiteral("data_sets")).toArray();
    ASSERT_EQ(6, sets.size());
    EXPECT_EQ(QStringLiteral("Temp. Innen"), sets[0].toObject().value(QStringLiteral("name")).toString());
    EXPECT_EQ(3 * 144, sets[0].toObject().value(QStringLiteral("samples")).toInt());
    EXPECT_EQ(0, sets[0].toObject().value(QStringLiteral("missing")).toInt());
    // 144 samples a day are one every 600 seconds.
    EXPECT_EQ(600, typical.value(QStringLiteral("interval_s")).toInt());
    // A missing key would give an undefined value, for which isNull() is false, so the key has to
    // be there with null. limit_episodes, in contrast, must be absent altogether.
    EXPECT_TRUE(typical.value(QStringLiteral("state_log")).isNull());
    EXPECT_FALSE(typical.contains(QStringLiteral("limit_episodes")));
    const QJsonObject range = typical.value(QStringLiteral("time_range")).toObject();
    EXPECT_EQ(QStringLiteral("2024-01-08T00:00:00+01:00"), range.value(QStringLiteral("first")).toString());

    // The binary log set with its side logs: a state log and the time in each state.
    const QJsonObject house = QJsonDocument::fromJson(lines[2].toUtf8()).object();
    EXPECT_EQ(12, house.value(QStringLiteral("data_sets")).toArray().size());
    EXPECT_GT(house.value(QStringLiteral("state_log")).toObject().value(QStringLiteral("entries")).toInt(), 0);
    const QJsonArray states = house.value(QStringLiteral("states")).toArray();
    ASSERT_FALSE(states.isEmpty());
    double shares = 0;
    for (const QJsonValue& s : states)
        shares += s.toObject().value(QStringLiteral("share")).toDouble();
    // The shares are fractions of the whole, and the tolerance covers the rounding of the sum.
    EXPECT_NEAR(1.0, shares, 1e-9);
    EXPECT_TRUE(house.value(QStringLiteral("findings")).isArray());

    const QJsonObject broken = QJsonDocument::fromJson(lines[3].toUtf8()).object();
    EXPECT_FALSE(broken.value(QStringLiteral("error")).toString().isEmpty());

    // Into a file: the same lines; the result lines stay on standard output.
    const ToolRun toFile = runExport(QStringList{QStringLiteral("--report"), QStringLiteral("report.jsonl"),
                                         QStringLiteral("--answer"), QStringLiteral("yes")}
            + inputs,
        root());
    EXPECT_EQ(1, toFile.exitCode);
    EXPECT_EQ(inputs.size(), toFile.lines().size());
    EXPECT_EQ(out, readFile(path("report.jsonl")));

    // A link at the report's name is refused, and neither it nor what it points at changes.
    writeFile(path("victim.txt"), QByteArray("theirs\n"));
    // If the report were written through the link, victim.txt would change; if it were renamed
    // over the link, linked.jsonl would become a regular file. The last two checks cover one case
    // each.
    ASSERT_TRUE(QFile::link(path("victim.txt"), path("linked.jsonl")));
    const ToolRun linked = runExport(QStringList{QStringLiteral("--report"), QStringLiteral("linked.jsonl"),
                                         QStringLiteral("--answer"), QStringLiteral("yes")}
            + inputs,
        root());
    EXPECT_EQ(1, linked.exitCode) << linked.err.toStdString();
    EXPECT_TRUE(linked.err.contains(QStringLiteral("Not a regular file"))) << linked.err.toStdString();
    EXPECT_EQ(QByteArray("theirs\n"), readFile(path("victim.txt")));
    EXPECT_TRUE(QFileInfo(path("linked.jsonl")).isSymLink());
}

} // namespace
