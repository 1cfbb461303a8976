// Gives the frames of an MPEG-4 Part 2 stream (DivX, Xvid, FFmpeg's mpeg4)
// that a container stamps in decoding order only (AVI) their display times,
// before the decoder takes them.
//
// Why: AVI stamps each chunk with its place in the file, one frame length
// after the last: the frames' decoding times. The demuxer hands them on as
// such, and as the display time of key frames too. With B frames the display
// order differs: the I frame that opens a later group of pictures is shown
// two frames after it is decoded, the decoder counted on from the time given
// to it, and after a seek there every frame came out under a time two frames
// early: a cue showed the frame two after its own.
//
// How: in decoding order a B frame is shown one place earlier than it is
// decoded (the reference frame before it in the file goes out after it), and
// an I, P or S frame as many places later as B frames follow it: decoded
// I P B B P B B, they are shown at places 0 3 1 2 6 4 5. Each reference frame
// waits for the next one, with the B frames between. A stream whose container
// gives display times (a frame that is no key frame carries one, as in MP4 or
// Matroska), or that packs two pictures into one chunk (DivX's packed B
// frames), goes on as it came from then on.
#pragma once

#include <gst/gst.h>

#include <vector>

class Mpeg4Stamps {
 public:
  Mpeg4Stamps() = default;
  ~Mpeg4Stamps();
  Mpeg4Stamps(const Mpeg4Stamps&) = delete;
  Mpeg4Stamps& operator=(const Mpeg4Stamps&) = delete;

  // Takes a frame, in decoding order, and appends to `ready`, in the same
  // order, the frames that may go on to the decoder now.
  void Enter(GstBuffer* frame, std::vector<GstBuffer*>* ready);
  // Appends the frames still waiting, stamped as far as known: the stream
  // ends or something other than a frame comes.
  void Drain(std::vector<GstBuffer*>* ready);
  // A flush: the frames waiting are dropped.
  void Reset();

 private:
  void Release(std::vector<GstBuffer*>* ready);

  struct Waiting {
    GstBuffer* frame;
    char kind;
  };
  bool asItCame_ = false;         // display times given, or pictures packed: nothing to do
  std::vector<Waiting> waiting_;  // a reference frame and the B frames after it
};

// Whether a stream of these caps is MPEG-4 Part 2 video.
bool IsMpeg4Video(const GstCaps* caps);

// The kind of picture in an MPEG-4 Part 2 chunk ('I', 'P', 'B' or 'S'; 0
// without a picture) and how many pictures it holds.
struct Mpeg4Picture {
  char kind = 0;
  int pictures = 0;
};
Mpeg4Picture ReadMpeg4Picture(const guint8* data, gsize size);
