#include "LXChartClass.h"

// Printing and PDF export; not built yet.

void LXChartClass::s_exportPDF()
{
}

void LXChartClass::s_print()
{
}

void LXChartClass::s_printDocument(QPrinter* printer)
{
    Q_UNUSED(printer)
}
