#include "plan/ChooseTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {
using Buffer = std::unique_ptr<_chartDataType, void (*)(void*)>;
Buffer makeBuffer()
{
    return Buffer(allocZeroed<_chartDataType>(), freeZeroed);
}

constexpr qint64 T0 = 1717200000000; // 1 June 2024 00:00 UTC, 02:00 in Berlin
// The literal is split because a hex escape takes in every hex digit that follows, and C is one.
const QString DEG = QString::fromLatin1("\xb0"
                                        "C");
} // namespace

TEST(ChooseTable, CellTexts)
{
    const QString bad = QStringLiteral("Invalid Data");
    EXPECT_EQ(QStringLiteral("21.5 ") + DEG, g_chooseValueText(21.456, 1, DEG, bad));
    EXPECT_EQ(QStringLiteral("21 %"), g_chooseValueText(21.456, 0, QStringLiteral("%"), bad));
    EXPECT_EQ(QStringLiteral("-3.140 "), g_chooseValueText(-3.14, 3, QString(), bad));
    EXPECT_EQ(bad, g_chooseValueText(VALUE_MISSING, 1, DEG, bad));
    EXPECT_EQ(bad, g_chooseValueText(std::nan(""), 1, DEG, bad));
    EXPECT_EQ(bad, g_chooseValueText(-HUGE_VAL, 1, DEG, bad));
    // A damaged decimals count gives the six the dialogs offer, not hundreds of digits.
    EXPECT_EQ(QStringLiteral("1.000000 g"), g_chooseValueText(1.0, 255, QStringLiteral("g"), bad));
    // The legend's rule: from 1e15 on with an exponent, not a cell of 300 digits.
    EXPECT_EQ(QStringLiteral("1.0e+300 g"), g_chooseValueText(1e300, 1, QStringLiteral("g"), bad));
    EXPECT_EQ(QStringLiteral("-2.50e+15 "), g_chooseValueText(-2.5e15, 2, QString(), bad));
    EXPECT_EQ(QStringLiteral("999999999999999 "), g_chooseValueText(999999999999999.0, 0, QString(), bad));

    // Local time of the computer (the tests run in Europe/Berlin).
    EXPECT_EQ(QStringLiteral("01.06.2024 02:00"), g_chooseTimeText(T0));
    EXPECT_EQ(QStringLiteral("01.06.2024 02:59"), g_chooseTimeText(T0 + 3599999));
    EXPECT_EQ(QStringLiteral("01.01.2024 01:00"), g_chooseTimeText(1704067200000));
}

TEST(ChooseTable, SelectionOfTheChartedRange)
{
    auto d = makeBuffer();
    d->count = 100;
    for (int k = 0; k < 100; ++k)
        d->time[k] = 1000 * k;
    struct Row {
        qint64 begin, end;
        int top, bottom;
    };
    const Row rows[] = {
        {0, 99000, 0, 99},       // whole recording: every row
        {-5, 1000000000, 0, 99}, // a range wider than the recording
        {10000, 20000, 10, 20},  // both ends on samples
        {10500, 20500, 11, 20},  // between samples: only rows inside the range
        {200000, 300000, 0, 99}, // after the recording: nothing inside, the whole table
        {50000, 40000, 0, 99},   // reversed (damaged): the whole table
    };
    for (const Row& r : rows) {
        // The top row is the first at or after begin, the bottom row the last at or before end:
        // 10500..20500 gives 11 and 20. If no row qualifies, the whole table is selected instead.
        const ChooseRows sel = g_chooseSelection(*d, r.begin, r.end);
        EXPECT_EQ(r.top, sel.top) << r.begin;
        EXPECT_EQ(r.bottom, sel.bottom) << r.begin;
    }
    d->count = 0;
    // An empty table has no row to select, which is expressed by top being greater than bottom.
    const ChooseRows none = g_chooseSelection(*d, 0, 1);
    EXPECT_GT(none.top, none.bottom);
}

// OK with a block of rows: the moved ends set the range and the view, the others stay; a block
// whose last time is not after its first (a clock set back in between) is refused untouched.
TEST(ChooseTable, ApplyingTheSelectedRows)
{
    auto d = makeBuffer();
    d->count = 200;
    for (int k = 0; k < 200; ++k)
        d->time[k] = 1000 * (k < 100 ? k : k - 80); // set back by 80 s at row 100
    settingsT start{};
    start.beginTime = 10000;
    start.viewBegin = 15000; // zoomed in on the left
    start.endTime = start.viewEnd = 119000;
    const ChooseRows initial = g_chooseSelection(*d, start.beginTime, start.endTime);
    ASSERT_EQ(10, initial.top);
    ASSERT_EQ(199, initial.bottom);
    const struct {
        int top, bottom;
        ChooseApply result;
        qint64 begin, viewBegin, end, viewEnd;
    } cases[] = {
        {10, 199, ChooseApply::Applied, 10000, 15000, 119000, 119000},           // nothing moved
        {10, 60, ChooseApply::Applied, 10000, 15000, 60000, 60000},              // the last row moved
        {0, 150, ChooseApply::Applied, 0, 0, 70000, 70000},                      // across the set-back, rising
        {90, 110, ChooseApply::TimesNotAscending, 10000, 15000, 119000, 119000}, // 90 s to 30 s
        {84, 104, ChooseApply::TimesNotAscending, 10000, 15000, 119000, 119000}, // 84 s to 24 s
        {90, 199, ChooseApply::Applied, 90000, 90000, 119000, 119000},           // to the kept end at 119 s
        {110, 199, ChooseApply::Applied, 30000, 30000, 119000, 119000},
    };
    for (const auto& c : cases) {
        settingsT s = start;
        EXPECT_EQ(c.result, g_applyChooseRows(s, *d, initial, {c.top, c.bottom})) << c.top << "-" << c.bottom;
        EXPECT_EQ(c.begin, s.beginTime) << c.top << "-" << c.bottom;
        EXPECT_EQ(c.viewBegin, s.viewBegin) << c.top << "-" << c.bottom;
        EXPECT_EQ(c.end, s.endTime) << c.top << "-" << c.bottom;
        EXPECT_EQ(c.viewEnd, s.viewEnd) << c.top << "-" << c.bottom;
    }
}

