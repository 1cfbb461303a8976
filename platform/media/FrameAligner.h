// An element between a decoded stream of the source and its renderer that
// makes every seek show the frame whose display interval holds the position,
// by the frames' own time stamps.
//
// Why: after an accurate seek the decoders drop and cut frames by the
// durations written on them, and those come from a nominal rate (WebM stamps
// whole milliseconds while its frames say 33.37 ms; a variable-rate MP4 says
// 1 ms), so the frame before the position could be dropped and the one after
// shown. Some demuxers also land after the position (an MPEG program stream
// starts at the next group of pictures, up to a second late).
//
// How: the graph seeks the pipeline a little before the position (the lead)
// and tells every aligner the position itself. The segment that the seek
// brings is moved to start at the position again, so that sound and picture
// start there together. A video aligner then holds each frame until the next
// one arrives: the last frame that starts at or before the position is the one
// shown, with the length up to the next frame's start. When the first frame
// comes after the position, the seek landed late, and the aligner has the
// pipeline seek again with a longer lead, from a thread of GStreamer's pool.
// A transport stream's demuxer, which reads seconds before the time it is
// asked for, is asked for a later one once the stream's groups of pictures
// are known to be short (TransportAsk.h).
//
// After a decoder of key frames only (ProRes, DNxHD, Motion JPEG) there is no
// lead: the demuxer starts with the frame that holds the position, the seek's
// segment reaches the decoder widened so that the decoder keeps that frame
// whole, and the frame is shown as soon as it is decoded: the next frame's
// start was read as that frame entered the decoder (FrameSuccession.h).
// After our H.264, HEVC and VP9 decoder the frame is shown as soon as it comes
// too, when the decoder could tell where the next one starts (AvDecoder.h).
#pragma once

#include <gst/gst.h>

enum class AlignedStream { Video, Audio };

// A new element (floating reference) for a stream of that kind.
GstElement* CreateFrameAligner(AlignedStream kind);

// Seeks the pipeline, whose aligners all get the position: flushing,
// accurate, to `position` (stream time, nanoseconds) less `lead`, never before
// `earliest` (the first frame's time). False when the pipeline refused.
bool SeekAligned(GstElement* pipeline, GstClockTime position, GstClockTime lead, GstClockTime earliest);

// Tells a video aligner that its stream's container stamps whole
// milliseconds, rounded (Matroska, WebM).
void StampsInWholeMilliseconds(GstElement* aligner);

// True while a video aligner has no frame for the last seek yet and may
// still seek again from earlier. A decoder that meets the end of the data
// with nothing decodable (a seek into the last group of pictures of an MPEG
// program stream) reports an error then, which the second seek makes moot.
bool AlignedSeekMayRetry(GstElement* pipeline);
