#pragma once

// The table of the recording check: one row a finding, its texts made when the view asks for
// them. The Qt::UserRole of a cell is the value its column sorts by.

#include "RecordingCheck.h"

#include <QAbstractTableModel>
#include <QVector>

class RecordingCheckTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { KindColumn, DataSetColumn, FromColumn, ToColumn, CountColumn, DetailsColumn, ColumnCount };

    explicit RecordingCheckTableModel(QObject* parent = nullptr);

    void m_setFindings(const QVector<RecordingFinding>& findings);
    // The same findings with other data set names: the rows stay as they are.
    void m_setNames(const QVector<RecordingFinding>& findings);
    // The finding of a row, or null outside the table.
    const RecordingFinding* m_finding(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The text of a cell, as the view shows it.
    QString m_cellText(int row, int column) const;

private:
    QVector<RecordingFinding> findings;
};
