#include "LXChartClass.h"

// Project file commands; not built yet.

bool LXChartClass::s_saveProject()
{
    return false;
}

bool LXChartClass::s_saveProjectAs()
{
    return false;
}

bool LXChartClass::m_openProject(QString* path)
{
    Q_UNUSED(path)
    return false;
}
