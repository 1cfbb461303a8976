// After a seek to t the renderer shows the frame whose display interval
// contains t, also far from the last key frame.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <random>
#include <string>

#include <gst/gst.h>

#include "platform/media/FilterGraph.h"
#include "platform/media/GstPtr.h"
#include "platform/media/MediaProbe.h"
#include "tests/platform/media/testing/MediaTestSupport.h"

namespace media_test {
namespace {

class FrameAccuracyTest : public MediaTest {
 protected:
  void Open(const char* movie) {
    graph_ = NewGraph();
    evr_ = AddEvr(graph_.get());
    sound_ = AddFilter(graph_.get(), CLSID_DSoundRender, L"Audio Renderer");
    Ref<IBaseFilter> source;
    ASSERT_LT(0, OpenAndRender(graph_.get(), movie, &source));
    ASSERT_EQ(S_OK, graph_.As(IID_IMediaSeeking, &seeking_));
    ASSERT_EQ(S_OK, graph_.As(IID_IMediaControl, &control_));
    ASSERT_TRUE(SUCCEEDED(control_->Pause()));
    // Seeks go to a graph that has shown its first frame, as the players'
    // do (they wait for a pending change before they seek).
    OAFilterState state = -1;
    ASSERT_EQ(S_OK, control_->GetState(20000, &state));
  }

  // The frame shown after seeking to the position.
  ShownFrame ShowAt(LONGLONG position) {
    ShownFrame frame{-1, -1};
    EXPECT_EQ(S_OK, seeking_->SetPositions(&position, AM_SEEKING_AbsolutePositioning, nullptr,
                                           AM_SEEKING_NoPositioning));
    OAFilterState state = -1;
    EXPECT_EQ(S_OK, control_->GetState(20000, &state));
    EXPECT_EQ(S_OK, GetShownFrame(graph_.get(), &frame));
    return frame;
  }

  // Positions spread over [0, end), the same in every run.
  static std::vector<LONGLONG> Positions(int count, LONGLONG end) {
    std::mt19937_64 random(20240611);
    std::uniform_int_distribution<LONGLONG> spread(0, end - 1);
    std::vector<LONGLONG> positions;
    for (int i = 0; i < count; ++i) positions.push_back(spread(random));
    return positions;
  }

