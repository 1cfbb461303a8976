// The synchronous handler on a graph's pipeline bus. It runs on whichever
// thread posts a message (mostly streaming threads) and never touches the
// window layer: it answers a sink's window request, turns the end of the
// stream and errors into queued events, tells the graph of its pipeline's
// prerolls, and drops every message so that
// nothing piles up on the bus.
#pragma once

#include <gst/gst.h>

#include <mutex>
#include <string>

class FirstPreroll;
class GraphEvents;

// An error message as the operator reads it: GStreamer's text, with the
// streaming failure's reason when it gives one ("Internal data stream error.
// (not-negotiated)").
std::string DescribeError(GstMessage* message);

// Told of errors and of the end of the stream instead of the event queue
// while a source opens its file.
class BusErrorListener {
 public:
  virtual void OnBusError() = 0;
  virtual void OnBusEnd() = 0;

 protected:
  ~BusErrorListener() = default;
};

class GraphBus {
 public:
  GraphBus(GstElement* pipeline, GraphEvents* events, FirstPreroll* preroll);
  // The pipeline must be in the NULL state by now (no streaming thread left).
  ~GraphBus();
  GraphBus(const GraphBus&) = delete;
  GraphBus& operator=(const GraphBus&) = delete;

  void SetErrorListener(BusErrorListener* listener);

 private:
  static GstBusSyncReply OnMessage(GstBus* bus, GstMessage* message, gpointer self);
  void Handle(GstMessage* message);
  bool IsMootDecodeError(GstMessage* message) const;

  GstElement* pipeline_;  // the graph's, which outlives its bus handler
  GstBus* bus_;
  GraphEvents* events_;
  FirstPreroll* preroll_;
  std::mutex lock_;
  BusErrorListener* listener_ = nullptr;
};
