/*
 * Connects the button first, because exec() blocks the constructor until the dialog closes.
 */
#include "HiddenDialogClass.h"

HiddenDialogClass::HiddenDialogClass(QWidget* parent)
    : QDialog(parent)
{
    ui.setupUi(this);
    connect(ui.buttonOK, &QPushButton::clicked, this, &QDialog::accept);
    exec();
}
