// Our H.264, HEVC and VP9 decoder: which streams it takes, what a seek far into a
// group of pictures gets back from FFmpeg, and that a frame handed on without
// a copy is the same picture as one copied. Frames are checked by the number
// coded into the counter movies' pictures.
#include <gtest/gtest.h>

#include <gst/gst.h>
#include <gst/video/video.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/media/AvDecoder.h"
#include "platform/media/FrameSuccession.h"
#include "platform/media/GstRuntime.h"
#include "platform/media/UnseenFrameSkip.h"

namespace {

std::string MoviePath(const char* name) { return std::string(VELTA_MOVIE_DIR) + "/" + name; }

struct CapsCase {
  const char* caps;
  bool taken;
};

TEST(AvDecoder, TakesTheStreamsWhosePicturesItCanHandOn) {
  StartGstRuntime();
  GstElement* decoder = gst_element_factory_make("veltaavdec", nullptr);
  ASSERT_NE(nullptr, decoder);
  gst_object_ref_sink(decoder);
  GstPad* input = gst_element_get_static_pad(decoder, "sink");
  const CapsCase cases[] = {
      {"video/x-h264, alignment=au, stream-format=avc, chroma-format=4:2:0, bit-depth-luma=(uint)8", true},
      {"video/x-h264, alignment=au, stream-format=byte-stream, chroma-format=4:2:2, bit-depth-luma=(uint)10", true},
      {"video/x-h264, alignment=au, stream-format=avc", true},  // a parser that says no more
      {"video/x-h265, alignment=au, stream-format=hvc1, chroma-format=4:4:4, bit-depth-luma=(uint)12", true},
      {"video/x-h265, alignment=au, stream-format=hev1, chroma-format=4:2:0, bit-depth-luma=(uint)8", true},
      {"video/x-vp9, alignment=super-frame, chroma-format=4:2:0, bit-depth-luma=(uint)8, codec-alpha=false", true},
      {"video/x-vp9, alignment=super-frame, chroma-format=4:4:4, bit-depth-luma=(uint)10", true},
      {"video/x-vp9", true},                                      // a demuxer's, no parser
      {"video/x-vp9, alignment=frame", false},                    // hidden frames come alone
      {"video/x-vp9, alignment=super-frame, codec-alpha=true", false},  // a second picture for the alpha
      {"video/x-h264, alignment=au, stream-format=avc, chroma-format=4:0:0, bit-depth-luma=(uint)8", false},
      {"video/x-h264, alignment=au, stream-format=avc, chroma-format=4:2:0, bit-depth-luma=(uint)14", false},
      {"video/x-h264, alignment=nal, stream-format=byte-stream", false},
      {"video/mpeg, mpegversion=2, systemstream=false", false},
  };
  for (const CapsCase& c : cases) {
    SCOPED_TRACE(c.caps);
    GstCaps* caps = gst_caps_from_string(c.caps);
    EXPECT_EQ(c.taken, gst_pad_query_accept_caps(input, caps) != FALSE);
    gst_caps_unref(caps);
  }
  gst_object_unref(input);
  gst_object_unref(decoder);
}

TEST(AvDecoder, RanksAboveTheFfmpegPluginsDecoders) {
  StartGstRuntime();
  GstElement* pipeline = gst_parse_launch(
      ("filesrc location=" + MoviePath("counter25.mp4") + " ! decodebin ! fakesink name=sink").c_str(), nullptr);
  ASSERT_NE(nullptr, pipeline);
  ASSERT_NE(GST_STATE_CHANGE_FAILURE, gst_element_set_state(pipeline, GST_STATE_PAUSED));
  ASSERT_EQ(GST_STATE_CHANGE_SUCCESS, gst_element_get_state(pipeline, nullptr, nullptr, 10 * GST_SECOND));
  bool ours = false;
  GstIterator* it = gst_bin_iterate_recurse(GST_BIN(pipeline));
  GValue item = G_VALUE_INIT;
  while (gst_iterator_next(it, &item) == GST_ITERATOR_OK) {
    GstElementFactory* factory = gst_element_get_factory(GST_ELEMENT(g_value_get_object(&item)));
    if (factory != nullptr && g_str_equal(GST_OBJECT_NAME(factory), "veltaavdec")) ours = true;
    g_value_reset(&item);
  }
  g_value_unset(&item);
  gst_iterator_free(it);
  EXPECT_TRUE(ours);
  gst_element_set_state(pipeline, GST_STATE_NULL);
  gst_object_unref(pipeline);
}

// The counter movie (160x120, key frames every 48 frames, two B frames
// between the others) decoded by our decoder into a fake renderer; with
// `readsPadding` the renderer says it reads frames with padded rows. Three
// decoding threads on any machine (FFmpeg's own choice on two processors):
// which frames FFmpeg has handed back at a seek depends on how many it keeps
// in flight, and with up to 16 frame threads the frames fed before a seek
// come back after it, and this 4 s movie is decoded to its end behind a seek
// into its last group. The counts below are about what our decoder asks of
// FFmpeg, not how deep its threads run.
class AvDecoderSeek : public testing::Test {
 protected:
  void Open(bool readsPadding) {
    StartGstRuntime();
    pipeline_ = gst_parse_launch(("filesrc location=" + MoviePath("counter25.mp4") +
                                  " ! qtdemux ! h264parse ! veltaavdec max-threads=3 ! fakesink name=sink sync=false")
                                     .c_str(),
                                 nullptr);
    ASSERT_NE(nullptr, pipeline_);
    GstElement* sink = gst_bin_get_by_name(GST_BIN(pipeline_), "sink");
    GstPad* pad = gst_element_get_static_pad(sink, "sink");
    if (readsPadding) {
      gst_pad_add_probe(pad, static_cast<GstPadProbeType>(GST_PAD_PROBE_TYPE_QUERY_DOWNSTREAM | GST_PAD_PROBE_TYPE_PUSH),
                        &AnswerWithVideoMeta, nullptr, nullptr);
    }
    gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, &KeepFrame, this, nullptr);
    gst_object_unref(pad);
    gst_object_unref(sink);
    ASSERT_NE(GST_STATE_CHANGE_FAILURE, gst_element_set_state(pipeline_, GST_STATE_PAUSED));
    ASSERT_EQ(GST_STATE_CHANGE_SUCCESS, gst_element_get_state(pipeline_, nullptr, nullptr, 10 * GST_SECOND));
  }

