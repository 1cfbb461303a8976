// How many threads FFmpeg's video decoders decode with.
//
// GStreamer's FFmpeg plugin, left to choose, gives a decoder one thread per
// processor; FFmpeg itself (and players built on it) takes one more. With
// frame threads the decoder's own thread hands each frame on and waits for
// the next between frames, and the extra thread keeps every processor
// decoding meanwhile: on two processors a 1080p H.264 seek decodes about a
// fifth faster with three threads than with two.
#pragma once

#include <gst/gst.h>

// FFmpeg caps its own choice of threads here.
constexpr gint kMostDecodingThreads = 16;

// FFmpeg's own choice: the processors the calling thread may run on + 1, at
// most kMostDecodingThreads.
gint DecodingThreadCount();

// Sets the decoder's thread count to FFmpeg's own choice (processors + 1, at
// most 16) when `element` is one of FFmpeg's video decoders left to choose
// ("max-threads" 0), and has a decoder of key frames only among them decode
// with slice threads (DecodeKeyFramesInSlices); other elements, and a count
// set already, stay as they are.
void UseDecodingThreadsOf(GstElement* element);

// A decoder of key frames only (IntraOnly.h) whose "thread-type" is left to
// choose ("auto") decodes with slice threads only; any other element, or a
// method chosen already, stays as it is.
void DecodeKeyFramesInSlices(GstElement* element);
