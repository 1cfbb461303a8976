// State changes of a graph's pipeline. A change is only asked for: GStreamer
// completes it on its streaming threads (a preroll decodes up to a frame,
// about a second for a 1080p frame far from a key frame), and nobody on the
// user-interface thread waits for it unless it says so with a timeout.
#pragma once

#include <gst/gst.h>

#include "platform/core/WinTypes.h"

// Asks for the state without waiting: S_OK when it is reached at once, S_FALSE
// while it completes, E_FAIL when it failed.
HRESULT RequestPipelineState(GstElement* pipeline, GstState state);

// Waits up to waitMs (negative: without limit) for a pending change: S_OK,
// VFW_S_STATE_INTERMEDIATE while still changing, E_FAIL when it failed.
HRESULT WaitPipelineState(GstElement* pipeline, long waitMs);

// Whether the pipeline is playing now (its clock runs).
bool PipelineRunning(GstElement* pipeline);
