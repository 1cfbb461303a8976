/*
 * Works out missing presentation times from each picture's place in its group. Enter reads a
 * frame's headers, then passes the frame on or keeps it in waiting_; a group that ends with its
 * start still unknown moves to before_. Once start_ is known, Release stamps and empties both
 * lists, before_ first, so frames leave in the order they came. Drain empties them likewise
 * without stamping. The lists own their buffers until these hand them on or Reset unrefs them.
 */
#include "platform/media/MpegStamps.h"

#include <algorithm>

namespace {

constexpr guint8 kPictureStart = 0x00;
constexpr guint8 kLastSliceStart = 0xAF;
constexpr guint8 kExtensionStart = 0xB5;
constexpr guint8 kGroupStart = 0xB8;
constexpr guint8 kPictureCodingExtension = 0x8;
constexpr guint8 kFramePicture = 0x3;

// The picture coding extension after the start code: the extension's kind
// (4 bits), four f_codes (16), intra_dc_precision (2), picture_structure (2),
// then six flags and repeat_first_field.
bool EvenFrame(const guint8* extension) {
  // Counting from the extension's first bit, picture_structure is bits 22 and 23, the low two of
  // byte 2, and repeat_first_field is bit 30, hence mask 0x2 in byte 3.
  const int structure = extension[2] & 0x3;
  const bool repeatsField = (extension[3] & 0x2) != 0;
  return structure == kFramePicture && !repeatsField;
}

}  // namespace

// Headers come before the picture's slices: the scan ends at the first
// slice. The temporal reference is the first 10 bits after the picture's
// start code.
MpegPicture ReadMpegPicture(const guint8* data, gsize size) {
  MpegPicture picture;
  bool groupFirst = false;
  // The margin of 7 covers EvenFrame, which reads up to data[i + 7]; a start code nearer the end
  // goes unseen.
  for (gsize i = 0; i + 7 < size; ++i) {
    if (data[i] != 0 || data[i + 1] != 0 || data[i + 2] != 1) continue;
    const guint8 code = data[i + 3];
    if (code == kGroupStart && picture.reference < 0) groupFirst = true;
    if (code == kPictureStart) {
      // Bytes 0x01 0x80 give 4 | 2 = 6.
      picture.reference = (data[i + 4] << 2) | (data[i + 5] >> 6);
      picture.opensGroup = groupFirst;
    } else if (code == kExtensionStart && picture.reference >= 0 && (data[i + 4] >> 4) == kPictureCodingExtension) {
      picture.evenFrame = EvenFrame(data + i + 4);
    } else if (code > kPictureStart && code <= kLastSliceStart) {
      break;
    }
  }
  return picture;
}

bool IsMpegVideo(const GstCaps* caps) {
  if (caps == nullptr || gst_caps_get_size(caps) == 0) return false;
  const GstStructure* stream = gst_caps_get_structure(caps, 0);
  gint version = 0;
  gboolean system = FALSE;
  if (!gst_structure_has_name(stream, "video/mpeg") || !gst_structure_get_int(stream, "mpegversion", &version)) {
    return false;
  }
  if (gst_structure_get_boolean(stream, "systemstream", &system) && system) return false;
  return version == 1 || version == 2;
}

MpegStamps::~MpegStamps() { Reset(); }

