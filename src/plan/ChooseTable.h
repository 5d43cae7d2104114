#pragma once

// The table of the data selection: every sample of the recording as one row, the time of data
// set 0 and one column per shown data set. The cells are formatted when the view asks for
// them, so the largest recording (262144 rows of 17 columns) costs no memory per cell.

#include "model/ChartModel.h"

#include <QAbstractTableModel>
#include <QString>
#include <QVector>

// Texts of the table, translated by the dialog.
struct ChooseTableTexts {
    QString timeHeader;
    QString invalidValue;
};

// The time column: local time "dd.MM.yyyy hh:mm".
QString g_chooseTimeText(qint64 ms);
// A value with the data set's decimals (0 to 6) and unit, or the invalid text for a sample
// the chart cannot use. From FIXED_FORMAT_LIMIT on with an exponent, as the legend writes it.
QString g_chooseValueText(double value, int decimals, const QString& unit, const QString& invalid);

// Rows of the charted range: from the first sample at or after begin to the last at or before
// end. Without such samples the whole table; top > bottom only for an empty table.
struct ChooseRows {
    int top = 0;
    int bottom = -1;
};
ChooseRows g_chooseSelection(const _chartDataType& times, qint64 begin, qint64 end);

// What OK does with the selected block of rows `selected` (at least 16 of them; `initial` is
// the block selected when the table was filled): a moved end of the block sets that end of
// the range and of the view to its row's time, an end that stayed keeps both. Across a clock
// set back the last row's time can lie before the first's; such a block is no range of time
// and is refused, with the settings untouched.
enum class ChooseApply { Applied, TimesNotAscending };
ChooseApply g_applyChooseRows(
    settingsT& settings, const _chartDataType& times, ChooseRows initial, ChooseRows selected);

// Width of each column but the last when `columns` share `available` pixels: a 16.16
// fixed-point share, the last column taking the rest.
int g_chooseColumnWidth(int available, int columns);

// The widths of the table's columns but the last: the even share above, except that the time
// column is never narrower than `timeWidth`, the room its text needs; then the other columns
// share what is left the same way.
struct ChooseColumnWidths {
    int time = 0;
    int other = 0;
};
ChooseColumnWidths g_chooseColumnWidths(int available, int columns, int timeWidth);

class ChooseTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit ChooseTableModel(QObject* parent = nullptr);

    // Rows are data set 0's samples; columns the time and the data sets 0 to dataCount - 1
    // that are shown. The buffers stay the caller's and must outlive the model's use; a null
    // buffer is an empty data set.
    void m_setTable(const settingsT& settings, const _chartDataType* const* data, const ChooseTableTexts& texts);
    // The data set shown in column c (1 and up), -1 for the time column.
    int m_dataSetOfColumn(int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The text of a cell, as the view shows it.
    QString m_cellText(int row, int column) const;

private:
    struct Column {
        int set = -1;
        const _chartDataType* samples = nullptr;
        QString header;
        QString unit;
        int decimals = 0;
    };
    const _chartDataType* times = nullptr;
    QVector<Column> columns;
    int rows = 0;
    QString invalidText;
};
