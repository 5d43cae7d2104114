// The climate analyses in the main window: limits set in the Limits dialog (a preset) and kept
// in the preferences by data set name and unit, their episodes shaded behind the curves and
// listed in a window whose row click zooms the chart and whose figures follow the shown span,
// and the Daily Pattern window with its hover text and Save as PNG.

#include "FormWidgets.h"
#include "ModalDialogs.h"
#include "ScriptedPrompter.h"
#include "ShellTestSupport.h"

#include "chart/DailyPatternDialogClass.h"
#include "chart/LimitEpisodesDialogClass.h"
#include "chart/LimitStore.h"
#include "chart/LimitsDialogClass.h"
#include "chartview/LimitShading.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QtCharts/QChart>

#include <cmath>
#include <memory>

namespace {
constexpr qint64 STEP = 600000;
constexpr int SAMPLES = 3 * 144;

class AnalysesWindow : public ::testing::Test {
protected:
    TempSettings settings;
    std::unique_ptr<LumentraxClass> w;
    LXChartClass* chart = nullptr;
    qint64 t0 = 0;

    void SetUp() override
    {
        LimitStore::instance().setLimits({});
        w.reset(new LumentraxClass(QStringLiteral("/opt/lx")));
        invoke(*w, "s_english");
        invokeNewProject(*w, true);
        chart = w->m_chart();
        ASSERT_NE(nullptr, chart);
        t0 = QDateTime(QDate(2024, 6, 3), QTime(0, 0), Qt::LocalTime).toMSecsSinceEpoch();
        settingsT& s = *chart->m_model().settings;
        s.dataCount = 2;
        for (int i = 0; i < 2; ++i) {
            _chartDataType& d = *chart->m_model().data[i];
            d.count = SAMPLES;
            for (int k = 0; k < SAMPLES; ++k) {
                d.time[k] = t0 + STEP * k;
                // Humidity above 70 % from 12:00 to 20:00 each day; temperature follows the day.
                const int minuteOfDay = k % 144 * 10;
                d.value[k] = i == 1 ? (minuteOfDay >= 720 && minuteOfDay < 1200 ? 78.0 : 55.0) + 0.01 * k
                                    : 20.0 + 4.0 * std::sin(double(minuteOfDay) / 1440.0 * 6.283);
            }
            s.lineFlags[i] = LINE_ENABLED | LINE_AXIS;
            s.axisMin[i] = i == 1 ? 0 : 10;
            s.axisMax[i] = i == 1 ? 100 : 30;
            s.decimals[i] = 1;
        }
        g_qString2Buffer(s.name[0], QStringLiteral("Temp Innen"), NAME_SIZE);
        g_qString2Buffer(s.unit[0],
            QString::fromLatin1("\xb0"
                                "C"),
            UNIT_SIZE);
        g_qString2Buffer(s.name[1], QStringLiteral("rel. Feuchte Innen"), NAME_SIZE);
        g_qString2Buffer(s.unit[1], QStringLiteral("%"), UNIT_SIZE);
        s.firstTime = s.beginTime = s.viewBegin = t0;
        s.lastTime = s.endTime = s.viewEnd = chart->m_model().data[0]->time[SAMPLES - 1];
        s.rangeCount = SAMPLES;
        s.sampleInterval = 600;
        chart->m_fillSidePanel();
        chart->resize(1200, 700);
        chart->m_displayChart(chart, false);
        w->setWindowModified(false);
    }
    void TearDown() override
    {
        w->setWindowModified(false);
        w.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        LimitStore::instance().setLimits({});
    }

    // The mould-risk preset through the dialog, accepted.
    void addMouldRisk()
    {
        onModal<LimitsDialogClass>([this](LimitsDialogClass* d) {
            EXPECT_EQ(3, d->form.comboPresets->count());
            d->form.comboPresets->setCurrentIndex(0);
            d->form.buttonAddPreset->click();
            ASSERT_EQ(1, d->m_limits().size());
            EXPECT_EQ(1, d->m_limits()[0].dataSet);
            EXPECT_EQ(6 * 3600 * 1000, d->m_limits()[0].minDurationMs);
            keepPicture(d, "limits-dialog.png");
            d->accept();
        });
        ASSERT_TRUE(formWidget<QAction>(w, "actionLimits")->isEnabled());
        formWidget<QAction>(w, "actionLimits")->trigger();
    }

    // A picture of the window's chart for a person to look at, when LX_TEST_PICTURES names a
    // directory.
    void keepPicture(QWidget* widget, const char* name)
    {
        const QByteArray dir = qgetenv("LX_TEST_PICTURES");
        if (!dir.isEmpty())
            widget->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QString::fromLatin1(name)));
    }
};
} // namespace

