#pragma once

#include "SettingsDataGroup.h"

#include <QDialog>

#include "ui_SettingsSmallDialogClass.h"

class ColorButtonClass;

// The quick line settings dialog: the display settings of one data set, edited on a copy of
// the project's settings that the caller takes back only when the dialog was accepted.
class SettingsSmallDialogClass : public QDialog {
    Q_OBJECT

public:
    SettingsSmallDialogClass(QWidget* parent, settingsT* settings, long long index);

    settingsT* m_getSettings() { return &settings; }
    void m_error(QString message);
    // The data set the dialog edits, for tests.
    qint64 m_dataIndex() const { return dataIndex; }

signals:
    void m_showHelp(QWidget* widget, QString* page);

public slots:
    void s_colorChanged();
    void s_okPressed();
    void s_cancelPressed();
    void s_helpPressed();
    void s_showHelp(QWidget* widget, QString* page);

private:
    SettingsDataGroup m_dataGroup() const;

    settingsT settings;
    ColorButtonClass* colorButton = nullptr;
    qint64 dataIndex = 0;
    // The form's widgets; tests find them by their object names.
    Ui_settingsSmallDialog ui;
};
