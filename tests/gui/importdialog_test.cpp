#include "FormWidgets.h"
#include "dialogs/ImportDialogClass.h"
#include "dialogs/ProgressDialogClass.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the dialog with its real modal loop; act is called on the running dialog from a
// zero-delay timer. A second timer ends a loop that act failed to end, so a broken dialog
// fails the test instead of hanging it.
int execWith(ImportDialogClass& dialog, const std::function<void(QWidget*)>& act, bool* wasModal = nullptr)
{
    QPointer<ImportDialogClass> guard(&dialog);
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (wasModal)
            *wasModal = (modal == guard.data());
        act(modal ? modal : guard.data());
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        ADD_FAILURE() << "the dialog did not end";
        if (guard)
            guard->done(-1);
    });
    watchdog.start(5000);
    return dialog.exec();
}

// Counts paint events that reach a widget or any of its children.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            const QWidget* w = static_cast<QWidget*>(watched);
            if (qobject_cast<const ProgressDialogClass*>(w->window()))
                ++paints;
        }
        return false;
    }
};

// The fraction of a progress bar's width that is painted in its fill colour, read along a
// row near its top edge (away from any centred text).
double filledFraction(QProgressBar* bar)
{
    const QImage img = bar->grab().toImage();
    const QColor fill = bar->palette().color(QPalette::Highlight);
    const int y = img.height() / 3;
    int filled = 0;
    for (int x = 0; x < img.width(); ++x) {
        const QColor c = img.pixelColor(x, y);
        if (qAbs(c.hue() - fill.hue()) < 20 && c.saturation() > fill.saturation() / 2)
            ++filled;
    }
    return double(filled) / img.width();
}

} // namespace

TEST(ImportDialog, FormHasTheFixedLayout)
{
    ImportDialogClass dialog(nullptr);
    EXPECT_EQ(0, dialog.m_getType());
    EXPECT_EQ(QStringLiteral("importDialog"), dialog.objectName());
    EXPECT_EQ(QStringLiteral("Import Data..."), dialog.windowTitle());
    EXPECT_EQ(Qt::ApplicationModal, dialog.windowModality());
    EXPECT_EQ(QSize(504, 216), dialog.minimumSize());
    EXPECT_EQ(QSize(504, 216), dialog.maximumSize());
    EXPECT_FALSE(dialog.windowIcon().isNull());

    struct Button {
        const char* name;
        QPoint pos;
        QString text;
    };
    const Button buttons[] = {
        {"buttonImportBIN", {19, 24}, QStringLiteral("Import Klimavox Sampling")},
        {"buttonImportCSV", {259, 24}, QStringLiteral("Import Klimavox CSV")},
        {"buttonImportDORVA", {140, 120}, QStringLiteral("Import airDomo-VIS Sampling")},
    };
    for (const Button& b : buttons) {
        auto* button = dialog.findChild<QToolButton*>(QLatin1String(b.name));
        ASSERT_NE(nullptr, button) << b.name;
        EXPECT_EQ(QRect(b.pos, QSize(224, 80)), button->geometry()) << b.name;
        EXPECT_EQ(QSize(224, 80), button->minimumSize()) << b.name;
        EXPECT_EQ(QSize(224, 80), button->maximumSize()) << b.name;
        EXPECT_EQ(QSize(32, 32), button->iconSize()) << b.name;
        EXPECT_EQ(Qt::ToolButtonTextUnderIcon, button->toolButtonStyle()) << b.name;
        EXPECT_EQ(b.text, button->text()) << b.name;
        // A missing resource leaves a null icon and an empty button.
        EXPECT_FALSE(button->icon().pixmap(32, 32).isNull()) << b.name;
    }
}

TEST(ImportDialog, LargeDesktopFontsShrinkTheButtonTextsInsteadOfElidingThem)
{
    const QFont appFont = QApplication::font();
    for (const int points : {9, 12, 18}) {
        QFont big = appFont;
        big.setPointSize(points);
        QApplication::setFont(big);
        ImportDialogClass dialog(nullptr);
        const QToolButton* buttons[] = {formWidget<QToolButton>(&dialog, "buttonImportBIN"),
            formWidget<QToolButton>(&dialog, "buttonImportCSV"), formWidget<QToolButton>(&dialog, "buttonImportDORVA")};
        for (const QToolButton* button : buttons) {
            EXPECT_LE(QFontMetrics(button->font()).horizontalAdvance(button->text()), button->width() - 16)
                << points << " pt, " << qPrintable(button->objectName());
            // One size for all three, so the dialog stays even.
            EXPECT_EQ(buttons[0]->font().pointSizeF(), button->font().pointSizeF()) << points << " pt";
        }
        if (points == 9) {
            EXPECT_EQ(9, buttons[0]->font().pointSize()) << "a font that fits is kept";
        }
    }
    QApplication::setFont(appFont);
}