TEST_F(AnalysesWindow, LimitsFromAPresetAreShadedAndKept)
{
    addMouldRisk();
    ASSERT_EQ(1, LimitStore::instance().limits().size());
    const StoredLimit& kept = LimitStore::instance().limits()[0];
    EXPECT_EQ(QStringLiteral("rel. Feuchte Innen"), kept.setName);
    EXPECT_EQ(QStringLiteral("%"), kept.unit);
    EXPECT_DOUBLE_EQ(70.0, kept.value);
    // Not part of the project: nothing to save.
    EXPECT_FALSE(w->isWindowModified());

    // Three afternoons of eight hours, shaded in the humidity's colour.
    LimitShading* shading = LimitShading::of(chart->chart());
    ASSERT_NE(nullptr, shading);
    ASSERT_EQ(3, shading->spans().size());
    EXPECT_EQ(t0 + 72 * STEP, shading->spans()[0].begin);
    EXPECT_EQ(t0 + 120 * STEP, shading->spans()[0].end);
    EXPECT_EQ(chart->m_model().settings->color[1] & 0xFFFFFFu, shading->spans()[0].argb & 0xFFFFFFu);
    keepPicture(chart, "limits-window.png");

    // Kept at close, read at the next start, for any project with such a data set.
    w->m_saveSettings();
    EXPECT_TRUE(settings.ini().value(QStringLiteral("Limits")).toString().contains(QStringLiteral("70;6h")));
    LimitStore::instance().setLimits({});
    w->m_readSettings();
    EXPECT_EQ(1, LimitStore::instance().limits().size());
}

TEST_F(AnalysesWindow, EpisodesWindowZoomsAndFollowsTheView)
{
    addMouldRisk();
    formWidget<QAction>(w, "actionLimitEpisodes")->trigger();
    LimitEpisodesDialogClass* d = chart->m_episodesDialog();
    ASSERT_NE(nullptr, d);
    EXPECT_TRUE(d->isVisible());
    ASSERT_EQ(3, d->form.tableEpisodes->rowCount());
    EXPECT_EQ(QStringLiteral("04.06.2024 12:00:00"), d->form.tableEpisodes->item(1, 1)->text());
    EXPECT_EQ(QStringLiteral("8 h"), d->form.tableEpisodes->item(1, 3)->text());
    EXPECT_TRUE(d->form.labelSummary->text().contains(QStringLiteral("3 episodes, 1 d in all")))
        << d->form.labelSummary->text().toStdString();

    // A click on the second row shows that afternoon.
    const QRect cell = d->form.tableEpisodes->visualItemRect(d->form.tableEpisodes->item(1, 0));
    QTest::mouseClick(d->form.tableEpisodes->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_LT(chart->m_model().settings->viewBegin, t0 + (144 + 72) * STEP);
    EXPECT_GT(chart->m_model().settings->viewBegin, t0 + 144 * STEP);
    EXPECT_GT(chart->m_model().settings->viewEnd, t0 + (144 + 120) * STEP);
    EXPECT_LT(chart->m_model().settings->viewEnd, t0 + 2 * 144 * STEP);
    EXPECT_TRUE(d->form.labelSummary->text().contains(QStringLiteral("1 episode, 8 h in all")))
        << d->form.labelSummary->text().toStdString();

    // A zoom or drag step gives the figures of its span.
    chart->m_setMinMaxAvg(chart->chart(), t0, t0 + 143 * STEP);
    EXPECT_TRUE(d->form.labelSummary->text().contains(QStringLiteral("1 episode, 8 h in all (33.6 % of the range)")))
        << d->form.labelSummary->text().toStdString();
    keepPicture(d, "limit-episodes.png");
}

TEST_F(AnalysesWindow, DailyPatternWindow)
{
    ScriptedPrompter prompter;
    formWidget<QAction>(w, "actionDailyPattern")->trigger();
    DailyPatternDialogClass* d = chart->m_patternDialog();
    ASSERT_NE(nullptr, d);
    d->resize(1000, 500);
    ASSERT_EQ(2, d->form.comboSet->count());
    EXPECT_EQ(QString::fromUtf8("Temp Innen [\u00b0C]"), d->form.comboSet->itemText(0));
    d->form.comboSet->setCurrentIndex(1);
    DailyPatternView* view = d->m_view();
    ASSERT_EQ(3, view->m_pattern().days.size());
    ASSERT_EQ(144, view->m_pattern().columns);

    // The cell of the second day at 13:00 under the pointer.
    const DailyPatternLayout l = g_dailyPatternLayout(view->m_pattern(), view->size());
    const QPointF at(l.grid.left() + (78 + 0.5) * l.cellWidth, l.grid.top() + 1.5 * l.cellHeight);
    EXPECT_EQ(QStringLiteral("Tue 04.06.2024 13:00: 80.2 %"), view->m_textAt(at));
    EXPECT_TRUE(view->m_textAt(QPointF(1, 1)).isEmpty());
    keepPicture(d, "daily-pattern.png");

    QTemporaryDir dir;
    prompter.fileNames << dir.filePath(QStringLiteral("pattern"));
    d->form.buttonSave->click();
    const QImage saved(dir.filePath(QStringLiteral("pattern.png")));
    EXPECT_EQ(QSize(1480, 1046), saved.size());
    EXPECT_TRUE(prompter.shown.isEmpty() || prompter.shown.last().kind == QLatin1String("save"));

    // Never through a link.
    const QString link = dir.filePath(QStringLiteral("link.png"));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("elsewhere.png")), link));
    prompter.fileNames << link;
    d->form.buttonSave->click();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("elsewhere.png"))));
    ASSERT_FALSE(prompter.shown.isEmpty());
    EXPECT_EQ(QStringLiteral("critical"), prompter.shown.last().kind);
    EXPECT_EQ(QStringLiteral("Error while writing file!"), prompter.shown.last().text);
}
