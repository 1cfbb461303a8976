// The GStreamer side of a video renderer: the sink the renderer settings name
// for it, the bin that feeds it, and the window it draws into.
//
// The sink is probed on its own (created and set to READY) when the renderer
// is configured, so that an unavailable renderer fails there and the next one
// can be tried. The bin (videoconvert ! videoscale) exists from the first
// connection; the sink joins it only when the graph starts, once the window is
// known. Without a window a sink that would open one of its own is replaced by
// an off-screen one.
#pragma once

#include <gst/gst.h>

#include <atomic>
#include <cstdint>
#include <mutex>

#include "platform/media/GstPtr.h"
#include "platform/media/MediaSettings.h"
#include "platform/media/MediaTypes.h"

class VideoOutput {
 public:
  explicit VideoOutput(MediaOutput which);
  ~VideoOutput();
  VideoOutput(const VideoOutput&) = delete;
  VideoOutput& operator=(const VideoOutput&) = delete;

  // S_OK when the sink exists and can open its display; the answer is kept.
  HRESULT Probe();
  bool ProbeFailed() const { return probe_ == ProbeState::Failed; }

  // Native window id (0 for none), destination inside it (null: the whole
  // window) and whether the picture keeps its proportions.
  void SetWindow(std::uintptr_t window);
  std::uintptr_t Window() const { return window_.load(); }
  // No window from now on, also for the sink (stopped by now).
  void ForgetWindow();
  void SetDestination(const RECT* destination);
  void SetKeepAspect(bool keep);
  // Redraws the current frame (after a move or a resize while paused).
  void Expose();
  // Whether the picture stays inside the destination given: true for a sink
  // that draws into no window or takes a place within it; false for one that
  // draws over its whole window whatever the place (X's plain image sink).
  bool KeepsToItsPlace() const { return keepsToPlace_.load(); }

  // The bin and its sink pad, made on first use.
  HRESULT CreateBin();
  GstElement* Bin() const { return bin_.get(); }
  GstPad* SinkPad() const { return sinkPad_; }
  // Adds the sink to the bin; called when the graph starts.
  HRESULT Complete();
  GstSample* LastSample() const;

  // A sink asked for its window (sync bus handler, streaming thread).
  static void AnswerWindowRequest(GstElement* source);

 private:
  enum class ProbeState { NotRun, Passed, Failed };

  static void OnElementAdded(GstBin* bin, GstBin* sub, GstElement* element, gpointer self);
  void ApplyOverlay(GstElement* overlay);

  MediaOutput which_;
  ProbeState probe_ = ProbeState::NotRun;
  GstPtr<GstElement> probed_;  // the probed sink, used when the graph starts
  GstPtr<GstElement> bin_;
  GstElement* scale_ = nullptr;  // owned by the bin
  GstPad* sinkPad_ = nullptr;    // owned by the bin
  GstElement* sink_ = nullptr;   // owned by the bin once complete
  std::atomic<std::uintptr_t> window_{0};
  mutable std::mutex lock_;      // guards the placement below (read on streaming threads)
  bool hasDestination_ = false;
  RECT destination_;
  std::atomic<bool> keepAspect_{true};
  std::atomic<bool> keepsToPlace_{true};
};