  void TearDown() override {
    if (pipeline_ != nullptr) {
      gst_element_set_state(pipeline_, GST_STATE_NULL);
      gst_object_unref(pipeline_);
    }
    if (shown_ != nullptr) gst_sample_unref(shown_);
  }

  // An exact seek to the frame, the pipeline paused there again.
  void SeekToFrame(int frame) {
    const auto position = static_cast<gint64>(gst_util_uint64_scale(frame, GST_SECOND, 25));
    ASSERT_TRUE(gst_element_seek_simple(pipeline_, GST_FORMAT_TIME,
                                        static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
                                        position));
    ASSERT_EQ(GST_STATE_CHANGE_SUCCESS, gst_element_get_state(pipeline_, nullptr, nullptr, 10 * GST_SECOND));
  }

  // The frame the renderer prerolled with.
  GstSample* Shown() {
    GST_OBJECT_LOCK(pipeline_);
    GstSample* sample = shown_ != nullptr ? gst_sample_ref(shown_) : nullptr;
    GST_OBJECT_UNLOCK(pipeline_);
    return sample;
  }

  int ShownNumber() {
    GstSample* sample = Shown();
    const int number = NumberIn(sample);
    if (sample != nullptr) gst_sample_unref(sample);
    return number;
  }

  // The number coded into the picture.
  static int NumberIn(GstSample* sample) {
    if (sample == nullptr) return -1;
    GstVideoInfo info;
    GstVideoFrame frame;
    int number = -1;
    if (gst_video_info_from_caps(&info, gst_sample_get_caps(sample)) &&
        gst_video_frame_map(&frame, &info, gst_sample_get_buffer(sample), GST_MAP_READ)) {
      const auto* luma = static_cast<const guint8*>(GST_VIDEO_FRAME_PLANE_DATA(&frame, 0));
      const int stride = GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 0);
      const int row = GST_VIDEO_FRAME_HEIGHT(&frame) / 8;
      number = 0;
      for (int block = 0; block < 16; ++block) {
        const int x = (2 * block + 1) * GST_VIDEO_FRAME_WIDTH(&frame) / 32;
        if (luma[row * stride + x] > 170) number |= 1 << block;
      }
      gst_video_frame_unmap(&frame);
    }
    return number;
  }

  GstElement* pipeline_ = nullptr;
  GstSample* shown_ = nullptr;

 private:
  // The fake renderer answers no allocation query: this answer is a GL
  // renderer's in short, padded rows read.
  static GstPadProbeReturn AnswerWithVideoMeta(GstPad*, GstPadProbeInfo* info, gpointer) {
    GstQuery* query = GST_PAD_PROBE_INFO_QUERY(info);
    if (GST_QUERY_TYPE(query) != GST_QUERY_ALLOCATION) return GST_PAD_PROBE_OK;
    gst_query_add_allocation_meta(query, GST_VIDEO_META_API_TYPE, nullptr);
    return GST_PAD_PROBE_HANDLED;
  }

  static GstPadProbeReturn KeepFrame(GstPad* pad, GstPadProbeInfo* info, gpointer data) {
    auto* self = static_cast<AvDecoderSeek*>(data);
    GstCaps* caps = gst_pad_get_current_caps(pad);
    GstSample* sample = gst_sample_new(GST_PAD_PROBE_INFO_BUFFER(info), caps, nullptr, nullptr);
    if (caps != nullptr) gst_caps_unref(caps);
    GST_OBJECT_LOCK(self->pipeline_);
    if (self->shown_ != nullptr) gst_sample_unref(self->shown_);
    self->shown_ = sample;
    GST_OBJECT_UNLOCK(self->pipeline_);
    return GST_PAD_PROBE_OK;
  }
};

