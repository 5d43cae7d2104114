#pragma once

#include <QWidget>

#include "ui_StartScreenClass.h"

class QEventLoop;
class QTimer;

// Frameless start screen shown while the main window is built. Its 5 ms timer only ticks
// while an event loop runs, so the bar moves once the main window waits for it, and the wait
// lasts at least 125 ticks however fast the window was built.
class StartScreenClass : public QWidget {
    Q_OBJECT

public:
    StartScreenClass();

    // Runs a local event loop until the tick rule ends it, then hides the start screen.
    void m_waitForStartScreen();

    // The 5 ms timer, which tests also stop to tick by hand, and the ticks so far.
    QTimer* m_startTimer() const { return startTimer; }
    qint32 m_ticks() const { return ticks; }

public slots:
    void s_startTimerExpired();

private:
    QTimer* startTimer = nullptr;
    qint32 ticks = 0;
    QEventLoop* waitLoop = nullptr;

    // The form's widgets; tests find them by their object names.
    Ui_StartForm ui;
};
