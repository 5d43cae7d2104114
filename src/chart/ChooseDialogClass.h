#pragma once

#include "model/ChartModel.h"
#include "plan/ChooseTable.h"

#include <QDialog>

#include "ui_ChooseDialogClass.h"

// The data selection: every sample of the recording in a table, the charted range selected;
// a block of at least 16 rows whose times run forward becomes the new range when the dialog
// is accepted. It works on a copy of the project's settings that the caller takes back only
// after acceptance.
class ChooseDialogClass : public QDialog {
    Q_OBJECT

public:
    ChooseDialogClass(QWidget* parent, settingsT* settings);
    ~ChooseDialogClass() override;

    void m_setData(int index, const _chartDataType* data);
    void m_fillTable();
    settingsT* m_getSettings() { return &settings; }

    Ui_chooseDialog form;
    QWidget* owner = nullptr;
    settingsT settings;
    const _chartDataType* samples[MAX_DATA_SETS] = {};

signals:
    void m_showHelp(QWidget* widget, QString* page);

public slots:
    void s_okPressed();
    void s_cancelPressed();
    void s_helpPressed();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int m_timeColumnWidth() const;

    ChooseTableModel* model = nullptr;
    // The rows selected when the table was filled; an end the user did not move keeps the
    // stored time, also where that lies between two samples.
    ChooseRows initialRows;
};
