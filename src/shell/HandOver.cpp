#include "HandOver.h"

quint32 appVal = 0;

QString lxUpdaterPath(const QString& settingsDir)
{
    return settingsDir + QStringLiteral("/LumentraxUpdate.exe");
}

bool lxStartVerifiedUpdater(const QString& path)
{
    // A downloaded program may only run once its maker's signature has been checked. That
    // check does not exist yet, so this refuses every file; it fails closed.
    Q_UNUSED(path)
    return false;
}

bool lxHandOver(const QString& settingsDir)
{
    if (appVal != APPVAL_START_UPDATER)
        return false;
    return lxStartVerifiedUpdater(lxUpdaterPath(settingsDir));
}
