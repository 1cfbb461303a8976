// The GStreamer side of the audio renderer: audioconvert ! audioresample !
// volume ! the output the renderer settings name (by default autoaudiosink,
// which plays silently on the pipeline clock when there is no sound device).
#pragma once

#include <gst/gst.h>

#include "platform/core/WinTypes.h"
#include "platform/media/GstPtr.h"

class AudioOutput {
 public:
  AudioOutput() = default;
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // The bin and its sink pad, made on first use; fails when the output
  // element cannot be made.
  HRESULT CreateBin();
  GstElement* Bin() const { return bin_.get(); }
  GstPad* SinkPad() const { return sinkPad_; }

  // Amplitude 0..1, kept for a bin made later.
  void SetAmplitude(double amplitude);
  double Amplitude() const { return amplitude_; }

 private:
  GstPtr<GstElement> bin_;
  GstElement* volume_ = nullptr;  // owned by the bin
  GstPad* sinkPad_ = nullptr;     // owned by the bin
  double amplitude_ = 1.0;
};
