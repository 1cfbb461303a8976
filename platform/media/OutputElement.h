// Elements made from the renderer settings' gst-launch descriptions.
#pragma once

#include <gst/gst.h>

#include <string>

#include "platform/media/GstPtr.h"

// One element with properties, or a chain wrapped in a bin with its free pads
// ghosted. Null when an element does not exist or the text does not parse.
GstPtr<GstElement> CreateOutputElement(const std::string& description);

// Sets a property when the element has it (sinks differ in what they offer).
void SetIfPresent(GstElement* element, const char* property, gboolean value);

// The element itself when it implements the video overlay, else the first
// such element inside it; null when none. The caller owns the result.
GstElement* FindOverlay(GstElement* element);

// The element's "last-sample" (or of the first element inside it that has
// one); null when there is none yet. The caller owns the result.
GstSample* FindLastSample(GstElement* element);
