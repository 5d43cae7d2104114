#include "LumentraxClass.h"

// The about dialog is not built yet.
void LumentraxClass::s_about()
{
}
