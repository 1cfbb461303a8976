// The exact frame rate of a video stream, as the stream's own fraction
// (30000/1001 for NTSC video, 24000/1001 for film transferred to it). A
// rate carried in a media type's AvgTimePerFrame is cut to 100-ns units and
// cannot give these back exactly.
#pragma once

#include "platform/media/MediaTypes.h"

class IPin;

// From a connected pin of a video stream (either end of the connection).
// S_FALSE with 0/1 when the stream has no fixed rate (variable frame rate);
// VFW_E_NOT_CONNECTED for an unconnected pin; E_INVALIDARG for a pin of
// another layer or one that does not carry video.
HRESULT GetStreamFrameRate(IPin* pin, int* numerator, int* denominator);
