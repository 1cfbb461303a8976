/*
 * Builds the audio output chain once and keeps its volume in step with the stored amplitude.
 * CreateBin joins the elements in a bin and shows one sink pad outside; SetAmplitude works before
 * or after that.
 */
#include "platform/media/AudioOutput.h"

#include "platform/core/WinTypes.h"
#include "platform/media/MediaSettings.h"
#include "platform/media/OutputElement.h"

// GStreamer elements must be brought to the NULL state before their last reference goes.
AudioOutput::~AudioOutput() {
  if (bin_ != nullptr) gst_element_set_state(bin_.get(), GST_STATE_NULL);
}

// Members are set only after the last step that can fail, so a failed call can be tried again.
HRESULT AudioOutput::CreateBin() {
  if (bin_ != nullptr) return S_OK;
  GstPtr<GstElement> sink = CreateOutputElement(GetMediaOutputElement(MediaOutput::Audio));
  GstPtr<GstElement> convert = AdoptElement(gst_element_factory_make("audioconvert", nullptr));
  GstPtr<GstElement> resample = AdoptElement(gst_element_factory_make("audioresample", nullptr));
  GstPtr<GstElement> volume = AdoptElement(gst_element_factory_make("volume", nullptr));
  if (sink == nullptr || convert == nullptr || resample == nullptr || volume == nullptr) return E_FAIL;

  GstPtr<GstElement> bin = AdoptElement(gst_bin_new(nullptr));
  gst_bin_add_many(GST_BIN(bin.get()), convert.get(), resample.get(), volume.get(), sink.get(), nullptr);
  if (!gst_element_link_many(convert.get(), resample.get(), volume.get(), sink.get(), nullptr)) return E_FAIL;
  GstPtr<GstPad> target(gst_element_get_static_pad(convert.get(), "sink"));
  // The ghost pad lets elements outside the bin link to the converter inside it.
  sinkPad_ = gst_ghost_pad_new("sink", target.get());
  gst_element_add_pad(bin.get(), sinkPad_);
  volume_ = volume.get();
  g_object_set(volume_, "volume", amplitude_, nullptr);
  bin_ = std::move(bin);
  return S_OK;
}

void AudioOutput::SetAmplitude(double amplitude) {
  amplitude_ = amplitude;
  if (volume_ != nullptr) g_object_set(volume_, "volume", amplitude_, nullptr);
}
