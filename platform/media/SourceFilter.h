// The source filter of a file: a uridecodebin in the graph's pipeline whose
// decoded streams are the filter's output pins.
//
// Opening brings the decoder to PAUSED and waits until it has exposed all its
// streams with their caps, or failed (an error, or the data ended first), or
// a deadline passed for a source that says nothing at all; each stream's data is held at its
// pad until the graph starts, so that nothing flows into an unfinished graph,
// and the pad is linked to its renderer only then (see Pin::Connect).
// A file that cannot be read or decoded fails the open with an error result.
#pragma once

#include <gst/gst.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/media/GraphBus.h"
#include "platform/media/GstPtr.h"
#include "platform/media/MediaFilter.h"
#include "platform/media/Pin.h"

class SourceFilter final : public MediaFilter, private BusErrorListener {
 public:
  SourceFilter() = default;

  // The filter must have joined a graph.
  HRESULT Open(const std::string& path);

  Role GetRole() const override { return Role::Source; }
  std::vector<Pin*> Pins() override;
  void LeaveGraph() override;
  // Links the connected streams to their renderers (running by now) and
  // discards the others; then all streams are let go.
  HRESULT Activate() override;

  // Streams the installed decoders cannot decode (they have no pin).
  int UndecodableStreams();
  // The longest stream's duration in nanoseconds; false when none is known.
  // A header's length that cannot be believed was replaced at the open by
  // the one found by reading the streams, on the movie's timeline.
  bool QueryDuration(gint64* nanoseconds);
  bool QuerySeekable();
  // The stream time of the movie's first picture, where its own timeline
  // starts: 0 for most files; an MPEG transport or program stream counts from
  // its first clock reference, some tenths of a second earlier, and Matroska
  // from its earliest block of any stream. On the demuxer's timeline as it
  // stands once every stream has begun, the one seeks go by. 0 without video.
  GstClockTime FirstFrameTime();

 private:
  struct Stream {
    GstPtr<GstPad> pad;
    gulong hold = 0;  // id of the probe holding its data
  };

  ~SourceFilter() override;

  static void OnPadAdded(GstElement* decoder, GstPad* pad, gpointer self);
  static void OnNoMorePads(GstElement* decoder, gpointer self);
  static void OnUnknownType(GstElement* decoder, GstPad* pad, GstCaps* caps, gpointer self);
  static void OnElementAdded(GstBin* decoder, GstBin* bin, GstElement* element, gpointer self);
  static GstPadProbeReturn OnHeldData(GstPad* pad, GstPadProbeInfo* info, gpointer self);
  void OnBusError() override;
  void OnBusEnd() override;

  HRESULT WaitForStreams();
  void RefineFirstFrameTime();
  HRESULT FindLength(const std::string& path);
  bool HeaderDuration(gint64* nanoseconds);
  bool StreamsKnown() const;     // with lock_ held
  bool FirstFrameKnown() const;  // with lock_ held
  GstElement* AddAligner(Pin::Kind kind);
  void Discard(GstPad* pad);
  void CloseDecoder();

  GstPtr<GstElement> decoder_;
  std::mutex lock_;
  std::condition_variable changed_;
  std::vector<Stream> streams_;
  bool noMorePads_ = false;
  bool failed_ = false;
  bool ended_ = false;  // the stream ended (no more data) during the open
  bool opened_ = false;
  // Its decoder did not stop in time: it and this filter stay alive for good.
  bool decoderStuck_ = false;
  gint64 length_ = -1;  // found by reading the streams (the header's could not be believed); -1: the header's
  int undecodable_ = 0;
  int signsOfLife_ = 0;  // elements plugged in, streams, buffers: the open goes on
  GstClockTime firstFrame_ = GST_CLOCK_TIME_NONE;
  // The first picture as it came (its time stamp, its stream's pad), for
  // RefineFirstFrameTime.
  GstClockTime firstPts_ = GST_CLOCK_TIME_NONE;
  GstPtr<GstPad> firstFramePad_;
  std::vector<std::unique_ptr<Pin>> pins_;
};
