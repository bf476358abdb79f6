#pragma once

#include "state/TStateRow.h"

// The row tables of the state views, top to bottom. The command groups of the system view are a
// table of their own (StateCommandTable).
TStateRowTable systemStateRows();
TStateRowTable navigationStateRows();
TStateRowTable ioStateRows();
TStateRowTable networkStateRows();
TStateRowTable extensionStateRows();
