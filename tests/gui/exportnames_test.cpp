// lumentrax-export with names that hold markup, formulas, control characters and line breaks
// (in the file's data set names and in the file names), and with sample times at the ends of
// the 64-bit range: every SVG is well-formed XML, CSV header cells are no formulas, each input
// gives one result line that shows control characters as escapes, and a time beyond the
// calendar is refused by name.

#include "ExportToolSupport.h"
#include "TestSupport.h"
#include "model/ProjectFile.h"

#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

// A controller CSV export: a title, the header with the names, 40 rows ten minutes apart.
QByteArray recording(const QByteArray& title, const QByteArray& names)
{
    QByteArray text = title + "\n" + names + "\n";
    const QDateTime start(QDate(2024, 3, 1), QTime(10, 0), Qt::LocalTime);
    for (int k = 0; k < 40; ++k) {
        text += start.addSecs(600 * k).toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")).toLatin1();
        text += QByteArray(";") + QByteArray::number(20 + k % 7) + ";" + QByteArray::number(-k) + ";"
            + QByteArray::number(k * 2) + "\n";
    }
    return text;
}

bool hasControl(const QString& text)
{
    for (const QChar c : text) {
        if (c != QLatin1Char('\n') && (c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() <= 0x9f)))
            return true;
    }
    return false;
}

QString xmlError(const QByteArray& document)
{
    QXmlStreamReader xml(document);
    while (!xml.atEnd())
        xml.readNext();
    return xml.hasError() ? xml.errorString() : QString();
}

TEST(ExportNames, HostileNamesGiveWellFormedSvgSafeCsvAndOneLinePerInput)
{
    QTemporaryDir in;
    QTemporaryDir out;
    // Latin-1 names in the file: markup, a formula, a terminal escape, DEL and C1 bytes.
    const QByteArray title = "Haus & <Garten> \x1b]0;pwned\x1b\\";
    const QByteArray names = "Zeit;=cmd|'/C calc'!A0;T\x1b[31mred\x7f\x85;-minus";
    const QString hostile = QStringLiteral("Haus & Garten\x1b]0;x\x07\nok  forged");
    writeFile(in.filePath(hostile + QStringLiteral(".csv")), recording(title, names));
    writeFile(in.filePath(QStringLiteral("plain.csv")), recording("Klimavox", "Zeit;a;b;c"));

    const QString dir = out.path() + QLatin1Char('/');
    const ToolRun run
        = runExport({QStringLiteral("--svg"), dir, QStringLiteral("--csv"), dir, QStringLiteral("--check"), in.path()});
    ASSERT_EQ(0, run.exitCode) << qPrintable(run.err);

    // Two inputs, two result lines; the report lines beneath them are indented.
    const QStringList lines = run.lines();
    const QStringList results = lines.filter(QRegularExpression(QStringLiteral("^(ok|FAIL) ")));
    ASSERT_EQ(2, results.size()) << qPrintable(run.out);
    const QString shown = in.filePath(QStringLiteral("Haus & Garten\\x1b]0;x\\x07\\nok  forged"));
    const QString shownOut = out.filePath(QStringLiteral("Haus & Garten\\x1b]0;x\\x07\\nok  forged"));
    EXPECT_EQ(QStringLiteral("ok  %1.csv -> %2.svg, %2.csv").arg(shown, shownOut), results[0]);
    for (const QString& line : lines)
        EXPECT_TRUE(line.startsWith(QLatin1String("ok  ")) || line.startsWith(QLatin1String("  "))) << qPrintable(line);
    EXPECT_FALSE(hasControl(run.out)) << qPrintable(run.out);
    EXPECT_FALSE(hasControl(run.err)) << qPrintable(run.err);
    EXPECT_TRUE(lines.contains(QStringLiteral("    1 T\\x1b[31mred\\x7f\\x85: 40 samples"))) << qPrintable(run.out);

    // Both pictures are well-formed and show the names, their controls as visible stand-ins.
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    for (const QString& name : {hostile, QStringLiteral("plain")}) {
        const QString svg = out.filePath(name + QStringLiteral(".svg"));
        const QByteArray document = readFile(svg);
        EXPECT_EQ(QString(), xmlError(document)) << qPrintable(svg);
        if (!xmllint.isEmpty()) {
            QProcess lint;
            lint.start(xmllint, {QStringLiteral("--noout"), svg});
            ASSERT_TRUE(lint.waitForFinished(30000));
            EXPECT_EQ(0, lint.exitCode()) << lint.readAllStandardError().constData();
        }
    }
    const QString picture = QString::fromUtf8(readFile(out.filePath(hostile + QStringLiteral(".svg"))));
    EXPECT_TRUE(picture.contains(QStringLiteral("<title>Haus &amp; Garten\u241B]0;x\u2407\nok  forged</title>")));
    EXPECT_TRUE(picture.contains(QStringLiteral("Haus &amp; &lt;Garten&gt; \u241B]0;pwned\u241B\\")));
    EXPECT_TRUE(picture.contains(QStringLiteral("T\u241B[31mred")));

    // The header cells that would be formulas are text; the values stay numbers.
    const QList<QByteArray> rows = readFile(out.filePath(hostile + QStringLiteral(".csv"))).split('\n');
    ASSERT_GT(rows.size(), 2);
    EXPECT_EQ(QByteArray("Time,'=cmd|'/C calc'!A0,T\x1b[31mred\x7f\xc2\x85,'-minus"), rows[0]);
    EXPECT_TRUE(rows[2].endsWith(",21,-1,2")) << rows[2].constData();
}

