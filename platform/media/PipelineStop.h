// Stopping a pipeline (or one of its elements) for good. The change to NULL
// joins the element's streaming threads, and a thread can be stuck for as long
// as its cause lasts: a read from a file that says nothing (a network share
// gone quiet), a sink waiting for its display or its audio server. So the
// change runs on a thread of its own and the caller waits for it at most a
// bound; after that the caller goes on and the change completes, or not, in
// the background.
#pragma once

#include <gst/gst.h>

#include <chrono>
#include <functional>

// The longest a caller waits for a stop. A healthy pipeline stops in a few
// milliseconds, a 4K decoder in the middle of a frame in well under a second.
constexpr std::chrono::milliseconds kPipelineStopBound{2000};

// Takes the element to GStreamer's NULL state and waits at most `bound` for
// it: true once it is there, with no streaming thread left (an output that
// could not start, left in NULL, does not hold the rest back). false when the
// bound passed first: the element's threads may still run in whatever it
// calls back (probes, signals, the bus handler), so the caller must keep that
// alive; `afterLateStop`, when given, runs on the stopping thread once the
// element has stopped at last (never, for a thread stuck for good).
bool StopElementWithin(GstElement* element, std::chrono::milliseconds bound,
                       std::function<void()> afterLateStop = {});
