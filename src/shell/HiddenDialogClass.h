#pragma once

#include <QDialog>

#include "ui_HiddenDialogClass.h"

// The secret behind the about dialog's screws. Runs modally inside its constructor.
class HiddenDialogClass : public QDialog {
    Q_OBJECT

public:
    explicit HiddenDialogClass(QWidget* parent);

private:
    // The form's widgets; tests find them by their object names.
    Ui_hiddenDialog ui;
};
