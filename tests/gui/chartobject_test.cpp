#include "ChartFixture.h"
#include "chart/LXChartClass.h"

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
    Panel panel;
    QString projectDir = QStringLiteral("/p");
    QString importDir = QStringLiteral("/i");
    LXChartClass chart(&panel.host, &projectDir, &importDir, panel.grid);

    EXPECT_EQ(51, chart.projectMagicV13.size());
    EXPECT_TRUE(chart.projectMagicV14.startsWith("Lumentrax ProjectFile (C)2014 Ostvald GmbH V14"));
    EXPECT_TRUE(chart.projectMagicV14.endsWith("V14     "));
    EXPECT_EQ(64, chart.sampleFileMagic.size());
    EXPECT_EQ(QStringLiteral("/i"), *chart.m_getImportDir());
    EXPECT_EQ(QStringLiteral("/p"), chart.projectDir);
    EXPECT_EQ(&panel.host, chart.parentWidget);
    EXPECT_EQ(nullptr, chart.parent());

    for (int i = 0; i < MAX_DATA_SETS; ++i) {
        EXPECT_EQ(chart.lineCheckBox[i], panel.grid->itemAtPosition(i, 0)->widget());
        EXPECT_EQ(chart.lineSetupButton[i], panel.grid->itemAtPosition(i, 1)->widget());
        EXPECT_FALSE(chart.lineCheckBox[i]->isEnabled());
        EXPECT_TRUE(chart.lineCheckBox[i]->text().isEmpty());
        EXPECT_FALSE(chart.lineSetupButton[i]->isEnabled());
        EXPECT_EQ(0, chart.data[i]->count);
    }
    EXPECT_EQ(chart.stateModeCheckBox, panel.grid->itemAtPosition(16, 0)->widget());
    EXPECT_EQ(chart.stateLabel, panel.grid->itemAtPosition(17, 1)->widget());
    panel.host.show();
    EXPECT_FALSE(chart.stateModeCheckBox->isVisible());
    EXPECT_TRUE(chart.lineCheckBox[0]->isVisible());
    EXPECT_EQ(48, chart.stateLabel->minimumHeight());
    EXPECT_EQ(0, chart.settings.dataCount);
    EXPECT_EQ(3, chart.settings.legendPos);
    EXPECT_NE(nullptr, chart.workData);
    EXPECT_NE(nullptr, chart.toolTip);
}

TEST(ChartObject, SidePanelKeepsOneDataSetShown)
{
    Panel panel;
    LXChartClass chart(&panel.host, nullptr, nullptr, panel.grid);
    chart.settings.dataCount = 3;
    for (int i = 0; i < 3; ++i)
        g_qString2Buffer(chart.settings.name[i], QStringLiteral("Set %1").arg(i), NAME_SIZE);
    chart.settings.lineFlags[0] &= ~LINE_ENABLED;
    chart.settings.lineFlags[1] = LINE_ENABLED;
    chart.settings.lineFlags[2] &= ~LINE_ENABLED;
    chart.m_fillSidePanel();

    EXPECT_EQ(QStringLiteral("Set 1"), chart.lineCheckBox[1]->text());
    EXPECT_TRUE(chart.lineCheckBox[1]->isEnabled());
    EXPECT_FALSE(chart.lineCheckBox[3]->isEnabled());
    EXPECT_TRUE(chart.lineCheckBox[1]->isChecked());
    EXPECT_FALSE(chart.lineCheckBox[0]->isChecked());

    // Unchecking the only shown data set brings back data set 0.
    chart.lineCheckBox[1]->setChecked(false);
    EXPECT_TRUE(chart.lineCheckBox[0]->isChecked());
    EXPECT_TRUE(chart.settings.lineFlags[0] & LINE_ENABLED);
    EXPECT_FALSE(chart.settings.lineFlags[1] & LINE_ENABLED);

    chart.lineCheckBox[2]->setChecked(true);
    EXPECT_TRUE(chart.settings.lineFlags[2] & LINE_ENABLED);
}

TEST(ChartObject, StateModeBoxFollowsTheStateLog)
{
    Panel panel;
    panel.host.show();
    LXChartClass chart(&panel.host, nullptr, nullptr, panel.grid);
    chart.settings.dataCount = 1;
    chart.settings.hasStateLog = 1;
    chart.m_fillSidePanel();
    EXPECT_TRUE(chart.stateModeCheckBox->isVisible());
    EXPECT_TRUE(chart.settings.flags & SETTINGS_STATE_MODE);

    chart.stateLabel->setText(QStringLiteral("state"));
    chart.stateModeCheckBox->setChecked(false);
    EXPECT_FALSE(chart.settings.flags & SETTINGS_STATE_MODE);
    EXPECT_TRUE(chart.stateLabel->text().isEmpty());
}