// A name that starts with a byte-order mark, typed as it is: the toolkit's conversions drop the
// mark, which made it another file (or none) on the command line and between the processes.
TEST(ExportNames, ANameThatStartsWithAByteOrderMarkIsThatFile)
{
    QTemporaryDir in;
    const QString name = QString(QChar(0xFEFF)) + QStringLiteral("Keller.csv");
    writeFile(in.filePath(name), recording("Klimavox", "Zeit;a;b;c"));
    const ToolRun run = runExport({QStringLiteral("--csv"), QStringLiteral("out/"), name}, in.path());
    ASSERT_EQ(0, run.exitCode) << qPrintable(run.out + run.err);
    EXPECT_EQ(QStringList{QStringLiteral("ok  %1 -> out/%1").arg(name)}, run.lines());
    EXPECT_TRUE(QFile::exists(in.filePath(QStringLiteral("out/") + name)));
}

TEST(ExportNames, TimesAtTheEndsOfThe64BitRangeAreRefused)
{
    QTemporaryDir dir;
    const struct {
        qint64 last;
        bool refused;
    } cases[] = {
        {std::numeric_limits<qint64>::max(), true},
        {std::numeric_limits<qint64>::min(), true},
        {QDateTime(QDate(9999, 12, 31), QTime(23, 0), Qt::LocalTime).toMSecsSinceEpoch(), false},
    };
    int n = 0;
    for (const auto& c : cases) {
        // A project whose last sample has the time: the others an hour apart from 2024.
        auto model = std::make_unique<ModelBuffers>();
        settingsT& s = model->settings;
        s.dataCount = 1;
        s.lineFlags[0] = LINE_ENABLED;
        const qint64 t0 = QDateTime(QDate(2024, 1, 8), QTime(0, 0), Qt::LocalTime).toMSecsSinceEpoch();
        fillDataSet(*model->data[0], 20, t0, 3600 * 1000, [](int k) { return double(k); });
        model->data[0]->time[19] = c.last;
        s.firstTime = s.beginTime = s.viewBegin = qMin(t0, c.last);
        s.lastTime = s.endTime = s.viewEnd = qMax(t0 + 18 * 3600 * 1000, c.last);
        s.rangeCount = 20;
        const QString project = dir.filePath(QStringLiteral("far%1.gpx").arg(n++));
        SilentJobHost host;
        ASSERT_TRUE(saveProjectFile(project, model->ref(), host).ok);

        const QString csv = dir.filePath(QStringLiteral("far.csv"));
        QFile::remove(csv);
        const ToolRun run = runExport({QStringLiteral("--csv"), csv, project});
        if (!c.refused) {
            EXPECT_EQ(0, run.exitCode) << qPrintable(run.out) << qPrintable(run.err);
            EXPECT_TRUE(readFile(csv).contains("\n9999-12-31T23:00:00+01:00,19\n"));
            continue;
        }
        EXPECT_EQ(1, run.exitCode);
        EXPECT_EQ(QStringList({QStringLiteral("FAIL %1: The time of sample 19 of data set 0 (%2 ms since 1970) lies "
                                              "outside the years 1 to 9999; no CSV time can name it.")
                                   .arg(project)
                                   .arg(c.last)}),
            run.lines());
        EXPECT_FALSE(QFile::exists(csv));
    }
}

} // namespace
