#pragma once

#include <QDialog>

#include "ui_ImportDialogClass.h"

// Asks which kind of recording a new project is made from. The caller runs it modally and
// reads m_getType(): one of the TYPE_ codes, or 0 when the dialog was closed without a choice.
class ImportDialogClass : public QDialog {
    Q_OBJECT

public:
    // The codes are the characters '3', 'U' and 'w'.
    static constexpr qint32 TYPE_DAT = 51;    // binary sampling log
    static constexpr qint32 TYPE_CSV = 85;    // controller CSV
    static constexpr qint32 TYPE_DORVA = 119; // airDomo-VIS CSV

    explicit ImportDialogClass(QWidget* parent);

    int m_getType() const { return importType; }

public slots:
    void s_datPressed();
    void s_csvPressed();
    void s_dorvaPressed();
    // Escape and the window's close control end here: no choice, whatever was stored before.
    void reject() override;

private:
    qint32 importType = 0;

    // The form's widgets; tests find them by their object names.
    Ui_importDialog ui;
};
