#include "LumentraxClass.h"

// Version check and update dialog; not built yet. They stay inert: no network access and no
// download happen.

void LumentraxClass::m_checkUpdate()
{
}

void LumentraxClass::s_update()
{
}

void LumentraxClass::s_webUpdateReady(int result)
{
    Q_UNUSED(result)
}
