// What a graph is showing and playing, for tests and the probe tool.
#pragma once

#include "platform/media/MediaTypes.h"

class IUnknown;

// The frame a video renderer shows: start and length of its display interval
// in stream time (100-ns units). Start can be later than the frame's own start
// after an accurate seek (the decoder cuts the frame at the seek target); the
// end is always the frame's own end.
struct ShownFrame {
  REFERENCE_TIME start = 0;
  REFERENCE_TIME duration = 0;
};

// From a graph (its first connected video renderer) or a video renderer
// filter. VFW_E_NOT_CONNECTED without a connected renderer, E_FAIL when no
// frame has been shown yet.
HRESULT GetShownFrame(IUnknown* graphOrRenderer, ShownFrame* frame);

// The amplitude (0..1) the audio renderer applies, from a graph (its first
// audio renderer) or an audio renderer filter.
HRESULT GetOutputAmplitude(IUnknown* graphOrRenderer, double* amplitude);
