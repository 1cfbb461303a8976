// How a renderer's bin sits in a graph's pipeline: it joins when its input is
// first connected, held in NULL so that it cannot stall the source's opening;
// it starts with the graph and leaves with the filter.
#pragma once

#include <gst/gst.h>

#include "platform/core/WinTypes.h"

void JoinPipeline(GstElement* bin, GstElement* pipeline);
HRESULT StartInPipeline(GstElement* bin);
void LeavePipeline(GstElement* bin);
