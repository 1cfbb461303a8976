// Lets a decoder leave out the frames that a seek never shows and that no
// other frame is decoded from.
//
// Why: an exact seek decodes from the key frame before the position, often
// seconds of frames, and shows one. The frames before the seek's segment are
// decoded only so that later frames can refer to them; those that nothing
// refers to (H.264's and HEVC's non-reference pictures, MPEG-2's B frames)
// need not be decoded at all. On a 1080p H.264 movie with a key frame every
// 10 s this takes a third off a seek, on HEVC half.
//
// How: a probe on the decoder's input reads each frame's time stamp and
// length against the segment of the last seek. A frame that ends at or
// before the segment's start is one the decoder drops after decoding it; for
// it the decoder is told to discard what nothing refers to. Every other frame
// (no time stamp, no length, inside the segment, no segment yet) is decoded in
// full, so the frame shown and everything after it are untouched. Decided
// frame by frame on the decoder's own streaming thread, just before the
// decoder takes the frame. Only once a second of frames have all come with
// their own time stamps: a frame left out takes its stamp with it, and the
// decoder counts unstamped frames on from the last stamp it met. MPEG-1 and
// MPEG-2 frames are stamped first where they came without (MpegStamps.h),
// and, as their groups of pictures stand alone, a whole group before the
// segment is not decoded at all when the next key frame comes before the
// segment too (UnseenFrameSkip.cpp). A seek sought from further back than
// its frames (NoteSeekShowsFrom) leaves out the frames in between as well.
#pragma once

#include <gst/gst.h>

#include <cstdint>
#include <functional>
#include <memory>

class FrameSuccession;
class GroupLengths;

// Adds the probe when `element` is a decoder that can discard such frames
// (FFmpeg's decoders); other elements are left alone.
void SkipUnseenFramesOf(GstElement* element);

// When `element` has the probe: from then on, as each MPEG-1 or MPEG-2 frame
// enters the decoder, the probe notes in `succession` which
// frame is shown right after which (the frame aligner then shows a seek's
// frame without waiting for the next one to be decoded) and calls `entered`,
// on the thread that feeds the decoder. Noted only while every picture is a
// whole frame shown for one frame length: then the frame after the one at t
// is the one stamped t plus that length, once it has entered. Other streams
// leave `succession` empty. True when the probe is there.
bool ReportMpegSuccessionOf(GstElement* element, std::shared_ptr<FrameSuccession> succession,
                            std::function<void()> entered);

// When `element` has the probe: from then on the probe notes in `groups`
// each MPEG-1 or MPEG-2 key frame that enters the decoder, on the thread that
// feeds it (how long the groups of pictures last). True when the probe is
// there.
bool ReportMpegGroupsOf(GstElement* element, std::shared_ptr<GroupLengths> groups);

// Whether a frame that starts at `start` and lasts `duration` ends at or
// before the start of a forward time segment: one the decoder would drop
// after decoding it. A frame with no time stamp or length, or a segment that
// is no forward time segment, gives false: such frames are decoded in full.
bool EndsBeforeSegment(GstClockTime start, GstClockTime duration, const GstSegment& segment);

// The seek whose events carry `seqnum` shows no frame that ends at or before
// `streamTime`, though its segment may start earlier: a demuxer that lands
// late is sought from further back than the seek shows, and the frames in
// between are left out as those before the segment are (FFmpeg plugin's
// decoders; our own decoder goes by the segment). `position` is the seek's
// own position, at or after `streamTime`: where every frame is known to last
// exactly its length (MPEG-1 and MPEG-2 without field pictures or repeated
// fields, MpegStamps.h), no frame that ends at or before it is shown either.
void NoteSeekShowsFrom(guint32 seqnum, GstClockTime streamTime, GstClockTime position);

// Counts a frame that a decoder was told to leave out or not to hand on.
void NoteUnseenFrameSkipped();

// How many frames all decoders of this process have been told to discard
// since it started (for tests: the skipping is in effect).
std::uint64_t UnseenFramesSkipped();

// How many frames were not given to a decoder at all: MPEG-1 and MPEG-2
// groups of pictures that end before a seek's segment.
std::uint64_t UnseenFramesLeftOut();

// How many times an MPEG-1 or MPEG-2 frame's successor was noted as it
// entered the decoder (ReportMpegSuccessionOf), for tests.
std::uint64_t MpegSuccessorsNoted();