// The share is a fraction of 65536, cut off both when it is formed and when it is applied: 65536 /
// 17 = 3855, then 3855 x 1000 / 65536 = 58. A negative width or zero columns gives 0.
TEST(ChooseTable, ColumnWidthShare)
{
    EXPECT_EQ(333, g_chooseColumnWidth(1000, 3)); // (21845 x 1000) / 65536
    EXPECT_EQ(500, g_chooseColumnWidth(1000, 2));
    EXPECT_EQ(58, g_chooseColumnWidth(1000, 17)); // (3855 x 1000) / 65536
    EXPECT_EQ(0, g_chooseColumnWidth(-20, 3));
    EXPECT_EQ(0, g_chooseColumnWidth(1000, 0));
}

TEST(ChooseTable, ModelHasTheShownDataSetsAndFormatsOnDemand)
{
    Buffer buffers[3] = {makeBuffer(), makeBuffer(), makeBuffer()};
    const _chartDataType* data[MAX_DATA_SETS] = {};
    for (int i = 0; i < 3; ++i) {
        buffers[i]->count = i == 2 ? 2 : 4; // data set 2 is short (a damaged file)
        // All four samples are written even where count is 2, so rows 2 and 3 of data set 2 can
        // only read as invalid because of the count, not the contents.
        for (int k = 0; k < 4; ++k) {
            buffers[i]->time[k] = T0 + 60000 * k;
            buffers[i]->value[k] = 10 * i + k + 0.25;
        }
        // Only the address is passed on; ownership stays with buffers, which is declared before
        // the model and so outlives it.
        data[i] = buffers[i].get();
    }
    buffers[0]->value[1] = VALUE_MISSING;
    settingsT s;
    initSettings(s, 0);
    s.dataCount = 3;
    s.lineFlags[1] = 0; // hidden: no column
    for (int i = 0; i < 3; ++i) {
        g_qString2Buffer(s.name[i], QStringLiteral("Set %1").arg(i), NAME_SIZE);
        s.decimals[i] = quint8(i);
    }
    g_qString2Buffer(s.unit[2], DEG, UNIT_SIZE);

    ChooseTableModel model;
    model.m_setTable(s, data, {QStringLiteral("Date/Time"), QStringLiteral("Invalid Data")});
    ASSERT_EQ(4, model.rowCount());
    ASSERT_EQ(3, model.columnCount());
    EXPECT_EQ(-1, model.m_dataSetOfColumn(0));
    // With data set 1 hidden, column and data set numbers no longer run in step: column 1 is data
    // set 0 and column 2 is data set 2. The time column answers -1.
    EXPECT_EQ(2, model.m_dataSetOfColumn(2));
    const QString headers[] = {QStringLiteral("Date/Time"), QStringLiteral("Set 0"), QStringLiteral("Set 2")};
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(headers[c], model.headerData(c, Qt::Horizontal).toString());
        EXPECT_EQ(int(Qt::AlignCenter), model.headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt());
    }
    const QString cells[4][3] = {
        {QStringLiteral("01.06.2024 02:00"), QStringLiteral("0 "), QStringLiteral("20.25 ") + DEG},
        {QStringLiteral("01.06.2024 02:01"), QStringLiteral("Invalid Data"), QStringLiteral("21.25 ") + DEG},
        {QStringLiteral("01.06.2024 02:02"), QStringLiteral("2 "), QStringLiteral("Invalid Data")},
        {QStringLiteral("01.06.2024 02:03"), QStringLiteral("3 "), QStringLiteral("Invalid Data")},
    };
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 3; ++c) {
            const QModelIndex index = model.index(r, c);
            EXPECT_EQ(cells[r][c], model.data(index).toString()) << r << "," << c;
            EXPECT_EQ(int(Qt::AlignCenter), model.data(index, Qt::TextAlignmentRole).toInt());
            // The exact flags matter: cells can be selected but not edited.
            EXPECT_EQ(Qt::ItemIsSelectable | Qt::ItemIsEnabled, model.flags(index));
        }
    }

    // Without samples the table is empty; a missing buffer is an empty data set.
    const _chartDataType* none[MAX_DATA_SETS] = {};
    // Filling the same model again must replace the old rows. The columns follow from the
    // settings, so all three remain although no data set has a buffer.
    model.m_setTable(s, none, {QStringLiteral("Date/Time"), QStringLiteral("Invalid Data")});
    EXPECT_EQ(0, model.rowCount());
    EXPECT_EQ(3, model.columnCount());
}
