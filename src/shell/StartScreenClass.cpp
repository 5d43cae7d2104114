#include "StartScreenClass.h"

#include "model/Version.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

StartScreenClass::StartScreenClass()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    ui.setupUi(this);
    ui.programName->setText(ui.programName->text().arg(lxVersion().brief));
    startTimer = new QTimer(this);
    connect(startTimer, &QTimer::timeout, this, &StartScreenClass::s_startTimerExpired);

    const QList<QScreen*> screens = QGuiApplication::screens();
    if (!screens.isEmpty()) {
        const QRect screen = screens.first()->geometry();
        move((screen.width() - 440) / 2, (screen.height() - 300) / 2);
    }
    show();
    startTimer->start(5);
}

void StartScreenClass::s_startTimerExpired()
{
    const qint32 old = ticks;
    ticks += 2;
    // Each tick adds 2, so old first reaches 248 on the 125th tick, about 625 ms at 5 ms each. The
    // bar is already full at 100 after the 50th.
    if (old > 247 && waitLoop)
        waitLoop->exit(0);
    if (ticks < 101)
        ui.progressBar->setValue(ticks);
}

void StartScreenClass::m_waitForStartScreen()
{
    waitLoop = new QEventLoop(this);
    waitLoop->exec();
    hide();
}
