// The main window around the chart: the chart fits beside the side panel after an import and
// after every change of the panel's width, the panel's data-set rows stay where they are when
// the state box comes and goes, and the print previews are wide enough for their tool bars.

#include "ExportToolSupport.h"
#include "FormWidgets.h"
#include "ModalDialogs.h"
#include "ScriptedPrompter.h"
#include "ShellTestSupport.h"
#include "dialogs/ImportDialogClass.h"
#include "shell/rules/ChartSizing.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPrintPreviewDialog>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Where a test may leave pictures of the window to look at (unset: none are written).
void keepPicture(QWidget& w, const char* name)
{
    const QByteArray dir = qgetenv("LX_TEST_PICTURES");
    if (!dir.isEmpty())
        w.grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

class ChartBesidePanel : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = new QTemporaryDir();
        runDemo({QStringLiteral("--days"), QStringLiteral("7"), QStringLiteral("--step"), QStringLiteral("600"),
            QStringLiteral("--airdomo"), dir_->filePath(QStringLiteral("house"))});
    }
    static void TearDownTestSuite()
    {
        delete dir_;
        dir_ = nullptr;
    }
    static QString airDomoCsv() { return dir_->filePath(QStringLiteral("house/DEMO_TS01.CSV")); }
    static QTemporaryDir* dir_;

    TempSettings settings;
    ScriptedPrompter prompter;
    std::unique_ptr<LumentraxClass> w;
    void SetUp() override
    {
        w.reset(new LumentraxClass(QDir::tempPath()));
        invoke(*w, "s_english");
        w->show();
        w->resize(1024, 736);
        settle();
    }
    void TearDown() override
    {
        w->setWindowModified(false);
        w.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // New Project from the airDomo demo's CSV export with its side files.
    void importAirDomo()
    {
        prompter.fileNames << airDomoCsv();
        prompter.buttons << QMessageBox::Yes;
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<ImportDialogClass*>(QApplication::activeModalWidget());
            ASSERT_NE(nullptr, dialog);
            formWidget<QToolButton>(dialog, "buttonImportCSV")->click();
        });
        formWidget<QAction>(w, "actionNew")->trigger();
        ASSERT_NE(nullptr, w->m_chart());
        settle();
    }
    // The chart as wide as the room beside the panel, and no scroll bar.
    void expectChartFits(const char* when)
    {
        const QSize fitted = fittedChartSize(*w);
        EXPECT_EQ(fitted, w->m_chart()->size()) << when;
        EXPECT_LE(w->m_chart()->width(), formWidget<QScrollArea>(w, "scrollArea")->viewport()->width()) << when;
        EXPECT_FALSE(formWidget<QScrollArea>(w, "scrollArea")->horizontalScrollBar()->isVisible()) << when;
        EXPECT_FALSE(formWidget<QScrollArea>(w, "scrollArea")->verticalScrollBar()->isVisible()) << when;
    }
};

QTemporaryDir* ChartBesidePanel::dir_ = nullptr;

} // namespace

TEST_F(ChartBesidePanel, ChartFitsAfterAnImportAndWhenThePanelWidens)
{
    importAirDomo();
    ASSERT_TRUE(w->m_chart()->m_stateModeCheckBox()->isVisible());
    keepPicture(*w, "after-import");
    expectChartFits("after the import");

    // A longer name (as the quick line settings give it) widens the panel: the chart follows.
    const int panel = formWidget<QFrame>(w, "frameSetup")->width();
    g_qString2Buffer(w->m_chart()->m_model().settings->name[2],
        QStringLiteral("rel. Feuchte Aussen, Nordseite am Giebel"), NAME_SIZE);
    w->m_chart()->m_refreshLineCheckBox(2);
    settle();
    ASSERT_GT(formWidget<QFrame>(w, "frameSetup")->width(), panel);
    keepPicture(*w, "wider-panel");
    expectChartFits("after the panel widened");
    EXPECT_EQ(w->m_chart()->size(), w->m_chart()->chart()->size().toSize());

    // And back when the panel narrows again.
    g_qString2Buffer(w->m_chart()->m_model().settings->name[2], QStringLiteral("rel. Feuchte Aussen"), NAME_SIZE);
    w->m_chart()->m_refreshLineCheckBox(2);
    settle();
    expectChartFits("after the panel narrowed");
    EXPECT_EQ(w->m_chart()->size(), w->m_chart()->chart()->size().toSize());
}

