// The program's own resources: dialogs 100 and 102, menu 129, icon 128,
// bitmaps 131 and 132 and the string table (ids in ResourceIds.h).
#pragma once

#include "platform/core/Resources.h"

// Registers them all; an id already registered is left as it is (so a second
// call changes nothing). True when every resource is registered afterwards.
bool RegisterVeltaResources(ResourceRegistry& registry = TheResources());
