/*
 * Builds the chart object directly on a bare host widget and grid, then checks what the
 * constructor puts in place and how the side panel and the model's settings follow each other. The
 * later tests write the settings first and call m_fillSidePanel, which carries names and flags
 * into the controls. From there they toggle check boxes and read the flags back from the model, so
 * both directions are covered.
 */
#include "ChartFixture.h"
#include "chart/LXChartClass.h"
#include "import/SampleLog.h"
#include "model/ProjectFile.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstring>

// These tests make the chart object themselves: its construction is what they check.
using Panel = SidePanelHost;

TEST(ChartObject, ConstructionPlacesTheSidePanelAndZeroesTheModel)
{
    // Declared before the chart, so it is destroyed after it: the host and the grid outlive the
    // chart that uses them.
    Panel panel;
    QString projectDir = QStringLiteral("/p");
    QString importDir = QStringLiteral("/i");
    LXChartClass chart(&panel.host, &projectDir, &importDir, panel.grid);

    EXPECT_EQ(51, projectMagic(ProjectVersion::V13).size());
    EXPECT_TRUE(projectMagic(ProjectVersion::V14).startsWith("Lumentrax ProjectFile (C)2014 Ostvald GmbH V14"));
    // The 46 characters checked above plus these five blanks make 51, the same length as V13. The
    // blanks are part of the magic.
    EXPECT_TRUE(projectMagic(ProjectVersion::V14).endsWith("V14     "));
    EXPECT_EQ(64, sampleLogMagic().size());
    EXPECT_EQ(QStringLiteral("/i"), *chart.m_getImportDir());
    EXPECT_EQ(QStringLiteral("/p"), chart.m_projectDir());
    EXPECT_EQ(&panel.host, chart.m_dialogParent());
    // The host serves as parent for dialogs only. The chart has no QObject parent, so its creator
    // must destroy it.
    EXPECT_EQ(nullptr, chart.parent());

    // One widget in the window's grid, with the controls in a grid of its own.
    ASSERT_EQ(1, panel.grid->count());
    EXPECT_EQ(chart.m_sidePanel(), panel.grid->itemAtPosition(0, 0)->widget());
    EXPECT_EQ(&panel.host, chart.m_sidePanel()->parentWidget());
    auto* own = qobject_cast<QGridLayout*>(chart.m_sidePanel()->layout());
    ASSERT_NE(nullptr, own);
    // Data set i owns row i, with the check box in column 0 and the setup button in column 1.
    for (int i = 0; i < MAX_DATA_SETS; ++i) {
        EXPECT_EQ(chart.m_lineCheckBox(i), own->itemAtPosition(i, 0)->widget());
        EXPECT_EQ(chart.m_lineSetupButton(i), own->itemAtPosition(i, 1)->widget());
        EXPECT_FALSE(chart.m_lineCheckBox(i)->isEnabled());
        EXPECT_TRUE(chart.m_lineCheckBox(i)->text().isEmpty());
        EXPECT_FALSE(chart.m_lineSetupButton(i)->isEnabled());
        // The gear of the program's resources.
        EXPECT_FALSE(chart.m_lineSetupButton(i)->icon().pixmap(16, 16).isNull()) << i;
        EXPECT_EQ(0, chart.m_model().data[i]->count);
    }
    EXPECT_EQ(chart.m_stateModeCheckBox(), own->itemAtPosition(16, 0)->widget());
    EXPECT_EQ(chart.m_stateLabel(), own->itemAtPosition(17, 1)->widget());
    // isVisible is false for every child of a hidden window, so without this the next check would
    // pass for the wrong reason.
    panel.host.show();
    EXPECT_FALSE(chart.m_stateModeCheckBox()->isVisible());
    EXPECT_TRUE(chart.m_lineCheckBox(0)->isVisible());
    EXPECT_EQ(48, chart.m_stateLabel()->minimumHeight());
    EXPECT_EQ(0, chart.m_model().settings->dataCount);
    EXPECT_EQ(3, chart.m_model().settings->legendPos);
    EXPECT_NE(nullptr, chart.m_chartSource().workData);
    EXPECT_NE(nullptr, chart.m_toolTip());
}

TEST(ChartObject, SidePanelKeepsOneDataSetShown)
{
    Panel panel;
    LXChartClass chart(&panel.host, nullptr, nullptr, panel.grid);
    chart.m_model().settings->dataCount = 3;
    for (int i = 0; i < 3; ++i)
        g_qString2Buffer(chart.m_model().settings->name[i], QStringLiteral("Set %1").arg(i), NAME_SIZE);
    chart.m_model().settings->lineFlags[0] &= ~LINE_ENABLED;
    chart.m_model().settings->lineFlags[1] = LINE_ENABLED;
    chart.m_model().settings->lineFlags[2] &= ~LINE_ENABLED;
    // Must come after the settings are written. With a dataCount of 3, box 1 becomes usable and
    // box 3 stays disabled.
    chart.m_fillSidePanel();

    EXPECT_EQ(QStringLiteral("Set 1"), chart.m_lineCheckBox(1)->text());
    EXPECT_TRUE(chart.m_lineCheckBox(1)->isEnabled());
    EXPECT_FALSE(chart.m_lineCheckBox(3)->isEnabled());
    EXPECT_TRUE(chart.m_lineCheckBox(1)->isChecked());
    EXPECT_FALSE(chart.m_lineCheckBox(0)->isChecked());

    // Unchecking the only shown data set brings back data set 0.
    chart.m_lineCheckBox(1)->setChecked(false);
    // The flags are read without running an event loop, so the chart has to update the model
    // within setChecked.
    EXPECT_TRUE(chart.m_lineCheckBox(0)->isChecked());
    EXPECT_TRUE(chart.m_model().settings->lineFlags[0] & LINE_ENABLED);
    EXPECT_FALSE(chart.m_model().settings->lineFlags[1] & LINE_ENABLED);

    chart.m_lineCheckBox(2)->setChecked(true);
    EXPECT_TRUE(chart.m_model().settings->lineFlags[2] & LINE_ENABLED);
}

TEST(ChartObject, StateModeBoxFollowsTheStateLog)
{
    Panel panel;
    panel.host.show();
    LXChartClass chart(&panel.host, nullptr, nullptr, panel.grid);
    chart.m_model().settings->dataCount = 1;
    chart.m_model().settings->hasStateLog = 1;
    chart.m_fillSidePanel();
    EXPECT_TRUE(chart.m_stateModeCheckBox()->isVisible());
    // The test sets only hasStateLog; the chart turns state mode on by itself.
    EXPECT_TRUE(chart.m_model().settings->flags & SETTINGS_STATE_MODE);

    // Gives the label something to lose, otherwise the check for an empty text would prove
    // nothing.
    chart.m_stateLabel()->setText(QStringLiteral("state"));
    chart.m_stateModeCheckBox()->setChecked(false);
    EXPECT_FALSE(chart.m_model().settings->flags & SETTINGS_STATE_MODE);
    EXPECT_TRUE(chart.m_stateLabel()->text().isEmpty());
}
