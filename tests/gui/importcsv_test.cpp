// The chart object's entry of the controller CSV import: file dialog, messages, wait cursor,
// progress dialog, side panel and import directory.

#include "ChartFixture.h"
#include "ScriptedPrompter.h"
#include "TestSupport.h"
#include "chart/LXChartClass.h"
#include "dialogs/ProgressDialogClass.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWidget>
#include <QtCharts/QChart>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The side panel and chart object of a new project.
struct Panel : ChartFixture {
    // The second string is the starting import directory. The open dialog must be given it, and it
    // must still be set after a failed import.
    Panel()
        : ChartFixture(QStringLiteral("/p"), QStringLiteral("/start/dir"))
    {
    }
};

// Also keeps what the open dialog was given.
class Prompts : public ScriptedPrompter {
public:
    // Both strings stay empty until the open dialog is asked for.
    QString dir;
    QString filter;
    QString openFileName(QWidget* parent, const QString& caption, const QString& d, const QString& f) override
    {
        dir = d;
        filter = f;
        // The base class still has to run: it supplies the queued file name and records the dialog
        // in shown, which the tests count.
        return ScriptedPrompter::openFileName(parent, caption, d, f);
    }
};

int liveProgressDialogs(QWidget& host)
{
    // A dialog released with deleteLater() lives on until its delete event is handled, and no
    // event loop runs here. Without this call it would still be counted although it is already on
    // its way out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return host.findChildren<ProgressDialogClass*>().size();
}

// Ten rows: the chart is built from eight samples on.
QByteArray recording()
{
    // The column line ends with a semicolon, yet the import must make two data sets of it, not
    // three.
    QByteArray f = "Wohnung\nZeit;Temp Innen;Feuchte Innen;\n";
    // Row 3 reads 24.02.2023 13:00:00;21.3;43. The single digit k fills the hour, so the rows run
    // from 10 to 19 o'clock; more than ten rows would give invalid hours.
    for (int k = 0; k < 10; ++k)
        f += "24.02.2023 1" + QByteArray::number(k) + ":00:00;21." + QByteArray::number(k) + ";4"
            + QByteArray::number(k) + "\n";
    return f;
}

} // namespace

// No file name is queued, which makes the scripted dialog act as cancelled. The single entry in
// shown proves that no message followed.
TEST(ImportCsv, CancelledDialogDoesNothing)
{
    Panel panel;
    Prompts prompts;
    EXPECT_FALSE(panel.chart.m_importCSV());
    ASSERT_EQ(1, prompts.shown.size());
    EXPECT_EQ(QStringLiteral("open"), prompts.shown[0].kind);
    EXPECT_EQ(QStringLiteral("Open Klimavox Sampling File"), prompts.shown[0].title);
    EXPECT_EQ(QStringLiteral("/start/dir"), prompts.dir);
    EXPECT_EQ(QStringLiteral("Klimavox Sampling (*.csv *.CSV)"), prompts.filter);
    EXPECT_EQ(nullptr, QApplication::overrideCursor());
}

