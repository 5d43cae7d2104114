#include "LumentraxClass.h"

#include "help/HelpWindowClass.h"
#include "model/WindowLayout.h"

// The main window's side of the help window: at most one is open; later requests show their
// page in it. Its layout is remembered between openings and written with the settings.

void LumentraxClass::s_help(QWidget* parent, QString* hName)
{
    Q_UNUSED(parent) // the help window is always a top-level window of its own
    QString page = hName && !hName->isEmpty() ? *hName : QStringLiteral("index.html");

    auto* help = qobject_cast<HelpWindowClass*>(helpWindow);
    if (help) {
        help->m_setSource(&page);
    } else {
        help = new HelpWindowClass(&appDir, nullptr, &page, language);
        connect(help, &HelpWindowClass::m_closed, this, &LumentraxClass::s_helpClosed);
        if (windowGeometryReadable(helpGeometry))
            help->restoreGeometry(helpGeometry);
        if (windowStateReadable(helpState))
            help->restoreState(helpState, 0);
        helpWindow = help;
        help->show();
    }
    if (help->isMinimized())
        help->showNormal();
    help->raise();
    help->activateWindow();
}

void LumentraxClass::s_help(QWidget* parent)
{
    s_help(parent, nullptr);
}

void LumentraxClass::s_help()
{
    s_help(nullptr, nullptr);
}

void LumentraxClass::s_helpClosed(QByteArray* geometry, QByteArray* state)
{
    if (geometry)
        helpGeometry = *geometry;
    if (state)
        helpState = *state;
    if (helpWindow)
        helpWindow->deleteLater();
    helpWindow = nullptr;
}
