#include "platform/media/Mpeg4Stamps.h"

#include <algorithm>

namespace {

constexpr guint8 kPictureStart = 0xB6;  // vop_start_code
constexpr char kKinds[] = {'I', 'P', 'B', 'S'};

bool HasDecodingTime(GstBuffer* frame) {
  return GST_BUFFER_DTS_IS_VALID(frame) && GST_BUFFER_DURATION_IS_VALID(frame) && GST_BUFFER_DURATION(frame) > 0;
}

}  // namespace

// The picture's kind is the first two bits after its start code
// (vop_coding_type). Two pictures are enough to know it is packed.
Mpeg4Picture ReadMpeg4Picture(const guint8* data, gsize size) {
  Mpeg4Picture picture;
  for (gsize i = 0; i + 4 < size && picture.pictures < 2; ++i) {
    if (data[i] != 0 || data[i + 1] != 0 || data[i + 2] != 1 || data[i + 3] != kPictureStart) continue;
    if (picture.pictures == 0) picture.kind = kKinds[data[i + 4] >> 6];
    ++picture.pictures;
    i += 3;
  }
  return picture;
}

bool IsMpeg4Video(const GstCaps* caps) {
  if (caps == nullptr || gst_caps_get_size(caps) == 0) return false;
  const GstStructure* stream = gst_caps_get_structure(caps, 0);
  gint version = 0;
  gboolean system = FALSE;
  if (gst_structure_has_name(stream, "video/x-xvid")) return true;
  if (gst_structure_has_name(stream, "video/x-divx")) {
    return gst_structure_get_int(stream, "divxversion", &version) && version >= 4;
  }
  if (!gst_structure_has_name(stream, "video/mpeg") || !gst_structure_get_int(stream, "mpegversion", &version)) {
    return false;
  }
  if (gst_structure_get_boolean(stream, "systemstream", &system) && system) return false;
  return version == 4;
}

Mpeg4Stamps::~Mpeg4Stamps() { Reset(); }

void Mpeg4Stamps::Enter(GstBuffer* frame, std::vector<GstBuffer*>* ready) {
  if (asItCame_) {
    ready->push_back(frame);
    return;
  }
  Mpeg4Picture picture;
  GstMapInfo map;
  if (gst_buffer_map(frame, &map, GST_MAP_READ)) {
    picture = ReadMpeg4Picture(map.data, map.size);
    gst_buffer_unmap(frame, &map);
  }
  const bool keyFrame = !GST_BUFFER_FLAG_IS_SET(frame, GST_BUFFER_FLAG_DELTA_UNIT);
  const bool displayTimeGiven =
      GST_BUFFER_PTS_IS_VALID(frame) && (!keyFrame || GST_BUFFER_PTS(frame) != GST_BUFFER_DTS(frame));
  if (picture.pictures > 1 || displayTimeGiven) {
    asItCame_ = true;
    Drain(ready);
    ready->push_back(frame);
    return;
  }
  if (picture.pictures == 0 || !HasDecodingTime(frame)) {
    Drain(ready);
    ready->push_back(frame);
    return;
  }
  if (picture.kind != 'B') {
    Release(ready);
  } else if (waiting_.empty()) {
    // No reference frame before it since the flush: it cannot be decoded,
    // and it is shown a place earlier all the same.
    waiting_.push_back(Waiting{frame, picture.kind});
    Release(ready);
    return;
  }
  waiting_.push_back(Waiting{frame, picture.kind});
}

// The reference frame waiting is shown after the B frames behind it, each of
// them a place before its own.
void Mpeg4Stamps::Release(std::vector<GstBuffer*>* ready) {
  std::size_t bFrames = 0;
  for (const Waiting& waiting : waiting_) {
    if (waiting.kind == 'B') ++bFrames;
  }
  for (const Waiting& waiting : waiting_) {
    GstBuffer* frame = gst_buffer_make_writable(waiting.frame);
    const GstClockTime decoded = GST_BUFFER_DTS(frame);
    const GstClockTime length = GST_BUFFER_DURATION(frame);
    if (waiting.kind == 'B') {
      GST_BUFFER_PTS(frame) = decoded - std::min(decoded, length);
    } else {
      GST_BUFFER_PTS(frame) = decoded + static_cast<GstClockTime>(bFrames) * length;
    }
    ready->push_back(frame);
  }
  waiting_.clear();
}

void Mpeg4Stamps::Drain(std::vector<GstBuffer*>* ready) { Release(ready); }

void Mpeg4Stamps::Reset() {
  for (const Waiting& waiting : waiting_) gst_buffer_unref(waiting.frame);
  waiting_.clear();
}
