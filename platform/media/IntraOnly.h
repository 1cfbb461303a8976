// Whether a decoder's streams are made of key frames only (ProRes, DNxHD,
// Motion JPEG, DV, PNG, HuffYUV): any frame decodes on its own, so a seek
// needs no frame before the one it shows.
#pragma once

#include <gst/gst.h>

// True when `element` is a video decoder that takes only such streams (every
// format its input accepts is one of them).
bool DecodesKeyFramesOnly(GstElement* element);