  Ref<IFilterGraph2> graph_;
  Ref<IBaseFilter> evr_;
  Ref<IBaseFilter> sound_;
  Ref<IMediaSeeking> seeking_;
  Ref<IMediaControl> control_;
};

// Frame k of a stream with frames of the given length ends at (k + 1) x length.
LONGLONG EndOfFrameAt(LONGLONG position, double frameLength) {
  const auto index = static_cast<LONGLONG>(position / frameLength);
  return static_cast<LONGLONG>((index + 1) * frameLength);
}

// A count that a pad probe adds to lives as long as the probe: a streaming
// thread may still run the probe while the pipeline stops, after the test's
// own variables are gone (a decoder with slice threads decodes the frame
// after the one shown as the stop releases it).
void ProbeCountGone(gpointer count) { delete static_cast<std::atomic<int>*>(count); }

TEST_F(FrameAccuracyTest, SeeksInAMovieWithOneKeyFrameShowTheFrameAtThePosition) {
  Open("longgop.mp4");
  for (LONGLONG position : Positions(24, 100'000'000)) {
    SCOPED_TRACE(position);
    const ShownFrame frame = ShowAt(position);
    EXPECT_LE(frame.start, position);
    EXPECT_LT(position, frame.start + frame.duration);
    EXPECT_EQ(EndOfFrameAt(position, 400'000), frame.start + frame.duration);
  }
}

TEST_F(FrameAccuracyTest, SeeksBackwardsAndForwardsFromFrameToFrame) {
  Open("longgop.mp4");
  // Neighbouring frames in both directions, and the last frame.
  for (LONGLONG position : {60'000'000LL, 59'600'000LL, 60'400'000LL, 400'000LL, 0LL, 99'600'000LL}) {
    SCOPED_TRACE(position);
    const ShownFrame frame = ShowAt(position);
    EXPECT_EQ(position, frame.start);
    EXPECT_EQ(400'000, frame.duration);
  }
}

TEST_F(FrameAccuracyTest, ASeekBetweenFrameStartsReportsTheWholeFrameShown) {
  // The decoder cuts the first frame after a seek at the position; what is
  // reported is the frame itself: 3.5 s lies in the frame of 3.48..3.52 s.
  // A position within a microsecond before a frame's start counts as that
  // frame's start: 3.9999999 s shows the frame of 4 s, or the last frame
  // (3.96 s) of a movie whose pictures end at 4 s.
  const struct {
    const char* movie;
    LONGLONG lastFrame;
  } movies[] = {{"longgop.mp4", 99'600'000}, {"av25.avi", 39'600'000}};
  for (const auto& movie : movies) {
    Open(movie.movie);
    for (LONGLONG position : {35'000'000LL, 20'000'001LL, 39'999'999LL, 1'234'567LL}) {
      SCOPED_TRACE(std::string(movie.movie) + " at " + std::to_string(position));
      const ShownFrame frame = ShowAt(position);
      const LONGLONG start = std::min((position + 10) / 400'000 * 400'000, movie.lastFrame);
      EXPECT_EQ(start, frame.start) << "the frame's own start, on the frame grid";
      EXPECT_EQ(400'000, frame.duration);
    }
  }
}

TEST_F(FrameAccuracyTest, SeeksInAMovieWithTwoSecondFramesShowTheFrameAtThePosition) {
  Open("slow.mp4");
  for (LONGLONG position : Positions(6, 100'000'000)) {
    SCOPED_TRACE(position);
    const ShownFrame frame = ShowAt(position);
    EXPECT_LE(frame.start, position);
    EXPECT_EQ(EndOfFrameAt(position, 20'000'000), frame.start + frame.duration);
  }
}

TEST_F(FrameAccuracyTest, SeeksAtNtscRateShowTheFrameAtThePosition) {
  Open("v2997.mp4");
  const double frameLength = 10'000'000.0 * 1001 / 30000;
  for (LONGLONG position : Positions(10, 30'000'000)) {
    SCOPED_TRACE(position);
    const ShownFrame frame = ShowAt(position);
    EXPECT_LE(frame.start, position);
    EXPECT_LT(position, frame.start + frame.duration);
    EXPECT_NEAR(static_cast<double>(EndOfFrameAt(position, frameLength)),
                static_cast<double>(frame.start + frame.duration), 1.0);
    EXPECT_NEAR(frameLength, static_cast<double>(frame.duration), 2.0) << "the whole frame";
  }
}

// The element of the graph's pipeline made by the factory.
GstPtr<GstElement> ElementMadeBy(IFilterGraph2* graph, const char* factory) {
  auto* filterGraph = dynamic_cast<FilterGraph*>(static_cast<IGraphBuilder*>(graph));
  GstPtr<GstElement> found;
  if (filterGraph == nullptr) return found;
  GstIterator* it = gst_bin_iterate_recurse(GST_BIN(filterGraph->Pipeline()));
  GValue item = G_VALUE_INIT;
  while (gst_iterator_next(it, &item) == GST_ITERATOR_OK) {
    auto* element = GST_ELEMENT(g_value_get_object(&item));
    GstElementFactory* made = gst_element_get_factory(element);
    if (made != nullptr && std::strcmp(GST_OBJECT_NAME(made), factory) == 0) {
      found.reset(GST_ELEMENT(gst_object_ref(element)));
    }
    g_value_reset(&item);
  }
  g_value_unset(&item);
  gst_iterator_free(it);
  return found;
}

// A movie of key frames only is sought to the position itself, and its
// frame is shown as soon as it is decoded (the next frame's start is read as
// that frame enters the decoder): the decoder hands on the frame shown and no
// other, neither the frames before it nor the one after it.
TEST_F(FrameAccuracyTest, ASeekInAMovieOfKeyFramesOnlyDecodesTheFrameItShowsAndNoOther) {
  Open("counter-prores.mov");
  GstPtr<GstElement> decoder = ElementMadeBy(graph_.get(), "avdec_prores");
  ASSERT_NE(nullptr, decoder);
  GstPtr<GstPad> output(gst_element_get_static_pad(decoder.get(), "src"));
  std::atomic<int>& decoded = *new std::atomic<int>(0);  // the probe's own (ProbeCountGone)
  gst_pad_add_probe(
      output.get(), GST_PAD_PROBE_TYPE_BUFFER,
      [](GstPad*, GstPadProbeInfo*, gpointer count) {
        ++*static_cast<std::atomic<int>*>(count);
        return GST_PAD_PROBE_OK;
      },
      &decoded, &ProbeCountGone);
  // Frame starts, inside frames, a frame's last instant, back and forth.
  for (LONGLONG position : {20'000'000LL, 21'000'000LL, 4'400'000LL, 4'799'000LL, 30'123'456LL, 29'600'000LL}) {
    SCOPED_TRACE(position);
    decoded = 0;
    const ShownFrame frame = ShowAt(position);
    EXPECT_EQ(position / 400'000 * 400'000, frame.start);
    EXPECT_EQ(400'000, frame.duration);
    EXPECT_EQ(1, decoded.load());
  }
}

// An MPEG program stream's demuxer starts a seek about half a second late (its
// clock references run ahead of the pictures' time stamps), after the
// position, and the frame aligner seeks again from earlier. Once that has
// happened, later seeks start early enough by themselves.
TEST_F(FrameAccuracyTest, ADemuxerThatLandedLateIsSoughtFromEarlierFromThenOn) {
  Open("counter.mpg");
  GstPtr<GstElement> decoder = ElementMadeBy(graph_.get(), "avdec_mpeg2video");
  ASSERT_NE(nullptr, decoder);
  GstPtr<GstPad> input(gst_element_get_static_pad(decoder.get(), "sink"));
  std::atomic<int>& flushes = *new std::atomic<int>(0);  // one per seek that reaches the decoder
  gst_pad_add_probe(
      input.get(), GST_PAD_PROBE_TYPE_EVENT_FLUSH,
      [](GstPad*, GstPadProbeInfo* info, gpointer count) {
        if (GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_FLUSH_STOP) {
          ++*static_cast<std::atomic<int>*>(count);
        }
        return GST_PAD_PROBE_OK;
      },
      &flushes, &ProbeCountGone);
  int soughtTwice = 0;
  for (LONGLONG position : Positions(16, 35'000'000)) {
    SCOPED_TRACE(position);
    flushes = 0;
    const ShownFrame frame = ShowAt(position);
    EXPECT_LE(frame.start, position);
    EXPECT_LT(position, frame.start + frame.duration);
    if (flushes.load() > 1) ++soughtTwice;
  }
  EXPECT_LE(soughtTwice, 3) << "of 16 seeks";
}

TEST_F(FrameAccuracyTest, SeekWhileStoppedShowsTheFrameAfterStopWhenReady) {
  Open("av25.avi");
  ASSERT_EQ(S_OK, control_->Stop());
  LONGLONG position = 21'000'000;  // inside frame 52
  ASSERT_EQ(S_OK, seeking_->SetPositions(&position, AM_SEEKING_AbsolutePositioning, nullptr,
                                         AM_SEEKING_NoPositioning));
  ASSERT_TRUE(SUCCEEDED(control_->StopWhenReady()));
  OAFilterState state = -1;
  EXPECT_EQ(S_OK, control_->GetState(5000, &state));
  EXPECT_EQ(State_Stopped, state);
  ShownFrame frame;
  ASSERT_EQ(S_OK, GetShownFrame(graph_.get(), &frame));
  EXPECT_EQ(21'200'000, frame.start + frame.duration);
}

}  // namespace
}  // namespace media_test
