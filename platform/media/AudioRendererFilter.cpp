/*
 * Connects a graph's audio stream to an AudioOutput bin. PrepareInput makes the bin, gives its pad
 * to the input pin and joins the pipeline; Activate then starts it, and LeaveGraph undoes the
 * joining.
 */
#include "platform/media/AudioRendererFilter.h"

#include "platform/media/FilterGraph.h"
#include "platform/media/RendererBin.h"
#include "platform/media/Volume.h"

AudioRendererFilter::AudioRendererFilter() : input_(this, PINDIR_INPUT), volume_(this) {}

AudioRendererFilter::~AudioRendererFilter() = default;

HRESULT AudioRendererFilter::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (iid == IID_IBasicAudio) return HandOut<IBasicAudio>(&volume_, out);
  return MediaFilter::QueryInterface(iid, out);
}

bool AudioRendererFilter::CanRender(Pin::Kind kind) {
  return kind == Pin::Kind::Audio && input_.Peer() == nullptr;
}

HRESULT AudioRendererFilter::PrepareInput(Pin** input) {
  if (input == nullptr) return E_POINTER;
  *input = nullptr;
  if (Graph() == nullptr) return E_UNEXPECTED;
  const HRESULT hr = output_.CreateBin();
  if (FAILED(hr)) return hr;
  // The bin and its pad are made once, so a later call keeps the pad already set.
  if (input_.Pad() == nullptr) input_.SetPad(output_.SinkPad());
  JoinPipeline(output_.Bin(), Graph()->Pipeline());
  *input = &input_;
  return S_OK;
}

void AudioRendererFilter::LeaveGraph() {
  input_.Disconnect();
  // The bin does not exist if PrepareInput never succeeded.
  if (output_.Bin() != nullptr) LeavePipeline(output_.Bin());
  MediaFilter::LeaveGraph();
}

HRESULT AudioRendererFilter::Activate() {
  // An unconnected renderer has nothing to play and reports success without starting.
  if (input_.Peer() == nullptr) return S_OK;
  return StartInPipeline(output_.Bin());
}

HRESULT AudioRendererFilter::SetVolume(long attenuation) {
  // Both ends of the range are allowed; a refused value leaves the old volume in place.
  if (attenuation > kFullVolume || attenuation < kSilence) return E_INVALIDARG;
  attenuation_ = attenuation;
  output_.SetAmplitude(AmplitudeFromAttenuation(attenuation));
  return S_OK;
}
