// Stamping MPEG frames from their place in the group of pictures: frames of
// 40 ms in decoding order, as a program stream brings them, with the stamps
// it leaves out.
#include <gtest/gtest.h>
#include <gst/gst.h>

#include <vector>

#include "platform/media/GstRuntime.h"
#include "platform/media/MpegStamps.h"

namespace {

constexpr GstClockTime kFrame = 40 * GST_MSECOND;
constexpr GstClockTime kNone = GST_CLOCK_TIME_NONE;

// How a picture is coded, as its picture coding extension says.
enum class Coded { Frame, TopField, RepeatedField };

// A frame's data: an optional group header, then the picture header with the
// temporal reference and its coding extension, then a slice.
GstBuffer* Frame(int reference, bool opensGroup, GstClockTime pts, GstClockTime duration = kFrame,
                 Coded coded = Coded::Frame) {
  StartGstRuntime();
  std::vector<guint8> bytes;
  if (opensGroup) bytes.insert(bytes.end(), {0, 0, 1, 0xB8, 0x00, 0x08, 0x00, 0x00});
  bytes.insert(bytes.end(), {0, 0, 1, 0x00, static_cast<guint8>(reference >> 2),
                             static_cast<guint8>(((reference & 3) << 6) | 0x08), 0xFF, 0xF8});
  const guint8 structure = coded == Coded::TopField ? 0x1 : 0x3;
  const guint8 flags = coded == Coded::RepeatedField ? 0x82 : 0x80;  // top field first, repeat first field
  bytes.insert(bytes.end(), {0, 0, 1, 0xB5, 0x8F, 0xFF, static_cast<guint8>(0xF0 | structure), flags, 0x80});
  bytes.insert(bytes.end(), {0, 0, 1, 0x01, 0x12, 0x34});
  GstBuffer* buffer = gst_buffer_new_memdup(bytes.data(), bytes.size());
  GST_BUFFER_PTS(buffer) = pts;
  GST_BUFFER_DURATION(buffer) = duration;
  return buffer;
}

std::vector<GstClockTime> TimesOf(std::vector<GstBuffer*>* frames) {
  std::vector<GstClockTime> times;
  for (GstBuffer* frame : *frames) {
    times.push_back(GST_BUFFER_PTS(frame));
    gst_buffer_unref(frame);
  }
  frames->clear();
  return times;
}

TEST(MpegPicture, ReadsTheTemporalReferenceTheGroupHeaderAndTheCoding) {
  struct Case {
    int reference;
    bool opensGroup;
    Coded coded;
  };
  for (const Case c : {Case{0, true, Coded::Frame}, Case{2, true, Coded::Frame}, Case{5, false, Coded::TopField},
                       Case{1023, false, Coded::RepeatedField}}) {
    GstBuffer* frame = Frame(c.reference, c.opensGroup, kNone, kFrame, c.coded);
    GstMapInfo map;
    ASSERT_TRUE(gst_buffer_map(frame, &map, GST_MAP_READ));
    const MpegPicture picture = ReadMpegPicture(map.data, map.size);
    gst_buffer_unmap(frame, &map);
    gst_buffer_unref(frame);
    EXPECT_EQ(c.reference, picture.reference);
    EXPECT_EQ(c.opensGroup, picture.opensGroup);
    EXPECT_EQ(c.coded == Coded::Frame, picture.evenFrame);
  }
  const guint8 slices[] = {0, 0, 1, 0x01, 0x12, 0x34, 0x56, 0x78};
  EXPECT_EQ(-1, ReadMpegPicture(slices, sizeof slices).reference);
}

// An open group: I (reference 2) first, then the two B frames shown before
// it, then a P frame and its B frames. Only the first B frame is stamped
// (at 1.00 s): the I frame waits for it, and every frame gets its time.
TEST(MpegStamps, OneStampStampsTheWholeGroupAndTheFramesBeforeItWait) {
  MpegStamps stamps;
  std::vector<GstBuffer*> ready;
  const GstClockTime base = GST_SECOND;
  stamps.Enter(Frame(2, true, kNone), &ready);
  EXPECT_TRUE(ready.empty()) << "the I frame waits for a stamp";
  stamps.Enter(Frame(0, false, base), &ready);
  stamps.Enter(Frame(1, false, kNone), &ready);
  stamps.Enter(Frame(5, false, kNone), &ready);
  stamps.Enter(Frame(3, false, kNone), &ready);
  EXPECT_EQ(TimesOf(&ready),
            (std::vector<GstClockTime>{base + 2 * kFrame, base, base + kFrame, base + 5 * kFrame, base + 3 * kFrame}));
}

// A group with no stamp of its own starts where the one before ended; a stamp
// it does have wins over that.
TEST(MpegStamps, AGroupWithoutAStampFollowsOnFromTheOneBefore) {
  MpegStamps stamps;
  std::vector<GstBuffer*> ready;
  stamps.Enter(Frame(0, true, 0), &ready);
  stamps.Enter(Frame(3, false, kNone), &ready);
  stamps.Enter(Frame(1, false, kNone), &ready);
  stamps.Enter(Frame(2, false, kNone), &ready);
  EXPECT_EQ(TimesOf(&ready), (std::vector<GstClockTime>{0, 3 * kFrame, kFrame, 2 * kFrame}));
  stamps.Enter(Frame(2, true, kNone), &ready);  // frames 4 to 6: 6 is the I frame
  stamps.Enter(Frame(0, false, kNone), &ready);
  EXPECT_EQ(TimesOf(&ready), (std::vector<GstClockTime>{6 * kFrame, 4 * kFrame}));
  stamps.Enter(Frame(2, true, 100 * kFrame), &ready);
  EXPECT_EQ(TimesOf(&ready), (std::vector<GstClockTime>{100 * kFrame}));
}

// A group with no stamp at all, the first after a seek, ends where the next
// one starts: its six frames (references 0 to 5) before the stamped I frame
// of the next group, whose reference 2 starts at 100 frame lengths.
TEST(MpegStamps, AGroupWithoutAStampEndsWhereTheNextOneStarts) {
  MpegStamps stamps;
  std::vector<GstBuffer*> ready;
  for (int reference : {2, 0, 1, 5, 3, 4}) stamps.Enter(Frame(reference, reference == 2, kNone), &ready);
  EXPECT_TRUE(ready.empty());
  stamps.Enter(Frame(2, true, kNone), &ready);
  stamps.Enter(Frame(0, false, 98 * kFrame), &ready);
  EXPECT_EQ(TimesOf(&ready), (std::vector<GstClockTime>{94 * kFrame, 92 * kFrame, 93 * kFrame, 97 * kFrame,
                                                        95 * kFrame, 96 * kFrame, 100 * kFrame, 98 * kFrame}));
}

// From the first field picture or repeated field on, a frame's place in its
// group no longer gives its time: frames go on as they came.
TEST(MpegStamps, AStreamWithFieldsOrRepeatedFieldsGoesOnAsItCame) {
  for (Coded coded : {Coded::TopField, Coded::RepeatedField}) {
    MpegStamps stamps;
    std::vector<GstBuffer*> ready;
    stamps.Enter(Frame(2, true, 10 * kFrame), &ready);
    stamps.Enter(Frame(0, false, kNone), &ready);
    EXPECT_EQ(TimesOf(&ready), (std::vector<GstClockTime>{10 * kFrame, 8 * kFrame}));
    stamps.Enter(Frame(5, false, kNone, kFrame, coded), &ready);
    stamps.Enter(Frame(3, false, kNone), &ready);
    stamps.Enter(Frame(2, true, kNone), &ready);
    EXPECT_EQ(TimesOf(&ready), (std::vector<GstClockTime>{kNone, kNone, kNone}));
  }
}

// Frames whose time cannot be known go on as they came: before the first
// group header (a seek that starts inside a group), two groups in a row with
// no stamp and none before them, what waits when the stream ends, and frames
// without a length. After a flush nothing before it is known.
TEST(MpegStamps, FramesWhoseTimeCannotBeKnownGoOnAsTheyCame) {
  MpegStamps stamps;
  std::vector<GstBuffer*> ready;
  stamps.Enter(Frame(7, false, kNone), &ready);
  EXPECT_EQ(TimesOf(&ready), (std::vector<GstClockTime>{kNone}));
  stamps.Enter(Frame(2, true, kNone), &ready);
  stamps.Enter(Frame(0, false, kNone), &ready);
  EXPECT_TRUE(ready.empty());
  stamps.Enter(Frame(2, true, kNone), &ready);  // the next group: the last one waits for it
  EXPECT_TRUE(ready.empty());
  stamps.Enter(Frame(2, true, kNone), &ready);  // two in a row without a stamp
  EXPECT_EQ(TimesOf(&ready), (std::vector<GstClockTime>{kNone, kNone}));
  stamps.Drain(&ready);
  EXPECT_EQ(TimesOf(&ready), (std::vector<GstClockTime>{kNone, kNone}));
  stamps.Enter(Frame(2, true, 40 * kFrame), &ready);
  stamps.Enter(Frame(0, false, kNone, kNone), &ready);  // no length
  EXPECT_EQ(TimesOf(&ready), (std::vector<GstClockTime>{40 * kFrame, kNone}));
  stamps.Enter(Frame(0, true, kNone), &ready);  // follows on from 38 frame lengths
  EXPECT_EQ(TimesOf(&ready), (std::vector<GstClockTime>{41 * kFrame}));
  stamps.Reset();
  stamps.Enter(Frame(3, false, kNone), &ready);
  EXPECT_EQ(TimesOf(&ready), (std::vector<GstClockTime>{kNone})) << "after a flush, outside any group";
  stamps.Enter(Frame(2, true, kNone), &ready);
  EXPECT_TRUE(ready.empty()) << "after a flush, the group before is forgotten";
  stamps.Drain(&ready);
  EXPECT_EQ(TimesOf(&ready), (std::vector<GstClockTime>{kNone}));
}

}  // namespace