TEST(ImportDialog, EachButtonEndsTheModalDialogWithItsCode)
{
    const std::pair<const char*, int> cases[] = {
        {"buttonImportBIN", 51},
        {"buttonImportCSV", 85},
        {"buttonImportDORVA", 119},
    };
    for (const auto& [name, code] : cases) {
        ImportDialogClass dialog(nullptr);
        bool wasModal = false;
        const int result = execWith(
            dialog,
            [name = name](QWidget* w) {
                auto* button = w->findChild<QToolButton*>(QLatin1String(name));
                ASSERT_NE(nullptr, button);
                QTest::mouseClick(button, Qt::LeftButton);
            },
            &wasModal);
        EXPECT_TRUE(wasModal) << name;
        EXPECT_EQ(QDialog::Accepted, result) << name;
        EXPECT_EQ(code, dialog.m_getType()) << name;
        EXPECT_FALSE(dialog.isVisible()) << name;
    }
}

TEST(ImportDialog, EscapeAndTheCloseControlGiveNoChoice)
{
    {
        ImportDialogClass dialog(nullptr);
        const int result = execWith(dialog, [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
        EXPECT_EQ(QDialog::Rejected, result);
        EXPECT_EQ(0, dialog.m_getType());
    }
    {
        // The close control reaches the dialog as a close event from the window system.
        ImportDialogClass dialog(nullptr);
        const int result = execWith(dialog, [](QWidget* w) {
            QCloseEvent close;
            QApplication::sendEvent(w, &close);
        });
        EXPECT_EQ(QDialog::Rejected, result);
        EXPECT_EQ(0, dialog.m_getType());
    }
    {
        // A dialog shown again after a choice and then closed reports no choice.
        ImportDialogClass dialog(nullptr);
        dialog.s_csvPressed();
        ASSERT_EQ(85, dialog.m_getType());
        execWith(dialog, [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
        EXPECT_EQ(0, dialog.m_getType());
    }
}

TEST(ProgressDialog, IsShownAndPaintedWhenTheConstructorReturns)
{
    QWidget parent;
    parent.show();
    PaintCounter counter;
    qApp->installEventFilter(&counter);
    ProgressDialogClass dialog(&parent, QStringLiteral("Reading file"), QStringLiteral("Data set 1"));
    qApp->removeEventFilter(&counter);

    EXPECT_TRUE(dialog.isVisible());
    EXPECT_GT(counter.paints, 0);
    EXPECT_EQ(Qt::WindowModal, dialog.windowModality());
    EXPECT_EQ(QStringLiteral("Please Wait..."), dialog.windowTitle());
    EXPECT_EQ(QStringLiteral("Reading file"), formWidget<QLabel>(&dialog, "labelProgress")->text());
    EXPECT_EQ(QStringLiteral("Data set 1"), formWidget<QLabel>(&dialog, "labelProgressDetail")->text());
    for (QProgressBar* bar :
        {formWidget<QProgressBar>(&dialog, "progressBar"), formWidget<QProgressBar>(&dialog, "progressBarDetail")}) {
        EXPECT_EQ(0, bar->minimum());
        EXPECT_EQ(255, bar->maximum());
        EXPECT_EQ(0, bar->value());
    }
}

TEST(ProgressDialog, EscapeAndTheCloseControlLeaveItUp)
{
    // The job that owns the dialog is still running; the dialog must keep the parent window
    // blocked until the job deletes it.
    QWidget parent;
    parent.show();
    ProgressDialogClass dialog(&parent, QStringLiteral("Saving"), QString());
    ASSERT_EQ(&dialog, QApplication::activeModalWidget());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    QCloseEvent close;
    QApplication::sendEvent(&dialog, &close);
    EXPECT_FALSE(close.isAccepted());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(&dialog, QApplication::activeModalWidget());
}

TEST(ProgressDialog, UpdatesSetTheirWidgetAtOnceAndRefreshAtMostEveryInterval)
{
    ProgressDialogClass dialog(nullptr, QString(), QString());
    struct Step {
        std::function<void()> update;
        std::function<bool()> applied;
        bool atOnce; // a bar at its end, a new text: refreshed whatever the interval
    };
    const Step steps[] = {
        {[&] { dialog.m_setProgress(128); },
            [&] { return formWidget<QProgressBar>(&dialog, "progressBar")->value() == 128; }, false},
        {[&] { dialog.m_setDetailProgress(64); },
            [&] { return formWidget<QProgressBar>(&dialog, "progressBarDetail")->value() == 64; }, false},
        {[&] { dialog.m_setProgress(255); },
            [&] { return formWidget<QProgressBar>(&dialog, "progressBar")->value() == 255; }, true},
        {[&] { dialog.m_setDetailProgress(255); },
            [&] { return formWidget<QProgressBar>(&dialog, "progressBarDetail")->value() == 255; }, true},
        {[&] { dialog.m_setProgressText(QStringLiteral("Step 2")); },
            [&] { return formWidget<QLabel>(&dialog, "labelProgress")->text() == QStringLiteral("Step 2"); }, true},
        {[&] { dialog.m_setDetailProgressText(QStringLiteral("Data set 9")); },
            [&] { return formWidget<QLabel>(&dialog, "labelProgressDetail")->text() == QStringLiteral("Data set 9"); },
            true},
    };
    int timersRun = 0;
    // 0: every update refreshes; an hour: only those that must, the others wait for them.
    for (const qint64 interval : {qint64(0), qint64(3600000)}) {
        dialog.m_setRefreshInterval(0);
        dialog.m_setProgress(0);
        dialog.m_setDetailProgress(0);
        dialog.m_setRefreshInterval(interval);
        int i = 0;
        for (const Step& step : steps) {
            const int before = timersRun;
            QTimer::singleShot(0, [&timersRun] { ++timersRun; });
            PaintCounter counter;
            qApp->installEventFilter(&counter);
            step.update();
            qApp->removeEventFilter(&counter);
            EXPECT_TRUE(step.applied()) << interval << " step " << i;
            // A refresh paints the dialog and runs pending events, so the job's windows live.
            const bool refreshed = interval == 0 || step.atOnce;
            EXPECT_EQ(refreshed, timersRun > before) << interval << " step " << i;
            EXPECT_EQ(refreshed, counter.paints > 0) << interval << " step " << i;
            ++i;
        }
    }
    // A value that waited is painted with the next refresh, or when the event loop runs.
    dialog.m_setProgress(10);
    PaintCounter counter;
    qApp->installEventFilter(&counter);
    QCoreApplication::sendPostedEvents();
    qApp->removeEventFilter(&counter);
    EXPECT_GT(counter.paints, 0);
}

TEST(RunningJob, HoldsBackWorkOfItsOwnWhileAJobOrADialogRuns)
{
    QWidget parent;
    parent.show();
    EXPECT_FALSE(RunningJob::active());
    EXPECT_TRUE(RunningJob::mayStartWork());

    auto* progress = new ProgressDialogClass(&parent, QStringLiteral("Loading"), QString());
    EXPECT_TRUE(RunningJob::active());
    EXPECT_FALSE(RunningJob::mayStartWork());
    // An error path hides the dialog before its message: the job is over only when its
    // dialog is gone.
    progress->hide();
    EXPECT_EQ(nullptr, QApplication::activeModalWidget());
    EXPECT_FALSE(RunningJob::mayStartWork());
    delete progress;
    EXPECT_FALSE(RunningJob::active());
    EXPECT_TRUE(RunningJob::mayStartWork());

    // A job with a dialog of its own: the dialog keeps input away from its parent window.
    QDialog front(&parent);
    {
        RunningJob job(&front);
        EXPECT_EQ(Qt::WindowModal, front.windowModality());
        EXPECT_TRUE(RunningJob::active());
    }
    EXPECT_FALSE(RunningJob::active());

    // Any other modal dialog of the program holds such work back as well.
    QDialog question(&parent);
    question.setWindowModality(Qt::ApplicationModal);
    question.show();
    EXPECT_FALSE(RunningJob::mayStartWork());
    question.hide();
    EXPECT_TRUE(RunningJob::mayStartWork());

    // So does an event loop inside the main loop (a menu's exec(), a native dialog's), and the
    // gate keeps work until it has ended.
    QEventLoop outer;
    bool inOuter = false, inInner = true, ran = false;
    QTimer::singleShot(0, &outer, [&] {
        inOuter = RunningJob::mayStartWork();
        QEventLoop inner;
        QTimer::singleShot(0, &inner, [&] {
            inInner = RunningJob::mayStartWork();
            RunningJob::gate().run(&parent, [&] { ran = true; });
            inner.quit();
        });
        inner.exec();
        EXPECT_FALSE(ran);
        QTimer::singleShot(3 * WorkGate::kRetryMs, &outer, &QEventLoop::quit);
    });
    outer.exec();
    EXPECT_TRUE(inOuter);
    EXPECT_FALSE(inInner);
    EXPECT_TRUE(ran);
}

TEST(ProgressDialog, BarsFillInProportionTo255)
{
    ProgressDialogClass dialog(nullptr, QStringLiteral("a"), QStringLiteral("b"));
    dialog.m_setProgress(255);
    dialog.m_setDetailProgress(128);
    EXPECT_EQ(QStringLiteral("100%"), formWidget<QProgressBar>(&dialog, "progressBar")->text());
    EXPECT_EQ(QStringLiteral("50%"), formWidget<QProgressBar>(&dialog, "progressBarDetail")->text());
    const double full = filledFraction(formWidget<QProgressBar>(&dialog, "progressBar"));
    const double half = filledFraction(formWidget<QProgressBar>(&dialog, "progressBarDetail"));
    EXPECT_GT(full, 0.85);
    EXPECT_GT(half, 0.3);
    EXPECT_LT(half, 0.6);
}
