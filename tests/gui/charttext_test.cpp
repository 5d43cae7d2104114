// Texts from files (names, units, titles) as the chart and the side panel show them: each must
// appear as itself, never as markup or a shortcut letter, and no text may make the toolkit open
// a file. An image tag naming a FIFO would block whoever opens it; a watchdog thread lets any
// such reader go and records that it came, so a regression fails instead of hanging.

#include "ChartFixture.h"
#include "chart/LXChartClass.h"
#include "chartview/RowLegend.h"
#include "plan/ChartPlan.h"
#include "plan/PlainText.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGridLayout>
#include <QKeySequence>
#include <QLabel>
#include <QTextDocument>
#include <QWidget>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace QtCharts;

namespace {
constexpr qint64 T0 = 1717200000000;
constexpr qint64 STEP_MS = 600000;

// A FIFO in a fresh short directory under /tmp (the path must fit a 31-character name). While
// the watch runs, every open of the FIFO for reading is let through at once with an empty
// stream and counted.
class FifoWatch {
public:
    FifoWatch()
    {
        char dir[] = "/tmp/lxfXXXXXX";
        if (::mkdtemp(dir) == nullptr)
            return;
        dir_ = QString::fromLocal8Bit(dir);
        path_ = dir_ + QStringLiteral("/p");
        if (::mkfifo(path_.toLocal8Bit().constData(), 0600) != 0)
            path_.clear();
        else
            thread_ = std::thread([this] { watch(); });
    }
    ~FifoWatch()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        ::unlink(path_.toLocal8Bit().constData());
        ::rmdir(dir_.toLocal8Bit().constData());
    }
    QString path() const { return path_; }
    int opens() const { return opens_; }

private:
    void watch()
    {
        const QByteArray p = path_.toLocal8Bit();
        while (!stop_) {
            // Succeeds only while a reader has the FIFO open or waits in open(); closing at once
            // wakes it and gives it an empty stream.
            const int fd = ::open(p.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                ++opens_;
                ::close(fd);
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
    }

    QString dir_;
    QString path_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<int> opens_{0};
};

// What a label or tool tip with automatic text format shows of a text.
QString shownByGuessingItem(const QString& text)
{
    QTextDocument doc;
    if (Qt::mightBeRichText(text))
        doc.setHtml(text);
    else
        doc.setPlainText(text);
    return doc.toPlainText();
}

// What a button or check box shows of its text: "&&" is one '&', a single '&' marks the next
// letter as the shortcut and is not shown.
QString shownByButton(const QString& text)
{
    QString shown;
    for (int k = 0; k < text.size(); ++k) {
        if (text[k] == QLatin1Char('&') && k + 1 < text.size())
            ++k;
        shown += text[k];
    }
    return shown;
}

QStringList textItemsOf(const QGraphicsItem* root)
{
    QStringList texts;
    for (const QGraphicsItem* item : root->childItems()) {
        if (auto* text = dynamic_cast<const QGraphicsTextItem*>(item)) {
            if (text->isVisible())
                texts << text->toPlainText();
        }
        texts << textItemsOf(item);
    }
    return texts;
}

// A project of `sets` data sets that all carry the same name and unit, every value 21.5.
struct Project : ChartFixture {
    Project(int sets, const QString& name, const QString& unit, const QString& title)
    {
        chart.resize(1480, 1046);
        fillSamples(model(), sets, 20, T0, STEP_MS, [](int, int) { return 21.5; });
        for (int i = 0; i < sets; ++i)
            describeSet(model(), i, name, unit, 0, 50);
        g_qString2Buffer(s.title, title, TITLE_SIZE);
        chartRange(model(), T0, T0 + STEP_MS * 19, false);
    }

    // Builds, lays out and paints the chart, as the window does before it is seen.
    QChart* show()
    {
        chart.m_fillSidePanel();
        return paint();
    }

    QString legendText(int i, const QString& figure = QStringLiteral("21.50")) const
    {
        const QString figures
            = i == 0 ? QStringLiteral(" (min %2 / \u2300 %2 / max %2 %1)") : QStringLiteral(" (%2 / %2 / %2 %1)");
        return g_buffer2QString(s.name[i], NAME_SIZE) + figures.arg(g_buffer2QString(s.unit[i], UNIT_SIZE), figure);
    }
};

struct HostileText {
    const char* what;
    QString name;  // at most 31 characters
    QString unit;  // at most 7
    QString title; // at most 127
};

std::vector<HostileText> hostileTexts(const QString& fifo)
{
    const QString img = QStringLiteral("<img src=%1>").arg(fifo);
    return {
        {"image tags naming a FIFO", img, QStringLiteral("<img>"),
            img + QStringLiteral("<table background=%1><tr><td>x</td></tr></table>").arg(fifo)},
        {"tags", QStringLiteral("<b>bold</b> <sub>2</sub>"), QStringLiteral("<b>x"), QStringLiteral("<h1>Big</h1>")},
        {"angle brackets", QStringLiteral("Temp <Innen>"), QStringLiteral("<%>"), QStringLiteral("a<b>c<")},
        {"entities", QStringLiteral("&amp; &gt; &lt;b&gt; &#65;"), QStringLiteral("&amp;"),
            QStringLiteral("&nbsp;&copy;&lt;")},
        {"ampersands", QStringLiteral("R&H"), QStringLiteral("g&kg"), QStringLiteral("Save && Close &x")},
        {"Latin-1 letters", QString::fromLatin1("Feuchte \xe4\xf6\xfc \xb5"),
            QString::fromLatin1("\xb0"
                                "C"),
            QString::fromLatin1("K\xfchlraum \xa7 3")},
    };
}
} // namespace

TEST(ChartText, FileTextsAppearLiterallyAndOpenNoFile)
{
    FifoWatch fifo;
    ASSERT_FALSE(fifo.path().isEmpty());
    for (const HostileText& c : hostileTexts(fifo.path())) {
        SCOPED_TRACE(c.what);
        ASSERT_LE(c.name.size(), NAME_SIZE - 1);
        ASSERT_LE(c.unit.size(), UNIT_SIZE - 1);
        Project p(2, c.name, c.unit, c.title);
        QChart* chart = p.show();
        ASSERT_TRUE(chart);

        // Legend entries, title and axis titles as the chart's text items hold them.
        ASSERT_TRUE(RowLegend::of(chart));
        const QStringList legend = textItemsOf(RowLegend::of(chart));
        EXPECT_TRUE(legend.contains(p.legendText(0))) << qPrintable(legend.join(QLatin1Char('|')));
        EXPECT_TRUE(legend.contains(p.legendText(1))) << qPrintable(legend.join(QLatin1Char('|')));
        const QStringList items = textItemsOf(chart);
        EXPECT_TRUE(items.contains(c.title)) << qPrintable(items.join(QLatin1Char('|')));
        EXPECT_EQ(2, items.count(c.unit)) << qPrintable(items.join(QLatin1Char('|')));

        // Side panel: the check box shows the name and has no shortcut letter.
        const QString box = p.chart.m_lineCheckBox(0)->text();
        EXPECT_EQ(c.name, shownByButton(box));
        EXPECT_TRUE(QKeySequence::mnemonic(box).isEmpty());
    }
    EXPECT_EQ(0, fifo.opens());
    EXPECT_EQ(Qt::PlainText, Project(1, QString(), QString(), QString()).chart.m_stateLabel()->textFormat());
}

TEST(ChartText, LegendEntriesShowWholeInRowsAndAtTheSide)
{
    // Eight entries below the plot stand in rows, each whole; so do they after a wheel or
    // drag step brings new figures. At the side the toolkit's legend shows them whole too.
    FifoWatch fifo;
    for (const HostileText& c : hostileTexts(fifo.path())) {
        SCOPED_TRACE(c.what);
        Project p(8, c.name, c.unit, QString());
        QChart* chart = p.show();
        ASSERT_TRUE(RowLegend::of(chart));
        QStringList want;
        for (int i = 0; i < 8; ++i)
            want << p.legendText(i);
        EXPECT_EQ(want, RowLegend::of(chart)->shownTexts());
        EXPECT_GT(RowLegend::of(chart)->grid().rows, 1);

        for (int i = 0; i < 8; ++i)
            std::fill_n(p.chart.m_model().data[i]->value, p.chart.m_model().data[i]->count, 9.25);
        p.chart.m_setMinMaxAvg(chart, p.s.viewBegin, p.s.viewEnd);
        QStringList stepWant;
        for (int i = 0; i < 8; ++i)
            stepWant << p.legendText(i, QStringLiteral("9.25"));
        EXPECT_EQ(stepWant, RowLegend::of(chart)->shownTexts());

        p.s.legendPos = LEGEND_RIGHT;
        chart = p.show();
        EXPECT_FALSE(RowLegend::of(chart));
        QStringList side = textItemsOf(chart->legend());
        side.removeAll(QString());
        side.sort();
        stepWant.sort();
        EXPECT_EQ(stepWant, side);
    }
    EXPECT_EQ(0, fifo.opens());
}

TEST(ChartText, LiteralMarkupFormReadsTheSameEitherWay)
{
    // Items that always read markup (the chart's) and items that guess (labels, tool tips)
    // both show the text itself; so do buttons with the mnemonic form.
    FifoWatch fifo;
    const QString texts[] = {
        QStringLiteral("<img src=%1>").arg(fifo.path()),
        QStringLiteral("<b>bold</b>"),
        QStringLiteral("Temp <Innen>"),
        QStringLiteral("&amp;"),
        QStringLiteral("&lt;b&gt;"),
        QStringLiteral("R&H"),
        QStringLiteral("x &gt; y"),
        QStringLiteral("\u200f\u05d0\u05d1 abc \u202eright-to-left\u202c"),
        QStringLiteral("<qt>already"),
        QStringLiteral("plain"),
    };
    for (const QString& t : texts) {
        SCOPED_TRACE(t.toStdString());
        const QString markup = g_literalMarkupText(t);
        QTextDocument doc;
        doc.setHtml(markup);
        doc.size(); // lays the document out, as an item does before it paints
        EXPECT_EQ(t, doc.toPlainText());
        EXPECT_EQ(t, shownByGuessingItem(markup));
        EXPECT_EQ(t, shownByButton(g_literalMnemonicText(t)));
        EXPECT_TRUE(QKeySequence::mnemonic(g_literalMnemonicText(t)).isEmpty());
    }
    EXPECT_EQ(0, fifo.opens());
}
