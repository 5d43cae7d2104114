/*
 * Feeds a list of recording findings to a Qt view as a flat, read-only table. The list is replaced
 * as a whole, or has just its data set names renewed when the rows are still the same findings.
 * Cell queries go through one bounds-checked row lookup and build their texts on demand, so no
 * text is stored and none can go stale. The same data call also hands out raw sort values under a
 * separate role.
 */
#include "RecordingCheckTable.h"

#include <limits>

RecordingCheckTableModel::RecordingCheckTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void RecordingCheckTableModel::m_setFindings(const QVector<RecordingFinding>& list)
{
    // The reset must enclose the assignment: it makes views drop their old indexes and selection
    // and read the row count anew.
    beginResetModel();
    findings = list;
    endResetModel();
}

void RecordingCheckTableModel::m_setNames(const QVector<RecordingFinding>& list)
{
    // A different number of rows cannot be a mere renaming, so it takes the full reset. With equal
    // sizes, row r of both lists is taken for the same finding, and the caller has to keep the
    // order.
    if (list.size() != findings.size()) {
        m_setFindings(list);
        return;
    }
    bool changed = false;
    for (int r = 0; r < findings.size(); ++r) {
        // The comparison has to come before the assignment, which would make both names equal.
        changed = changed || findings[r].setName != list[r].setName;
        findings[r].setName = list[r].setName;
    }
    // Announcing one column instead of a reset lets a view keep its selection and scroll position.
    if (changed && !findings.isEmpty())
        emit dataChanged(index(0, DataSetColumn), index(findings.size() - 1, DataSetColumn));
}

const RecordingFinding* RecordingCheckTableModel::m_finding(int row) const
{
    // The pointer leads into the list itself. Use it at once: m_setFindings and m_setNames may
    // both move the elements.
    return row >= 0 && row < findings.size() ? &findings.at(row) : nullptr;
}

int RecordingCheckTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells have no children in a flat table.
    return parent.isValid() ? 0 : findings.size();
}

int RecordingCheckTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString RecordingCheckTableModel::m_cellText(int row, int column) const
{
    const RecordingFinding* f = m_finding(row);
    if (f == nullptr)
        return QString();
    switch (column) {
    case KindColumn:
        return g_findingKindText(f->kind);
    case DataSetColumn:
        return f->setName;
    case FromColumn:
        return f->hasSpan ? g_findingTimeText(f->begin) : QString();
    case ToColumn:
        return f->hasSpan ? g_findingTimeText(f->end) : QString();
    case CountColumn:
        return QString::number(f->count);
    case DetailsColumn:
        return g_findingDetails(*f);
    default:
        return QString();
    }
}

QVariant RecordingCheckTableModel::data(const QModelIndex& index, int role) const
{
    const RecordingFinding* f = index.isValid() ? m_finding(index.row()) : nullptr;
    if (f == nullptr)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return m_cellText(index.row(), index.column());
    case Qt::ToolTipRole:
        // The details are often wider than their column.
        return index.column() == DetailsColumn ? m_cellText(index.row(), index.column()) : QVariant();
    case Qt::TextAlignmentRole:
        return index.column() == CountColumn ? int(Qt::AlignRight | Qt::AlignVCenter)
                                             : int(Qt::AlignLeft | Qt::AlignVCenter);
    // Sorting needs the raw values: as text, "10" comes before "9", and "31.12.2023" after
    // "01.01.2024".
    case Qt::UserRole:
        switch (index.column()) {
        case KindColumn:
            return int(f->kind);
        case DataSetColumn:
            return f->dataSet;
        case FromColumn:
            // A finding without a span gets the smallest 64-bit value, so in rising order it
            // stands ahead of the dated ones.
            return f->hasSpan ? f->begin : std::numeric_limits<qint64>::min();
        case ToColumn:
            return f->hasSpan ? f->end : std::numeric_limits<qint64>::min();
        case CountColumn:
            return f->count;
        default:
            return m_cellText(index.row(), index.column());
        }
    default:
        return QVariant();
    }
}

QVariant RecordingCheckTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case KindColumn:
        return RecordingCheckTexts::tr("Finding");
    case DataSetColumn:
        return RecordingCheckTexts::tr("Data Set");
    case FromColumn:
        return RecordingCheckTexts::tr("From");
    case ToColumn:
        return RecordingCheckTexts::tr("To");
    case CountColumn:
        return RecordingCheckTexts::tr("Count");
    case DetailsColumn:
        return RecordingCheckTexts::tr("Details");
    default:
        return QVariant();
    }
}

Qt::ItemFlags RecordingCheckTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}
