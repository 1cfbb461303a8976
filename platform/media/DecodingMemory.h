// Keeps a video decoder decoding into its own memory, not the renderer's.
//
// Why: a renderer offers the decoder buffers of its own to decode into; the
// GL renderer's are GL memory, and every frame decoded into one is mapped and
// unmapped through the GL thread. A seek decodes up to a group of pictures
// to show one frame of it: on a 1080p H.264 movie with a key frame every
// 10 s its median took 390 ms into GL memory and 265 ms into the decoder's
// own (GL rendering in software, as on a virtual machine). Only the frames
// shown then reach the renderer, which copies each into its own memory.
//
// How: the renderer's answer to the decoder's allocation query passes on
// with its buffer pools taken out; what the renderer can read (its metas,
// such as frames with padded rows) and its allocation parameters stay.
// GStreamer 1.22's FFmpeg plugin then copies each frame it decodes out of
// FFmpeg's buffers; with a pool in the answer it copies each one as it hands
// it on instead (its memory is still mapped for FFmpeg), so either way a
// frame is copied once. Our H.264, HEVC and VP9 decoder (AvDecoder.h) reads the
// metas kept here: it hands on FFmpeg's own pictures to a renderer that reads
// padded rows.
#pragma once

#include <gst/gst.h>

// On `pad`, the input of the element right after a video decoder.
void DecodeIntoOwnMemory(GstPad* pad);
