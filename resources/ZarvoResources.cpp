#include "resources/ZarvoResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside of any namespace.
static void initZarvoResourcesOnce()
{
    Q_INIT_RESOURCE(zarvo);
    Q_INIT_RESOURCE(zarvo_translations);
}

void initZarvoResources()
{
    static const bool done = (initZarvoResourcesOnce(), true);
    Q_UNUSED(done);
}
