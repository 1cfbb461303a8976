// Seeks asked for before a graph's pipeline has prerolled for the first time.
//
// GStreamer guarantees a seek only in a prerolled pipeline. Until the first
// preroll ends, the renderers have only just started and the decoders'
// outputs have only just been linked to them: a flushing seek then can catch
// an element between its caps and its first buffer, and the demuxer stops
// with "not-negotiated" (seen in about one open in ten of a windowed movie,
// whose first call is a seek to 0). So a seek asked for meanwhile is kept,
// the latest one only, and sent when the pipeline reports that preroll done.
// It is sent on GStreamer's own thread pool: the report comes on a streaming
// thread, which must not seek. Nobody waits here: GetState waits for the
// kept seek as it waits for any frame, within its own timeout.
#pragma once

#include <gst/gst.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class FirstPreroll {
 public:
  // Sends a seek to the pipeline; false when it was refused.
  using Seek = std::function<bool(GstElement* pipeline)>;

  FirstPreroll();

  // The graph starts its renderers and lets its data go: seeks wait from now.
  void Start();
  // The pipeline prerolled (the bus's ASYNC_DONE, on a streaming thread), or
  // it turned out to have nothing to preroll: a kept seek goes out.
  void Done(GstElement* pipeline);
  // The first preroll will not come (the graph failed or was let go): the
  // kept seek is dropped, and later seeks go out at once.
  void Abandon();

  // Sends the seek at once, or keeps it while the first preroll lasts (or a
  // kept one is on its way, so that seeks reach the pipeline in their order).
  // false only when a seek sent at once was refused.
  bool SendOrKeep(GstElement* pipeline, Seek seek);
  // A seek is kept or on its way: the pipeline's state tells nothing yet
  // about the frame it will show.
  bool SeekPending() const;
  // Waits up to waitMs (negative: without limit) until no seek is pending;
  // false when one still is.
  bool WaitSeekSent(long waitMs) const;
  // The last kept seek was refused when it went out.
  bool KeptSeekRefused() const;

 private:
  struct State {
    mutable std::mutex lock;
    mutable std::condition_variable sent;
    bool prerolling = false;
    bool sending = false;  // a kept seek goes out on GStreamer's thread pool
    bool refused = false;
    Seek kept;
  };
  static void SendKept(GstElement* pipeline, gpointer data);

  // Shared with the job on the thread pool, which may outlive the graph.
  std::shared_ptr<State> state_;
};
