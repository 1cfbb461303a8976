// Hands the queued pipeline events to a callback, on the caller's (the user
// interface) thread. The windowed player and the graph player deliver the
// same way, each from its own event interface.
#pragma once

#include "movie/GraphEventCallback.h"
#include "platform/media/GraphInterfaces.h"

// E_POINTER without a callback, E_UNEXPECTED without an event interface.
// Otherwise the events queued when the call starts go to OnEvent in order,
// each before its parameters are freed; a failed FreeEventParams ends the
// delivery with its result (the events after it are freed undelivered). S_OK
// when the queue was empty.
//
// Events queued meanwhile (the callback's own reset of the run may make the
// pipeline fail again) wait for their own notification, so that a pipeline
// that fails at every start cannot keep the caller from its message loop.
HRESULT DeliverGraphEvents(IMediaEventEx* events, GraphEventCallback* callback);
