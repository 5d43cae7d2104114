/*
 * Turns recorded samples into the rows and columns of a selection table, and a selected block of
 * rows back into a time range in the settings. Filling the model keeps pointers to the sample
 * buffers but its own header and unit texts; a cell's text is built from the buffers when asked
 * for. Free functions find the rows of the current range, write a changed selection to the
 * settings and share out the column widths. Row count and columns are fixed in m_setTable, so it
 * must run again when settings or sample counts change.
 */
#include "ChooseTable.h"

#include "ChartFormat.h"
#include "SampleValidity.h"
#include "SettingsRules.h"

#include <QDateTime>

QString g_chooseTimeText(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("dd.MM.yyyy hh:mm"));
}

QString g_chooseValueText(double value, int decimals, const QString& unit, const QString& invalid)
{
    if (g_isInvalidValue(value))
        return invalid;
    // Both texts go in with one call, so a percent sign and digit inside the unit are not taken
    // for a placeholder.
    return QStringLiteral("%1 %2").arg(g_figureText(value, qBound(0, decimals, SETTINGS_MAX_DECIMALS)), unit);
}

ChooseApply g_applyChooseRows(settingsT& settings, const _chartDataType& times, ChooseRows initial, ChooseRows selected)
{
    const int n = qBound(0, times.count, MAX_SAMPLES);
    if (selected.top < 0 || selected.bottom >= n || selected.top > selected.bottom)
        return ChooseApply::Applied; // no block of this table: nothing changes
    // An end counts as moved only if both its row and its time differ; another row with the same
    // time leaves the view as it was.
    const bool topMoved = selected.top != initial.top && times.time[selected.top] != settings.beginTime;
    const bool bottomMoved = selected.bottom != initial.bottom && times.time[selected.bottom] != settings.endTime;
    const qint64 begin = topMoved ? times.time[selected.top] : settings.beginTime;
    const qint64 end = bottomMoved ? times.time[selected.bottom] : settings.endTime;
    // Equal times are refused as well. With neither end moved, the stored range is not tested.
    if ((topMoved || bottomMoved) && begin >= end)
        return ChooseApply::TimesNotAscending;
    if (topMoved)
        settings.beginTime = settings.viewBegin = begin;
    if (bottomMoved)
        settings.endTime = settings.viewEnd = end;
    return ChooseApply::Applied;
}

ChooseRows g_chooseSelection(const _chartDataType& times, qint64 begin, qint64 end)
{
    const int n = qBound(0, times.count, MAX_SAMPLES);
    ChooseRows rows;
    if (n == 0)
        return rows;
    int top = -1;
    int bottom = -1;
    // No early exit, as times may step back. Times 10, 20, 30, 40 with range 15 to 35 give rows 1
    // to 2; range 21 to 29 gives top 2 and bottom 1, hence the whole table.
    for (int r = 0; r < n; ++r) {
        const qint64 t = times.time[r];
        if (top < 0 && t >= begin)
            top = r;
        if (t <= end)
            bottom = r;
    }
    if (top < 0 || bottom < 0 || top > bottom)
        return {0, n - 1};
    return {top, bottom};
}

int g_chooseColumnWidth(int available, int columns)
{
    if (columns <= 0 || available <= 0)
        return 0;
    // Three columns in 1000 pixels: 21845 * 1000 / 65536 = 333, which leaves 334 for the last. The
    // product needs 64 bits for wide tables.
    return int((qint64(65536 / columns) * available) / 65536);
}

ChooseColumnWidths g_chooseColumnWidths(int available, int columns, int timeWidth)
{
    const int share = g_chooseColumnWidth(available, columns);
    if (share >= timeWidth || columns <= 1)
        return {share, share};
    // With 1000 pixels, 10 columns and timeWidth 120, the even share is 99, so time gets 120 and
    // the others 97 each.
    return {timeWidth, g_chooseColumnWidth(available - timeWidth, columns - 1)};
}

ChooseTableModel::ChooseTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void ChooseTableModel::m_setTable(
    const settingsT& settings, const _chartDataType* const* data, const ChooseTableTexts& texts)
{
    beginResetModel();
    // Data set 0 gives the times and the row count even when its own line is hidden.
    times = data[0];
    rows = times ? qBound(0, times->count, MAX_SAMPLES) : 0;
    invalidText = texts.invalidValue;
    columns.clear();
    Column time;
    time.header = texts.timeHeader;
    columns.append(time);
    const int n = qBound(0, settings.dataCount, MAX_DATA_SETS);
    for (int i = 0; i < n; ++i) {
        if (!(settings.lineFlags[i] & LINE_ENABLED))
            continue;
        Column c;
        // Hidden sets take no column, so the index is stored: with sets 1 and 3 shown, column 2
        // holds set 3.
        c.set = i;
        c.samples = data[i];
        c.header = g_buffer2QString(settings.name[i], NAME_SIZE);
        c.unit = g_buffer2QString(settings.unit[i], UNIT_SIZE);
        c.decimals = settings.decimals[i];
        columns.append(c);
    }
    endResetModel();
}

int ChooseTableModel::m_dataSetOfColumn(int column) const
{
    return column >= 0 && column < columns.size() ? columns.at(column).set : -1;
}

int ChooseTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows;
}

int ChooseTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns.size();
}

QString ChooseTableModel::m_cellText(int row, int column) const
{
    if (row < 0 || row >= rows || column < 0 || column >= columns.size())
        return QString();
    const Column& c = columns.at(column);
    // The row test above also guards times, since rows is 0 whenever times is null.
    if (c.set < 0)
        return g_chooseTimeText(times->time[row]);
    // A data set shorter than data set 0 (only in a damaged file) has no value in the rows
    // beyond its end.
    if (c.samples == nullptr || row >= c.samples->count)
        return invalidText;
    return g_chooseValueText(c.samples->value[row], c.decimals, c.unit, invalidText);
}

QVariant ChooseTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_cellText(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return QVariant();
}

QVariant ChooseTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columns.size())
        return QVariant();
    // A narrow column shortens its name; the whole name shows as the header's tool tip.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return columns.at(section).header;
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return QVariant();
}

Qt::ItemFlags ChooseTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}
