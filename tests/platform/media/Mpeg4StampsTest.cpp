// Display times for MPEG-4 Part 2 frames that come stamped in decoding order
// only, as AVI brings them: frames of 40 ms, chunk k decoded at 40k ms, the
// key frames' display time said to be their decoding time.
#include <gtest/gtest.h>
#include <gst/gst.h>

#include <string>
#include <vector>

#include "platform/media/GstRuntime.h"
#include "platform/media/Mpeg4Stamps.h"

namespace {

constexpr GstClockTime kFrame = 40 * GST_MSECOND;
constexpr GstClockTime kNone = GST_CLOCK_TIME_NONE;

// A chunk holding one picture of `kind` ('I', 'P', 'B', 'S'), or two when
// packed, decoded at `chunk` frame lengths; a key frame's display time is
// its decoding time unless `pts` says otherwise.
GstBuffer* Chunk(char kind, int chunk, GstClockTime pts = kNone, bool packed = false) {
  StartGstRuntime();
  const std::string kinds = "IPBS";
  const auto coding = static_cast<guint8>(kinds.find(kind) << 6);
  std::vector<guint8> bytes = {0, 0, 1, 0xB6, coding, 0x12, 0x34};
  if (packed) bytes.insert(bytes.end(), {0, 0, 1, 0xB6, 0x80, 0x12, 0x34});
  GstBuffer* buffer = gst_buffer_new_memdup(bytes.data(), bytes.size());
  GST_BUFFER_DTS(buffer) = static_cast<GstClockTime>(chunk) * kFrame;
  GST_BUFFER_DURATION(buffer) = kFrame;
  if (kind == 'I') {
    GST_BUFFER_PTS(buffer) = pts == kNone ? GST_BUFFER_DTS(buffer) : pts;
  } else {
    GST_BUFFER_FLAG_SET(buffer, GST_BUFFER_FLAG_DELTA_UNIT);
    GST_BUFFER_PTS(buffer) = pts;
  }
  return buffer;
}

// The display times of the frames that went on, in frame lengths (-1: none).
std::vector<int> PlacesOf(std::vector<GstBuffer*>* frames) {
  std::vector<int> places;
  for (GstBuffer* frame : *frames) {
    places.push_back(GST_BUFFER_PTS_IS_VALID(frame) ? static_cast<int>(GST_BUFFER_PTS(frame) / kFrame) : -1);
    gst_buffer_unref(frame);
  }
  frames->clear();
  return places;
}

std::vector<int> Stamp(Mpeg4Stamps* stamps, const std::string& kinds, int firstChunk = 0) {
  std::vector<GstBuffer*> ready;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    stamps->Enter(Chunk(kinds[i], firstChunk + static_cast<int>(i)), &ready);
  }
  stamps->Drain(&ready);
  return PlacesOf(&ready);
}

TEST(Mpeg4Picture, ReadsTheKindAndCountsThePictures) {
  struct Case {
    char kind;
    bool packed;
    int pictures;
  };
  for (const Case c : {Case{'I', false, 1}, Case{'P', false, 1}, Case{'B', false, 1}, Case{'S', false, 1},
                       Case{'P', true, 2}}) {
    GstBuffer* chunk = Chunk(c.kind, 0, kNone, c.packed);
    GstMapInfo map;
    ASSERT_TRUE(gst_buffer_map(chunk, &map, GST_MAP_READ));
    const Mpeg4Picture picture = ReadMpeg4Picture(map.data, map.size);
    gst_buffer_unmap(chunk, &map);
    gst_buffer_unref(chunk);
    EXPECT_EQ(c.kind, picture.kind);
    EXPECT_EQ(c.pictures, picture.pictures);
  }
}

TEST(Mpeg4Stamps, EachFrameIsShownWhereItsPlaceInDisplayOrderSays) {
  struct Case {
    const char* kinds;
    int firstChunk;
    std::vector<int> places;
  };
  const Case cases[] = {
      {"IPBBPBB", 0, {0, 3, 1, 2, 6, 4, 5}},       // the movie's first group
      {"IBBPBBP", 49, {51, 49, 50, 54, 52, 53, 55}},  // a later, open group: its I frame is the 50th chunk
      {"IPPSP", 10, {10, 11, 12, 13, 14}},          // no B frames: as decoded
      {"BBIBB", 20, {19, 20, 24, 22, 23}},          // B frames before any reference since a flush
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kinds);
    Mpeg4Stamps stamps;
    EXPECT_EQ(c.places, Stamp(&stamps, c.kinds, c.firstChunk));
  }
}

TEST(Mpeg4Stamps, AReferenceFrameWaitsForTheNextOne) {
  Mpeg4Stamps stamps;
  std::vector<GstBuffer*> ready;
  stamps.Enter(Chunk('I', 0), &ready);
  stamps.Enter(Chunk('P', 1), &ready);
  EXPECT_EQ((std::vector<int>{0}), PlacesOf(&ready));
  stamps.Enter(Chunk('B', 2), &ready);
  EXPECT_TRUE(ready.empty());
  stamps.Reset();  // a flush drops what waits
  stamps.Enter(Chunk('I', 10), &ready);
  stamps.Drain(&ready);
  EXPECT_EQ((std::vector<int>{10}), PlacesOf(&ready));
}

// A container that gives display times (MP4, Matroska), or DivX's packed B
// frames: every frame from then on goes on as it came.
TEST(Mpeg4Stamps, DisplayTimesGivenOrPackedPicturesStayAsTheyCame) {
  {
    Mpeg4Stamps stamps;
    std::vector<GstBuffer*> ready;
    stamps.Enter(Chunk('I', 0), &ready);
    stamps.Enter(Chunk('P', 1, 3 * kFrame), &ready);
    stamps.Enter(Chunk('B', 2, 1 * kFrame), &ready);
    stamps.Enter(Chunk('I', 3, 6 * kFrame), &ready);
    stamps.Drain(&ready);
    EXPECT_EQ((std::vector<int>{0, 3, 1, 6}), PlacesOf(&ready));
  }
  {
    Mpeg4Stamps stamps;
    std::vector<GstBuffer*> ready;
    stamps.Enter(Chunk('I', 0), &ready);
    stamps.Enter(Chunk('P', 1, kNone, true), &ready);
    stamps.Enter(Chunk('P', 2), &ready);
    stamps.Drain(&ready);
    EXPECT_EQ((std::vector<int>{0, -1, -1}), PlacesOf(&ready));
  }
}

}  // namespace