void MpegStamps::Enter(GstBuffer* frame, std::vector<GstBuffer*>* ready) {
  MpegPicture picture;
  GstMapInfo map;
  if (gst_buffer_map(frame, &map, GST_MAP_READ)) {
    picture = ReadMpegPicture(map.data, map.size);
    gst_buffer_unmap(frame, &map);
  }
  // Reset leaves this flag alone, so one uneven picture ends stamping for the object's lifetime.
  if (!picture.evenFrame) evenFrames_ = false;
  if (!evenFrames_ || picture.reference < 0 || !GST_BUFFER_DURATION_IS_VALID(frame) ||
      GST_BUFFER_DURATION(frame) == 0) {
    // The waiting frames came earlier, so they must go out before this one.
    Drain(ready);
    ready->push_back(frame);
    return;
  }
  length_ = GST_BUFFER_DURATION(frame);
  if (picture.opensGroup) {
    // A group without a stamp of its own follows on from the last one; the
    // last one, without a start, waits for this one's.
    const GstClockTime next = start_ != GST_CLOCK_TIME_NONE && lastReference_ >= 0
                                  ? start_ + static_cast<GstClockTime>(lastReference_ + 1) * length_
                                  : GST_CLOCK_TIME_NONE;
    // Just one ended group is held back: an older one in before_ leaves unstamped. After the swap
    // waiting_ holds those handed-on pointers, so it is cleared without an unref.
    if (start_ == GST_CLOCK_TIME_NONE && !waiting_.empty()) {
      for (const Waiting& waiting : before_) ready->push_back(waiting.frame);
      before_.swap(waiting_);
      waiting_.clear();
      framesBefore_ = lastReference_ + 1;
    } else {
      Drain(ready);
    }
    inGroup_ = true;
    start_ = next;
    lastReference_ = -1;
  }
  if (!inGroup_) {
    ready->push_back(frame);
    return;
  }
  const GstClockTime before = static_cast<GstClockTime>(picture.reference) * length_;
  // Reference 3 stamped 1.12 s at 40 ms a frame puts the group's start at 1 s. A stamp smaller
  // than the offset would wrap the unsigned time, so it is not used.
  if (GST_BUFFER_PTS_IS_VALID(frame) && GST_BUFFER_PTS(frame) >= before) start_ = GST_BUFFER_PTS(frame) - before;
  lastReference_ = std::max(lastReference_, picture.reference);
  waiting_.push_back(Waiting{frame, picture.reference});
  if (start_ != GST_CLOCK_TIME_NONE) Release(ready);
}

GstBuffer* MpegStamps::Stamped(GstBuffer* frame, GstClockTime groupStart, int reference) const {
  if (GST_BUFFER_PTS_IS_VALID(frame) || groupStart == GST_CLOCK_TIME_NONE) return frame;
  // This consumes the reference and may return a copy, so callers must go on with the returned
  // pointer.
  frame = gst_buffer_make_writable(frame);
  GST_BUFFER_PTS(frame) = groupStart + static_cast<GstClockTime>(reference) * length_;
  return frame;
}

void MpegStamps::Release(std::vector<GstBuffer*>* ready) {
  const GstClockTime shownBefore = static_cast<GstClockTime>(framesBefore_) * length_;
  // A start of 1 s after 12 frames of 40 ms gives 520 ms; where the result would fall below zero,
  // the earlier group goes out unstamped.
  const GstClockTime startBefore = start_ >= shownBefore ? start_ - shownBefore : GST_CLOCK_TIME_NONE;
  for (const Waiting& waiting : before_) ready->push_back(Stamped(waiting.frame, startBefore, waiting.reference));
  before_.clear();
  for (const Waiting& waiting : waiting_) ready->push_back(Stamped(waiting.frame, start_, waiting.reference));
  waiting_.clear();
}

void MpegStamps::Drain(std::vector<GstBuffer*>* ready) {
  for (const Waiting& waiting : before_) ready->push_back(waiting.frame);
  before_.clear();
  for (const Waiting& waiting : waiting_) ready->push_back(waiting.frame);
  waiting_.clear();
}

void MpegStamps::Reset() {
  for (const Waiting& waiting : before_) gst_buffer_unref(waiting.frame);
  before_.clear();
  for (const Waiting& waiting : waiting_) gst_buffer_unref(waiting.frame);
  waiting_.clear();
  inGroup_ = false;
  start_ = GST_CLOCK_TIME_NONE;
  lastReference_ = -1;
}
