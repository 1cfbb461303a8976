// H.264, HEVC and VP9 decoded with FFmpeg's libavcodec by an element of our
// own, for exact seeks in long-GOP movies.
//
// Why: such a seek decodes from the key frame before the position, often
// seconds of frames, to show one or two. GStreamer 1.22's FFmpeg plugin
// copies every picture FFmpeg hands back into a buffer of its own (3 MB at
// 1080p) before the frames that end before the seek's segment are thrown
// away, and it copies on the thread that feeds FFmpeg: on a 1080p H.264
// movie with a key frame every 10 s that is about a fifth of a seek. This
// decoder marks the frames that end before the segment as wanted for their
// references only: FFmpeg decodes them and hands back nothing, and leaves
// out those that nothing refers to (UnseenFrameSkip.h). The frames it hands
// on are FFmpeg's own pictures, not copied (AvFrameBuffer.h), where the
// renderer reads frames with padded rows; else copied once. A seek further
// on in the group of pictures FFmpeg is in goes on from there (FedFrames.h).
// The copy weighs the more the more processors FFmpeg's threads decode on:
// on fifteen, VP9 720p seeks took 1.4 times mpv's through the plugin, 0.98
// through this decoder. VP9 comes in superframes (a hidden picture travels
// with a shown one), one picture per buffer; a stream with an alpha picture
// beside each frame goes to GStreamer's alpha decoder as before.
//
// It decodes what the FFmpeg plugin's decoders decode (same library, same
// thread count, DecoderThreads.h), and takes the chroma formats and depths
// whose pictures it can hand on (4:2:0, 4:2:2 and 4:4:4 at 8, 10 and 12 bits);
// any other stream goes to the plugin's decoder, which ranks below it.
#pragma once

#include <gst/gst.h>

#include <cstdint>
#include <memory>

class FrameSuccession;

// Registers the element ("veltaavdec") in this process, ranked above the
// FFmpeg plugin's H.264, HEVC and VP9 decoders. Once; true when it is registered.
bool RegisterAvDecoder();

// When `element` is this decoder: from then on it notes in `succession`
// where the frame after each frame it hands on starts, as soon as no frame
// still to come can start before it (the frame aligner then shows a seek's
// frame without waiting for the next one to be decoded). True when it will.
bool ReportNextFramesOf(GstElement* element, std::shared_ptr<FrameSuccession> succession);

// For tests, over all these decoders of this process: how many pictures
// FFmpeg has handed back (the frames before a segment are not among them),
// how many frames it was fed, and how many seeks it went on from where it
// was (FedFrames.h).
std::uint64_t AvDecoderPicturesReceived();
std::uint64_t AvDecoderFramesFed();
std::uint64_t AvDecoderSeeksGoneOn();
