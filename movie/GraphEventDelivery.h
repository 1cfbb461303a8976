// Hands every queued pipeline event to a callback, on the caller's (the user
// interface) thread. The windowed player and the graph player deliver the
// same way, each from its own event interface.
#pragma once

#include "movie/GraphEventCallback.h"
#include "platform/media/GraphInterfaces.h"

// E_POINTER without a callback, E_UNEXPECTED without an event interface.
// Otherwise each event goes to OnEvent before its parameters are freed; a
// failed FreeEventParams ends the delivery with its result. S_OK when the
// queue was empty.
HRESULT DeliverGraphEvents(IMediaEventEx* events, GraphEventCallback* callback);
