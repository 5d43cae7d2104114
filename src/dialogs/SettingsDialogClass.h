#pragma once

#include "SettingsDataGroup.h"

#include <QDateTime>
#include <QDialog>

#include "ui_SettingsDialogClass.h"

class ColorButtonClass;

// The chart settings dialog: chart-wide settings and the display settings of every data set,
// edited on a copy of the project's settings that the caller takes back only when the dialog
// was accepted.
class SettingsDialogClass : public QDialog {
    Q_OBJECT

public:
    SettingsDialogClass(QWidget* parent, settingsT* settings);

    settingsT* m_getSettings() { return &settings; }
    void m_error(QString message);
    // The data set shown in the data group, for tests.
    int m_currentIndex() const { return currentIndex; }

signals:
    void m_showHelp(QWidget* widget, QString* page);

public slots:
    void s_indexChanged(int index);
    void s_colorChanged();
    void s_okPressed();
    void s_cancelPressed();
    void s_helpPressed();
    void s_showHelp(QWidget* widget, QString* page);

private:
    SettingsDataGroup m_dataGroup() const;
    // Shows a stored time in a date edit; returns what the edit then holds, so that an edit
    // the user left alone gives back the stored value exactly.
    QDateTime m_showTime(QDateTimeEdit* edit, QTimeEdit* timeEdit, qint64 ms);
    qint64 m_editedTime(const QDateTimeEdit* edit, const QDateTime& shown, qint64 stored) const;

    settingsT settings;
    ColorButtonClass* colorButton = nullptr;
    int currentIndex = -1;
    QDateTime shownBegin;
    QDateTime shownEnd;

    // The form's widgets; tests find them by their object names.
    Ui_settingsDialog ui;
};