TEST(ImportCsv, ReadsTheFileFillsThePanelAndBuildsTheChart)
{
    QTemporaryDir dir;
    Panel panel;
    Prompts prompts;
    prompts.fileNames << writeFileIn(dir, "Wohnung.csv", recording());
    ASSERT_TRUE(panel.chart.m_importCSV());
    EXPECT_EQ(1, prompts.shown.size()); // only the file dialog
    EXPECT_EQ(nullptr, QApplication::overrideCursor());
    // The progress dialog is a child of the host window, so one left behind would stay there and
    // be found.
    EXPECT_EQ(0, liveProgressDialogs(panel.host));
    EXPECT_EQ(dir.path(), (*panel.chart.m_getImportDir()));

    const settingsT& s = *panel.chart.m_model().settings;
    EXPECT_STREQ("Wohnung", s.title);
    EXPECT_EQ(2, s.dataCount);
    EXPECT_EQ(10, panel.chart.m_model().data[1]->count);
    // The rows are an hour apart, which makes 3600 seconds.
    EXPECT_EQ(3600, s.sampleInterval);
    EXPECT_EQ(10, s.rangeCount);
    EXPECT_EQ(QStringLiteral("Temp Innen"), panel.chart.m_lineCheckBox(0)->text());
    EXPECT_EQ(QStringLiteral("Feuchte Innen"), panel.chart.m_lineCheckBox(1)->text());
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(panel.chart.m_lineCheckBox(i)->isEnabled());
        EXPECT_TRUE(panel.chart.m_lineCheckBox(i)->isChecked());
        EXPECT_TRUE(panel.chart.m_lineSetupButton(i)->isEnabled());
    }
    EXPECT_FALSE(panel.chart.m_lineCheckBox(2)->isEnabled());
    ASSERT_NE(nullptr, panel.chart.chart());
    // One series for each data set; the eight-sample minimum is met by the ten rows.
    EXPECT_EQ(2, panel.chart.chart()->series().size());
}

TEST(ImportCsv, ErrorsGoThroughTheErrorExit)
{
    QTemporaryDir dir;
    struct Case {
        const char* file;
        QByteArray bytes;
        const char* kind;
        const char* message;
    } const cases[] = {
        {"long.csv", QByteArray(32, 't') + "\nZeit;A\n", "warning", "Error in CSV title line 1 !"},
        {"wide.csv", "T\nZeit A B\n", "warning", "Error in CSV line 2 !\nToo many columns."},
        {"empty.csv", "", "warning", "Error in CSV line 2 !\nToo many columns."},
    };
    for (const Case& c : cases) {
        Panel panel;
        Prompts prompts;
        prompts.fileNames << writeFileIn(dir, c.file, c.bytes);
        EXPECT_FALSE(panel.chart.m_importCSV()) << c.file;
        // The file dialog and exactly one message; the test has to stop here otherwise, because
        // shown[1] is read next.
        ASSERT_EQ(2, prompts.shown.size()) << c.file;
        EXPECT_EQ(QString::fromLatin1(c.kind), prompts.shown[1].kind);
        EXPECT_EQ(QStringLiteral("Lumentrax Error"), prompts.shown[1].title);
        EXPECT_EQ(QString::fromLatin1(c.message), prompts.shown[1].text) << c.file;
        EXPECT_EQ(nullptr, QApplication::overrideCursor()) << c.file;
        // The error exit has to remove the progress dialog as well as restore the cursor, or the
        // host window would stay blocked.
        EXPECT_EQ(0, liveProgressDialogs(panel.host)) << c.file;
        EXPECT_EQ(QStringLiteral("/start/dir"), (*panel.chart.m_getImportDir())) << c.file;
    }

    // What cannot be opened as a file: the critical box, before any wait cursor. A pipe must
    // not block the open waiting for a writer.
    const QString fifo = dir.filePath(QStringLiteral("pipe.csv"));
    // The encoded name is a temporary that lives until the end of the full expression, so its
    // pointer is valid during the call. A result of 0 means the pipe exists.
    ASSERT_EQ(0, mkfifo(QFile::encodeName(fifo).constData(), 0600));
    // A path that does not exist, a directory and a pipe: the last two do exist, so a mere check
    // for existence would let them through.
    for (const QString& path : {dir.filePath(QStringLiteral("missing.csv")), dir.path(), fifo}) {
        Panel panel;
        Prompts prompts;
        prompts.fileNames << path;
        EXPECT_FALSE(panel.chart.m_importCSV());
        ASSERT_EQ(2, prompts.shown.size());
        EXPECT_EQ(QStringLiteral("critical"), prompts.shown[1].kind);
        EXPECT_EQ(QStringLiteral("Lumentrax Error"), prompts.shown[1].title);
        EXPECT_EQ(QStringLiteral("Error reading file!"), prompts.shown[1].text);
        EXPECT_EQ(nullptr, QApplication::overrideCursor());
    }
}
