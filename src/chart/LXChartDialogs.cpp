#include "LXChartClass.h"

// Data selection and the quick line settings; not built yet.

void LXChartClass::s_chooseData()
{
}

void LXChartClass::s_setupLine()
{
}
