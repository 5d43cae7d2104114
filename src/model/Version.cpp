/*
 * Builds the text forms and the number of one version.
 */
#include "model/Version.h"

VersionForms g_versionForms(int major, int minor, int patch)
{
    VersionForms forms;
    forms.full = QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(patch);
    forms.brief = QStringLiteral("%1.%2").arg(major).arg(minor);
    // Integer division: 1, 4 and 250 give 1.42.
    forms.about = QStringLiteral("%1.%2%3").arg(major).arg(minor).arg(patch / 100);
    forms.number = g_versionNumber(major, minor, patch);
    return forms;
}
