// The audio renderer filter: plays one audio stream at the attenuation set
// through IBasicAudio.
#pragma once

#include "platform/media/AudioOutput.h"
#include "platform/media/MediaFilter.h"
#include "platform/media/RendererVolume.h"

class AudioRendererFilter final : public MediaFilter {
 public:
  AudioRendererFilter();

  HRESULT QueryInterface(REFIID iid, void** out) override;

  Role GetRole() const override { return Role::AudioRenderer; }
  std::vector<Pin*> Pins() override { return {&input_}; }
  bool CanRender(Pin::Kind kind) override;
  HRESULT PrepareInput(Pin** input) override;
  void LeaveGraph() override;
  HRESULT Activate() override;

  // Attenuation in hundredths of a decibel, 0 down to -10000.
  HRESULT SetVolume(long attenuation);
  long Volume() const { return attenuation_; }
  double Amplitude() const { return output_.Amplitude(); }

 private:
  ~AudioRendererFilter() override;

  AudioOutput output_;
  Pin input_;
  RendererVolume volume_;
  long attenuation_ = 0;
};
