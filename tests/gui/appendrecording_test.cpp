// Data > Append Recording: a later export of the same controller joined into the open
// project through the dialog seam; a recording with other data sets changes nothing.

#include "DemoRecording.h"
#include "FormWidgets.h"
#include "ScriptedPrompter.h"
#include "ShellTestSupport.h"
#include "TestSupport.h"

#include "import/Recording.h"
#include "model/ProjectFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// The title and header lines, then sample rows [from, to).
QByteArray rows(const QByteArray& csv, int from, int to)
{
    // A file ending in a newline splits into one empty last element, which the loop's isEmpty
    // check drops. The text needs at least one newline, because lines[0] and lines[1] are read
    // without a size check.
    const QList<QByteArray> lines = csv.split('\n');
    QByteArray out = lines[0] + '\n' + lines[1] + '\n';
    // Sample k sits at lines[k + 2], behind the title and header, so rows(csv, 300, 600) starts at
    // lines[302]. A range reaching past the end is cut short by the size test.
    for (int k = from; k < to && k + 2 < lines.size(); ++k) {
        if (!lines[k + 2].isEmpty())
            out += lines[k + 2] + '\n';
    }
    return out;
}

// Compares the joined project with an import of the whole recording, so that a duplicated, lost or
// shifted sample at the seam shows up as a difference.
TEST(AppendRecording, ALaterExportJoinsIntoTheProjectAndMarksItModified)
{
    QTemporaryDir dir;
    DemoOptions options;
    options.rows = 600;
    const QByteArray whole = makeDemoRecording(options);
    writeFile(dir.filePath(QStringLiteral("whole.csv")), whole);
    writeFile(dir.filePath(QStringLiteral("early.csv")), rows(whole, 0, 400));
    // Rows 300 to 399 are in both exports. The join must take them once: 400 + 300 rows come to
    // 600, not 700.
    writeFile(dir.filePath(QStringLiteral("late.csv")), rows(whole, 300, 600));
    // Only the column count changes; the row count of 600 stays from above. The refusal expected
    // below names data set 4 as the first one missing.
    options.columns = 3;
    writeFile(dir.filePath(QStringLiteral("other.csv")), makeDemoRecording(options));
    auto reference = std::make_unique<ModelBuffers>();
    auto early = std::make_unique<ModelBuffers>();
    SilentJobHost quiet;
    ASSERT_TRUE(importControllerCsvFile(dir.filePath(QStringLiteral("whole.csv")), quiet, reference->ref()).ok);
    ASSERT_TRUE(importControllerCsvFile(dir.filePath(QStringLiteral("early.csv")), quiet, early->ref()).ok);
    const QString project = dir.filePath(QStringLiteral("house.gpx"));
    ASSERT_TRUE(saveProjectFile(project, early->ref(), quiet).ok);

    TempSettings settings;
    ScriptedPrompter prompter;
    LumentraxClass w(QStringLiteral("/opt/lx"));
    invoke(w, "s_english");
    w.resize(1200, 800);
    w.show();
    EXPECT_FALSE(formWidget<QAction>(&w, "actionAppendRecording")->isEnabled());
    w.s_openProject(project);
    ASSERT_NE(nullptr, w.m_chart());
    ASSERT_TRUE(formWidget<QAction>(&w, "actionAppendRecording")->isEnabled());
    EXPECT_EQ(QStringLiteral("Append Recording..."), formWidget<QAction>(&w, "actionAppendRecording")->text());
    LXChartClass& c = *w.m_chart();
    // A setting changed after loading, checked again at the end to show that the append keeps the
    // project's own settings.
    c.m_model().settings->color[2] = 0xFF123456u;
    w.setWindowModified(false);

    // Cancelled, and a recording of other data sets: nothing changes.
    prompter.fileNames = QStringList{QString(), dir.filePath(QStringLiteral("other.csv"))};
    formWidget<QAction>(&w, "actionAppendRecording")->trigger();
    formWidget<QAction>(&w, "actionAppendRecording")->trigger();
    EXPECT_EQ(400, c.m_model().data[0]->count);
    EXPECT_FALSE(w.isWindowModified());
    // Two open dialogs, the cancelled one and the answered one, then the warning at index 2.
    // Cancelling shows no box of its own.
    ASSERT_EQ(3, prompter.shown.size());
    EXPECT_EQ(QStringLiteral("warning"), prompter.shown[2].kind);
    EXPECT_EQ(QStringLiteral("Data set 4 \"Temp. Aussen\" is missing in the recording."), prompter.shown[2].text);

    prompter.shown.clear();
    prompter.fileNames = QStringList{dir.filePath(QStringLiteral("late.csv"))};
    formWidget<QAction>(&w, "actionAppendRecording")->trigger();
    ASSERT_EQ(1, prompter.shown.size());
    EXPECT_EQ(QStringLiteral("open"), prompter.shown[0].kind);
    EXPECT_TRUE(w.isWindowModified());
    for (int set = 0; set < reference->settings.dataCount; ++set) {
        // The equal count has to hold before the comparisons below, which read 600 elements from
        // both buffers.
        ASSERT_EQ(reference->data[set]->count, c.m_model().data[set]->count);
        // Comparing bytes asks for identical times and values, with no rounding tolerance.
        EXPECT_EQ(0, std::memcmp(reference->data[set]->time, c.m_model().data[set]->time, sizeof(qint64) * 600));
        EXPECT_EQ(0, std::memcmp(reference->data[set]->value, c.m_model().data[set]->value, sizeof(double) * 600));
    }
    // The range's end must move from the early export's last sample to the last one of the whole
    // recording.
    EXPECT_EQ(reference->settings.lastTime, c.m_model().settings->endTime);
    EXPECT_EQ(0xFF123456u, c.m_model().settings->color[2]);

    w.setWindowModified(false);
    // The append's progress dialog goes with the event loop; until then it is a job running.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(invokeCloseProject(w));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
