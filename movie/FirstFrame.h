// Whether a graph can show its movie: a renderer that installs may still be
// unable to draw (a GL renderer on an X server without working GL installs,
// then fails at every frame), and a damaged file may open and have no frame to
// show. So a player counts its renderer as installed only once the first
// frame is shown.
#pragma once

#include "platform/media/GraphInterfaces.h"

// The longest wait for the first frame. It ends as soon as the frame is there,
// or the pipeline fails, or it ends without a frame.
constexpr long kFirstFrameWaitMs = 10000;

// Waits for the frame the graph was cued to (by a pause, a stop when ready or
// a seek), at most kFirstFrameWaitMs: true when it is shown.
bool WaitForFirstFrame(IMediaControl* control, IUnknown* graph);
