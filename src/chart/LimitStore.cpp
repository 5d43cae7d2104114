/*
 * Holds the one shared list of limits and signals a change only when its text form differs.
 */
#include "LimitStore.h"

LimitStore& LimitStore::instance()
{
    static LimitStore store;
    return store;
}

void LimitStore::setLimits(const QVector<StoredLimit>& limits)
{
    if (g_storedLimitTexts(limits) == g_storedLimitTexts(limits_))
        return;
    // Stored before the signal, so slots already read the new list.
    limits_ = limits;
    emit m_changed();
}
