#include "LumentraxClass.h"

// The main window's side of the help window. The help window itself is not built yet, so
// the Help command shows nothing.

void LumentraxClass::s_help(QWidget* parent, QString* hName)
{
    Q_UNUSED(parent)
    Q_UNUSED(hName)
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
