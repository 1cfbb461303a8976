// The queue that decodebin puts after an MPEG program stream's demuxer holds
// packets enough for a frame and more, not five.
//
// Why: while a movie plays (from the end of its first preroll on), decodebin
// lets the queue after the demuxer hold five buffers. From most demuxers
// that is five frames; a program stream's demuxer hands out its 2 KB
// packets, so five of them are a tenth of a 576i I frame. The demuxer's
// thread then fills the queue, waits, and is woken again every few packets
// by the decoder's thread, which waits in its turn: in a seek, a wake-up
// every few kilobytes. With room for 32 packets (64 KB, an I frame and more
// at 576i) the 576i program stream's seeks came out about an eighth faster
// in the seek benchmark (9 of 10 runs), with a sixth fewer thread switches.
// Not for other demuxers: a transport stream's seeks, five whole frames
// apart, came out slower with more (its demuxer reads further ahead after
// each seek).
//
// How: whenever decodebin sets the queue's buffer limit below that, the
// limit goes up again, for a queue in the same bin as a program stream's
// demuxer. A limit of none (while the movie is first prerolled) stays.
#pragma once

#include <gst/gst.h>

// The packets such a queue holds.
constexpr guint kProgramStreamPackets = 32;

// When `element` is a multiqueue: from now on its buffer limit is kept at
// kProgramStreamPackets at least while its bin holds a program stream's
// demuxer. Any other element is left alone.
void KeepProgramStreamPacketsQueued(GstElement* element);
