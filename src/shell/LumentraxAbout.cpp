#include "LumentraxClass.h"

#include "AboutDialogClass.h"

void LumentraxClass::s_about()
{
    // The dialog runs modally inside its constructor.
    auto* about = new AboutDialogClass(this);
    delete about;
}
