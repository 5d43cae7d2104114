/*
 * Registers the Lumentrax resources from global scope, as Q_INIT_RESOURCE requires.
 */
#include "LxResources.h"

#include <QtGlobal>

void lxInitResources()
{
    Q_INIT_RESOURCE(Lumentrax);
}
