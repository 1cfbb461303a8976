// State changes of a graph's pipeline, with the waits the control interface
// promises (a bounded wait, then a report of what is still under way).
#pragma once

#include <gst/gst.h>

#include "platform/core/WinTypes.h"

// How long a control call waits for its change before it reports S_FALSE.
constexpr long kStateChangeWaitMs = 1000;

// Asks for the state and waits up to waitMs: S_OK when reached, S_FALSE
// while still changing, E_FAIL when it failed.
HRESULT ChangePipelineState(GstElement* pipeline, GstState state, long waitMs);

// Waits up to waitMs (negative: without limit) for a pending change: S_OK,
// VFW_S_STATE_INTERMEDIATE while still changing, E_FAIL when it failed.
HRESULT WaitPipelineState(GstElement* pipeline, long waitMs);
