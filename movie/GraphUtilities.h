// Small steps on a filter graph that the graph player and the renderer
// wrappers share. Each returns an HRESULT; negative values are failures.
#pragma once

#include "platform/media/GraphInterfaces.h"

// Creates the filter in-process, adds it to the graph under the name and hands
// out one reference through out (null on failure). E_POINTER without a graph
// or an out.
HRESULT AddFilterByClsid(IGraphBuilder* graph, const CLSID& clsid, const wchar_t* name, IBaseFilter** out);

// Whether the pin has the wanted connection state and direction.
HRESULT PinMatches(IPin* pin, bool wantConnected, PIN_DIRECTION wantDirection, bool* match);

// The filter's first matching pin in its enumeration order, with its
// reference; VFW_E_NOT_FOUND when none matches.
HRESULT FindPin(IBaseFilter* filter, bool wantConnected, PIN_DIRECTION wantDirection, IPin** out);

// Takes the filter out of the graph unless one of its inputs is connected.
// removed is set only when that is known (callers preset it to false).
HRESULT RemoveIfUnconnected(IBaseFilter* filter, IGraphBuilder* graph, bool* removed);