// Frame 40 is 40 frames after the key frame at 0: every frame before the
// seek's segment is decoded (or left out) without FFmpeg handing it back, so
// only the frames around the position come back, and the one shown is 40.
TEST_F(AvDecoderSeek, ASeekFarIntoAGroupOfPicturesGetsBackOnlyTheFramesAroundIt) {
  Open(false);
  const std::uint64_t receivedBefore = AvDecoderPicturesReceived();
  const std::uint64_t skippedBefore = UnseenFramesSkipped();
  SeekToFrame(40);
  EXPECT_EQ(40, ShownNumber());
  EXPECT_GE(UnseenFramesSkipped() - skippedBefore, 30u) << "the frames before the segment were marked";
  EXPECT_LE(AvDecoderPicturesReceived() - receivedBefore, 8u) << "FFmpeg handed back frames before the segment";
}

// A seek further on in the group of pictures goes on from what FFmpeg has
// decoded (the frames from 10 on are not fed again); one back, one into the
// next group, and one that needs a frame FFmpeg has handed back start afresh.
// Every seek shows its own frame.
TEST_F(AvDecoderSeek, ASeekFurtherOnInTheGroupGoesOnFromWhatFfmpegDecoded) {
  Open(false);
  SeekToFrame(10);
  ASSERT_EQ(10, ShownNumber());
  const struct {
    int frame;
    bool goesOn;
  } seeks[] = {{30, true}, {44, true}, {45, false}, {20, false}, {60, false}, {70, true}, {40, false}};
  for (const auto& seek : seeks) {
    SCOPED_TRACE("frame " + std::to_string(seek.frame));
    const std::uint64_t fedBefore = AvDecoderFramesFed();
    const std::uint64_t goneOnBefore = AvDecoderSeeksGoneOn();
    SeekToFrame(seek.frame);
    EXPECT_EQ(seek.frame, ShownNumber());
    EXPECT_EQ(seek.goesOn ? 1u : 0u, AvDecoderSeeksGoneOn() - goneOnBefore);
    const int keyFrame = seek.frame / 48 * 48;
    if (seek.goesOn) {
      EXPECT_LT(AvDecoderFramesFed() - fedBefore, static_cast<std::uint64_t>(seek.frame - keyFrame))
          << "fed again from the key frame";
    } else {
      EXPECT_GE(AvDecoderFramesFed() - fedBefore, static_cast<std::uint64_t>(seek.frame - keyFrame));
    }
  }
}

// Where the renderer reads padded rows, the frame is FFmpeg's own picture,
// read-only and not copied. A picture kept (as a renderer keeps the frame it
// shows) still shows its frame after FFmpeg has decoded many more.
TEST_F(AvDecoderSeek, AFrameHandedOnWithoutACopyIsTheFrameAtTheSeekAndStaysSo) {
  Open(true);
  SeekToFrame(40);
  GstSample* kept = Shown();
  ASSERT_NE(nullptr, kept);
  for (int frame : {40, 7, 47, 48, 20, 60}) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    SeekToFrame(frame);
    GstSample* sample = Shown();
    ASSERT_NE(nullptr, sample);
    EXPECT_EQ(frame, NumberIn(sample));
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    EXPECT_NE(nullptr, gst_buffer_get_video_meta(buffer));
    EXPECT_EQ(3u, gst_buffer_n_memory(buffer)) << "one memory per plane of FFmpeg's picture";
    EXPECT_TRUE(GST_MEMORY_IS_READONLY(gst_buffer_peek_memory(buffer, 0)));
    gst_sample_unref(sample);
  }
  EXPECT_EQ(40, NumberIn(kept));
  gst_sample_unref(kept);
}

