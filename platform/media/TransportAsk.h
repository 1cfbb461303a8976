// Where to ask GStreamer's transport stream demuxer to seek, so that it
// starts reading shortly before the group of pictures a seek needs rather
// than seconds before it.
//
// Why: asked for a time, tsdemux (GStreamer 1.22) starts reading at the clock
// reference 2.5 s before it, whatever the pictures there. An MPEG-2 seek
// waits while those seconds are demuxed and parsed, and then leaves most of
// them out of decoding: at 576i about a quarter of a seek (0.6 ms of 2.4).
//
// How: in a transport stream a picture's bytes arrive at most a second before
// the picture is decoded (the buffer model of MPEG-2 systems), and a key
// frame is decoded at most a few frames before it is shown. The key frame a
// seek needs starts at most a group of pictures before the time the seek
// shows from; the longest group seen so far (GroupLengths.h) stands for that.
// So reading from a second and a quarter before that key frame's time is
// enough, and the demuxer is asked for the time that puts its 2.5 s there.
// Worked example, 25 fps, groups of 12 frames (0.48 s), shown from 9.494 s
// on the demuxer's timeline:
// asked for 10.264 s, tsdemux reads from the clock reference at 7.764 s,
// where the pictures from about 8.5 s lie, and the group needed starts at
// 9.38 s; asked for 9.494 s, it read from pictures at 7.78 s. The ask is
// inaccurate: an accurate one would have the segment start at the later time
// and the decoder cut every frame before it. The segment starts with the
// first frame read, and the frame aligner moves it to the position.
//
// Where the guess fails (a group longer than any seen, a bit rate that
// misleads the demuxer's estimate of where a time lies), the seek lands after
// the key frame it needs: its first frame comes after the position, the frame
// aligner seeks again as it does for any seek that landed late, and that
// graph asks as before from then on.
#pragma once

#include <gst/gst.h>

#include <cstdint>

// Whether `pipeline` reads its movie with GStreamer's transport stream
// demuxer.
bool ReadsWithTransportDemuxer(GstElement* pipeline);

// The time to ask that demuxer for when the seek shows from `from` (stream
// time) and no group of pictures has lasted longer than `longestGroup`;
// GST_CLOCK_TIME_NONE when that would be no later than `from` (groups that
// long, or not known yet), and the seek is made as before.
GstClockTime LaterTransportAsk(GstClockTime from, GstClockTime longestGroup);

// Counts a seek asked later so, and one of those that landed late.
void NoteLaterTransportAsk();
void NoteLaterTransportAskLate();

// How many seeks of this process were asked later so, and how many of them
// landed late (for tests).
std::uint64_t LaterTransportAsks();
std::uint64_t LaterTransportAsksLate();
