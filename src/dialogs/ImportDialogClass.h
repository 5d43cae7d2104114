#pragma once

#include <QDialog>

#include "ui_ImportDialogClass.h"

// Asks which kind of recording a new project is made from. The caller runs it modally and
// reads m_getType(): 51 binary sampling log, 85 controller CSV, 119 airDomo-VIS CSV, and 0
// when the dialog was closed without a choice.
class ImportDialogClass : public QDialog {
    Q_OBJECT

public:
    explicit ImportDialogClass(QWidget* parent);

    int m_getType() const { return importType; }

    Ui_importDialog ui;

public slots:
    void s_datPressed();
    void s_csvPressed();
    void s_dorvaPressed();
    // Escape and the window's close control end here: no choice, whatever was stored before.
    void reject() override;

private:
    // The codes are the characters '3', 'U' and 'w'; the main window dispatches on them.
    static constexpr qint32 TYPE_DAT = 51;
    static constexpr qint32 TYPE_CSV = 85;
    static constexpr qint32 TYPE_DORVA = 119;

    qint32 importType = 0;
};
