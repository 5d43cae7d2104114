#pragma once

#include <QDialog>

#include "ui_AboutDialogClass.h"
#include "ui_LicenceWindow.h"

class QMainWindow;

// The about dialog: name, version, maker and pictures, the licence in a window of its own,
// and four screws in the corners that, turned clockwise from the top left, open a secret.
// It runs modally inside its constructor, so its creator only creates and deletes it.
class AboutDialogClass : public QDialog {
    Q_OBJECT

public:
    explicit AboutDialogClass(QWidget* parent);

    // A child of the dialog, created by the first press of Licence.
    QMainWindow* m_licenceWindow() const { return licenceWindow; }
    // Progress through the hidden sequence: 0 to 3, -1 after a wrong press.
    qint32 m_sequence() const { return sequence; }

public slots:
    void s_licence();
    void s_hiddenA();
    void s_hiddenB();
    void s_hiddenC();
    void s_hiddenD();

private:
    QMainWindow* licenceWindow = nullptr;
    qint32 sequence = 0;

    // The form's widgets; tests find them by their object names.
    Ui_aboutDialog ui;
    Ui_licenceWindow licenceUi;
};
