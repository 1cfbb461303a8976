// Gives MPEG-1 and MPEG-2 frames that came without a time stamp their own,
// before the decoder takes them.
//
// Why: an MPEG program stream stamps only the frame that starts in each of
// its packets, and at low rates (a still or slowly changing picture) several
// frames share a packet: of the counter movie's I and P frames none is
// stamped. The decoder counts an unstamped frame on from the last stamp it
// handed on, which after a seek is none, or one before the frames it left
// out: the I frame that opens a group of pictures came out under the time of
// the frame three before it, and a seek near it showed a frame up to three
// too late.
//
// How: the picture header's temporal reference is the frame's place in
// display order within its group of pictures (it starts again at each group
// header). One stamped frame of a group stamps the whole group: frame r starts
// at the stamp less (its reference less r) frame lengths. That holds while
// every picture is a whole frame shown for one frame length: a stream with a
// field picture or a repeated field (film carried at 29.97 fps) goes on as it
// came from its first such picture. A group with no
// stamp of its own starts where the group before it ended, once one was
// stamped, or ends where the group after it starts (a still picture at a low
// rate fits whole groups into one packet). Frames of a group whose start is
// not known yet wait, for at most the next group; frames whose time cannot be
// known (before the first group header, without a length, or in two groups
// in a row without a stamp) go on as they came.
#pragma once

#include <gst/gst.h>

#include <vector>

class MpegStamps {
 public:
  MpegStamps() = default;
  ~MpegStamps();
  MpegStamps(const MpegStamps&) = delete;
  MpegStamps& operator=(const MpegStamps&) = delete;

  // Takes a frame, in decoding order, and appends to `ready`, in the same
  // order, the frames that may go on to the decoder now (the references
  // pass with them).
  void Enter(GstBuffer* frame, std::vector<GstBuffer*>* ready);
  // Appends the frames still waiting, as they are: the stream ends or
  // something other than a frame comes.
  void Drain(std::vector<GstBuffer*>* ready);
  // A flush: the frames waiting are dropped, and the groups before forgotten.
  void Reset();
  // Whether every picture so far was a whole frame shown for one frame
  // length: then a frame's stamp and length are its whole display interval.
  bool EvenFrames() const { return evenFrames_; }

 private:
  struct Waiting {
    GstBuffer* frame;
    int reference;
  };
  GstBuffer* Stamped(GstBuffer* frame, GstClockTime groupStart, int reference) const;
  void Release(std::vector<GstBuffer*>* ready);

  bool evenFrames_ = true;                     // no field picture or repeated field so far
  bool inGroup_ = false;                      // a group header has come since the last flush
  GstClockTime start_ = GST_CLOCK_TIME_NONE;  // of the group's frame 0, when known
  GstClockTime length_ = GST_CLOCK_TIME_NONE;
  int lastReference_ = -1;  // the group's highest so far
  std::vector<Waiting> waiting_;
  // The group before, ended without a stamp, and how many frames it shows.
  std::vector<Waiting> before_;
  int framesBefore_ = 0;
};

// Whether a stream of these caps is MPEG-1 or MPEG-2 video (elementary).
bool IsMpegVideo(const GstCaps* caps);

// The picture in an MPEG-1 or MPEG-2 frame: its temporal reference (-1 when
// the data holds no picture header), whether a group header comes before it,
// and whether it is a whole frame shown for one frame length (MPEG-2's
// picture coding extension says it is a field, or repeats its first field).
struct MpegPicture {
  int reference = -1;
  bool opensGroup = false;
  bool evenFrame = true;
};
MpegPicture ReadMpegPicture(const guint8* data, gsize size);