TEST_F(ChartBesidePanel, DataSetRowsStayWhereTheyAreWhenTheStateBoxComesAndGoes)
{
    w->resize(1191, 1000);
    settle();
    importAirDomo();
    LXChartClass& c = *w->m_chart();
    const auto rows = [&c] {
        QList<QRect> r;
        for (int i = 0; i < MAX_DATA_SETS; ++i)
            r << QRect(
                c.m_lineCheckBox(i)->mapTo(c.m_lineCheckBox(i)->window(), QPoint(0, 0)), c.m_lineCheckBox(i)->size());
        r << QRect(c.m_stateModeCheckBox()->mapTo(c.m_stateModeCheckBox()->window(), QPoint(0, 0)),
            c.m_stateModeCheckBox()->size());
        return r;
    };
    ASSERT_FALSE(c.m_stateSharesView()->isHidden());
    keepPicture(*w, "state-box-shown");
    const QList<QRect> shown = rows();
    c.m_stateModeCheckBox()->setChecked(false);
    settle();
    ASSERT_TRUE(c.m_stateSharesView()->isHidden());
    keepPicture(*w, "state-box-hidden");
    EXPECT_EQ(shown, rows());
    c.m_stateModeCheckBox()->setChecked(true);
    settle();
    EXPECT_FALSE(c.m_stateSharesView()->isHidden());
    EXPECT_EQ(shown, rows());

    // Zoomed to an hour, with fewer states in the box.
    const int states = c.m_stateSharesView()->topLevelItemCount();
    c.m_model().settings->viewBegin = c.m_model().data[0]->time[0];
    c.m_model().settings->viewEnd = c.m_model().data[0]->time[6];
    c.m_displayChart(&c, false);
    settle();
    EXPECT_LT(c.m_stateSharesView()->topLevelItemCount(), states);
    EXPECT_EQ(shown, rows());
}

TEST_F(ChartBesidePanel, PreviewsShowTheirWholeToolBar)
{
    // The window at its first-start geometry: the preview over the chart's area would be
    // narrower than its tool bar.
    w->setGeometry(QRect(295, 137, 1191, 771));
    settle();
    importAirDomo();
    QWidget* viewport = formWidget<QScrollArea>(w, "scrollArea")->viewport();
    for (const char* command : {"s_print", "s_exportPDF"}) {
        SCOPED_TRACE(command);
        bool seen = false;
        onPreview(
            [&](QPrintPreviewDialog* preview) {
                seen = true;
                settle();
                keepPicture(*preview, command);
                auto* bar = preview->findChild<QToolBar*>();
                ASSERT_NE(nullptr, bar);
                EXPECT_GT(bar->sizeHint().width(), viewport->width() - 256);
                // Every command in view, none behind the extension button.
                auto* extension = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
                EXPECT_TRUE(extension == nullptr || !extension->isVisible());
                for (QAction* action : bar->actions()) {
                    if (!action->isSeparator()) {
                        QWidget* button = bar->widgetForAction(action);
                        EXPECT_TRUE(button && button->isVisible()) << qPrintable(action->text());
                    }
                }
                // Where the chart shows, 128 pixels in from its left, unless that would take it past
                // the screen's right edge (the offscreen screen is 800 pixels wide).
                const QPoint origin = viewport->mapToGlobal(QPoint(0, 0));
                const QRect room = preview->screen()->availableGeometry();
                const QRect shown = preview->geometry();
                EXPECT_EQ(origin.y(), shown.y());
                if (origin.x() + 128 + shown.width() <= room.right() + 1)
                    EXPECT_EQ(origin.x() + 128, shown.x());
                else
                    EXPECT_TRUE(shown.x() < origin.x() + 128 && shown.x() >= room.left()) << shown.x();
                EXPECT_EQ(viewport->height(), preview->height());
            },
            PreviewClose::AfterAct);
        ASSERT_TRUE(QMetaObject::invokeMethod(w->m_chart(), command, Qt::DirectConnection));
        EXPECT_TRUE(seen);
    }
}
