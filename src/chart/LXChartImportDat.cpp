#include "LXChartClass.h"

// Not built yet: the import reports failure and the shell drops the new project.
bool LXChartClass::m_importDAT()
{
    return false;
}
