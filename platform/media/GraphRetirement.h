// Graphs let go without being released (the double open's first graph or
// video window): they stay alive, but stopped and away from every window, so
// that they draw nothing, hold no sound device and post nothing.
#pragma once

#include "platform/core/WinTypes.h"

class IUnknown;

// Retires the graph of the object (a graph or one of its interfaces): its
// pipeline goes to GStreamer's NULL state, its sinks and its notification let
// go of their windows, and it refuses to start again. E_NOINTERFACE for an
// object that belongs to no graph of this layer.
HRESULT RetireGraph(IUnknown* graphOrPart);