TEST_F(AvDecoderSeek, AFrameCopiedForARendererWithoutPaddedRowsIsTheFrameAtTheSeek) {
  Open(false);
  for (int frame : {40, 7, 47}) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    SeekToFrame(frame);
    GstSample* sample = Shown();
    ASSERT_NE(nullptr, sample);
    EXPECT_EQ(frame, NumberIn(sample));
    EXPECT_FALSE(GST_MEMORY_IS_READONLY(gst_buffer_peek_memory(gst_sample_get_buffer(sample), 0)))
        << "a copy of its own";
    gst_sample_unref(sample);
  }
}

// Each frame handed on, and where the decoder said the next one starts as it
// handed it on (GST_CLOCK_TIME_NONE: not said).
struct HandedOn {
  GstClockTime start;
  GstClockTime toldNext;
};

struct Told {
  std::shared_ptr<FrameSuccession> succession = std::make_shared<FrameSuccession>();
  std::mutex lock;
  std::vector<HandedOn> frames;
};

GstPadProbeReturn NoteHandedOn(GstPad*, GstPadProbeInfo* info, gpointer data) {
  auto* told = static_cast<Told*>(data);
  const GstClockTime start = GST_BUFFER_PTS(GST_PAD_PROBE_INFO_BUFFER(info));
  std::lock_guard<std::mutex> hold(told->lock);
  told->frames.push_back(HandedOn{start, told->succession->NextAfter(start)});
  return GST_PAD_PROBE_OK;
}

// Played through, the decoder says for nearly every frame, before the frame
// leaves it, where the next frame starts, and it is never wrong: the B frames
// of these movies enter after the frames shown after them.
class AvDecoderNextFrame : public testing::TestWithParam<const char*> {};

TEST_P(AvDecoderNextFrame, IsToldBeforeTheFrameLeavesAndIsTheFrameThatFollows) {
  StartGstRuntime();
  const std::string parser = std::string(GetParam()).find("hevc") != std::string::npos ? "h265parse" : "h264parse";
  GstElement* pipeline = gst_parse_launch(("filesrc location=" + MoviePath(GetParam()) + " ! qtdemux ! " + parser +
                                           " ! veltaavdec name=decoder ! fakesink sync=false")
                                              .c_str(),
                                          nullptr);
  ASSERT_NE(nullptr, pipeline);
  Told told;
  GstElement* decoder = gst_bin_get_by_name(GST_BIN(pipeline), "decoder");
  ASSERT_TRUE(ReportNextFramesOf(decoder, told.succession));
  GstPad* output = gst_element_get_static_pad(decoder, "src");
  gst_pad_add_probe(output, GST_PAD_PROBE_TYPE_BUFFER, &NoteHandedOn, &told, nullptr);
  gst_object_unref(output);
  gst_object_unref(decoder);
  ASSERT_NE(GST_STATE_CHANGE_FAILURE, gst_element_set_state(pipeline, GST_STATE_PLAYING));
  GstBus* bus = gst_element_get_bus(pipeline);
  GstMessage* end = gst_bus_timed_pop_filtered(bus, 20 * GST_SECOND,
                                               static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
  ASSERT_NE(nullptr, end);
  EXPECT_EQ(GST_MESSAGE_EOS, GST_MESSAGE_TYPE(end));
  gst_message_unref(end);
  gst_object_unref(bus);
  gst_element_set_state(pipeline, GST_STATE_NULL);
  gst_object_unref(pipeline);

  ASSERT_GE(told.frames.size(), 60u);
  std::size_t toldFrames = 0;
  for (std::size_t i = 0; i + 1 < told.frames.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    if (told.frames[i].toldNext == GST_CLOCK_TIME_NONE) continue;
    ++toldFrames;
    EXPECT_EQ(told.frames[i + 1].start, told.frames[i].toldNext);
  }
  EXPECT_EQ(GST_CLOCK_TIME_NONE, told.frames.back().toldNext) << "the last frame has none after it";
  EXPECT_GE(toldFrames + 8, told.frames.size()) << "only the frames at the end may go untold";
}

INSTANTIATE_TEST_SUITE_P(LongGop, AvDecoderNextFrame, testing::Values("counter25.mp4", "counter-hevc.mp4"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param).find("hevc") != std::string::npos ? "Hevc" : "H264";
                         });

}  // namespace
