// The demuxer's source pad that a decoded stream of uridecodebin comes from.
//
// Why: a demuxer may move its timeline after its first frames have gone out.
// Matroska's counts from the earliest block of any stream, and learns it only
// as the blocks come: its first segment maps the video's first block (23 ms)
// to 0, and once the sound's block at 0 s comes a new segment maps it to
// 23 ms, as every seek does from then on. The new segment reaches the
// decoded stream only behind the frames it holds; the demuxer's own pad has
// it as soon as the demuxer has sent it.
#pragma once

#include <gst/gst.h>

// Walks up from `pad` (a source pad) through ghost pads, decoders, parsers
// and queues (a multiqueue's src_N from its sink_N) to the first element
// classed as a demuxer; its pad, with a reference, or nullptr when none is
// found (a file that needs no demuxer).
GstPad* DemuxerPadOf(GstPad* pad);

// `pts` on the timeline of the last segment that went out on `pad` (its
// stream time; one before the timeline's 0 is 0): `pts` itself when the pad
// has had no segment, GST_CLOCK_TIME_NONE when its segment is not in time.
GstClockTime StreamTimeOn(GstPad* pad, GstClockTime pts);
