// IBasicAudio of the audio renderer filter.
#pragma once

#include "platform/media/GraphInterfaces.h"
#include "platform/media/RefCounted.h"

class AudioRendererFilter;

// References taken here count on the filter, so a client holding just this interface keeps the
// whole filter alive.
class RendererVolume final : public TearOff<IBasicAudio, AudioRendererFilter> {
 public:
  explicit RendererVolume(AudioRendererFilter* filter);
  HRESULT put_Volume(long volume) override;
  HRESULT get_Volume(long* volume) override;
};
