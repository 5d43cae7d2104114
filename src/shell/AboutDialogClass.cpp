#include "AboutDialogClass.h"

#include "HiddenDialogClass.h"
#include "help/HelpWindowClass.h"
#include "model/Version.h"
#include "plan/WindowPlacement.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMainWindow>
#include <QScreen>

AboutDialogClass::AboutDialogClass(QWidget* parent)
    : QDialog(parent)
{
    ui.setupUi(this);
    ui.label->setText(ui.label->text().arg(lxVersion().about));
    sequence = 0;
    connect(ui.buttonOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui.buttonLicence, &QPushButton::clicked, this, &AboutDialogClass::s_licence);
    connect(ui.hiddenButtonA, &QPushButton::clicked, this, &AboutDialogClass::s_hiddenA);
    connect(ui.hiddenButtonB, &QPushButton::clicked, this, &AboutDialogClass::s_hiddenB);
    connect(ui.hiddenButtonC, &QPushButton::clicked, this, &AboutDialogClass::s_hiddenC);
    connect(ui.hiddenButtonD, &QPushButton::clicked, this, &AboutDialogClass::s_hiddenD);
    exec();
}

void AboutDialogClass::s_licence()
{
    if (licenceWindow) {
        if (licenceWindow->isHidden())
            licenceWindow->show();
        else if (licenceWindow->isMinimized())
            licenceWindow->showNormal();
        licenceWindow->raise();
        return;
    }
    licenceWindow = new QMainWindow(this);
    licenceUi.setupUi(licenceWindow);

    QFile file(QStringLiteral(":/new/prefix1/resources/COPYING"));
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    const int end = bytes.indexOf('\0');
    if (end >= 0)
        bytes.truncate(end);
    // The licence is a plain text laid out in fixed columns; read as markup its line breaks
    // would vanish and its <address> lines would be taken for tags.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (!QFontInfo(font).fixedPitch()) {
        font.setFamily(QStringLiteral("monospace"));
        font.setStyleHint(QFont::TypeWriter);
    }
    licenceUi.textBrowser->setFont(font);
    licenceUi.textBrowser->setPlainText(QString::fromLatin1(bytes));
    connect(licenceUi.buttonClose, &QPushButton::clicked, licenceWindow, &QWidget::close);
    g_addCloseKeys(licenceWindow);
    // Over the about dialog rather than where the window system puts a new window (the
    // screen's corner without a window manager), and wholly on the screen.
    if (const QScreen* screen = this->screen())
        licenceWindow->move(g_centredOn(licenceWindow->size(), frameGeometry(), screen->availableGeometry()));
    licenceWindow->show();
}

void AboutDialogClass::s_hiddenA()
{
    sequence = sequence == 0 ? 1 : -1;
}

void AboutDialogClass::s_hiddenB()
{
    sequence = sequence == 1 ? 2 : -1;
}

void AboutDialogClass::s_hiddenC()
{
    sequence = sequence == 2 ? 3 : -1;
}

void AboutDialogClass::s_hiddenD()
{
    if (sequence != 3) {
        // Out of order it spoils the sequence, like a wrong press of the other screws.
        sequence = -1;
        return;
    }
    auto* hidden = new HiddenDialogClass(this);
    hidden->deleteLater();
}
