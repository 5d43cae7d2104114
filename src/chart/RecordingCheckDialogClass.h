#pragma once

#include "analysis/RecordingCheck.h"

#include <QDialog>

#include "ui_RecordingCheckDialogClass.h"

class QModelIndex;
class QSortFilterProxyModel;
class RecordingCheckTableModel;

// The recording check's window: the findings of the open project in one table. It stays open
// beside the chart while the user zooms and drags; a click on a row (or Enter on it) shows the
// finding's time span in the chart. The chart object owns it, so it closes with the project.
class RecordingCheckDialogClass : public QDialog {
    Q_OBJECT

public:
    explicit RecordingCheckDialogClass(QWidget* parent);
    ~RecordingCheckDialogClass() override;

    void m_setResult(const RecordingCheckResult& result);
    // The data sets' names as the settings now give them.
    void m_refreshNames(const settingsT& settings);
    const RecordingCheckResult& m_result() const { return result; }
    // The finding shown in a row of the table as it is sorted, or null.
    const RecordingFinding* m_findingAt(int row) const;
    RecordingCheckTableModel* m_tableModel() const { return model; }

    Ui_recordingCheckDialog form;
    // Set once the window has been given its first place on the screen.
    bool placed = false;

signals:
    // The time span the chart is asked to show (margins included, not yet clamped).
    void m_showSpan(qint64 begin, qint64 end);
    void m_showHelp(QWidget* widget, QString* page);

public slots:
    void s_rowActivated(const QModelIndex& index);
    void s_helpPressed();

protected:
    void changeEvent(QEvent* event) override;

private:
    void m_fillTable();
    void m_fillSummary();

    RecordingCheckTableModel* model = nullptr;
    QSortFilterProxyModel* sorted = nullptr;
    RecordingCheckResult result;
};
