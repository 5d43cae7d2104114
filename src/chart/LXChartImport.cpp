#include "LXChartClass.h"

// Recording imports; not built yet, so every import reports failure and the shell drops
// the new project.

bool LXChartClass::m_importDAT()
{
    return false;
}

bool LXChartClass::m_importCSV()
{
    return false;
}

bool LXChartClass::m_importDomo()
{
    return false;
}
