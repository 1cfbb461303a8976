// Positions and durations through IMediaSeeking, in 100-ns units.
#include <atomic>
#include <cctype>
#include <string>

#include "platform/media/FilterGraph.h"
#include "platform/media/MediaProbe.h"
#include "platform/media/SourceFilter.h"
#include "tests/platform/media/testing/MediaTestSupport.h"

namespace media_test {
namespace {

class GraphSeekingTest : public MediaTest {
 protected:
  void Open(const char* movie) {
    graph_ = NewGraph();
    evr_ = AddEvr(graph_.get());
    sound_ = AddFilter(graph_.get(), CLSID_DSoundRender, L"Audio Renderer");
    Ref<IBaseFilter> source;
    ASSERT_LT(0, OpenAndRender(graph_.get(), movie, &source));
    ASSERT_EQ(S_OK, graph_.As(IID_IMediaSeeking, &seeking_));
    ASSERT_EQ(S_OK, graph_.As(IID_IMediaControl, &control_));
  }

  HRESULT SeekTo(LONGLONG position) {
    return seeking_->SetPositions(&position, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning);
  }

  Ref<IFilterGraph2> graph_;
  Ref<IBaseFilter> evr_;
  Ref<IBaseFilter> sound_;
  Ref<IMediaSeeking> seeking_;
  Ref<IMediaControl> control_;
};

TEST_F(GraphSeekingTest, DurationIsTheLongestStream) {
  Open("av25.mp4");
  LONGLONG duration = 0;
  ASSERT_EQ(S_OK, seeking_->GetDuration(&duration));
  // 4 s of video; the AAC stream runs a little longer.
  EXPECT_GE(duration, 40'000'000);
  EXPECT_LT(duration, 41'000'000);
}

TEST_F(GraphSeekingTest, DurationOfSlowMovieCountsItsLastFrameWhole) {
  Open("slow.mp4");
  LONGLONG duration = 0;
  ASSERT_EQ(S_OK, seeking_->GetDuration(&duration));
  EXPECT_EQ(100'000'000, duration);
}

TEST_F(GraphSeekingTest, FileSourceCanSeekEveryWay) {
  Open("av25.mp4");
  DWORD capabilities = 0;
  ASSERT_EQ(S_OK, seeking_->GetCapabilities(&capabilities));
  const DWORD wanted = AM_SEEKING_CanSeekAbsolute | AM_SEEKING_CanSeekForwards | AM_SEEKING_CanSeekBackwards |
                       AM_SEEKING_CanGetCurrentPos | AM_SEEKING_CanGetDuration;
  EXPECT_EQ(wanted, capabilities & wanted);
}

TEST_F(GraphSeekingTest, PositionStartsAtZero) {
  Open("av25.mp4");
  LONGLONG position = -1;
  EXPECT_EQ(S_OK, seeking_->GetCurrentPosition(&position));
  EXPECT_EQ(0, position);
}

TEST_F(GraphSeekingTest, PositionIsWhereTheSeekWent) {
  Open("av25.mp4");
  ASSERT_EQ(S_OK, SeekTo(12'349'999));
  LONGLONG position = -1;
  EXPECT_EQ(S_OK, seeking_->GetCurrentPosition(&position));
  EXPECT_EQ(12'349'999, position);
  LONGLONG current = -1;
  LONGLONG stop = -1;
  EXPECT_EQ(S_OK, seeking_->GetPositions(&current, &stop));
  EXPECT_EQ(12'349'999, current);
  LONGLONG duration = 0;
  ASSERT_EQ(S_OK, seeking_->GetDuration(&duration));
  EXPECT_EQ(duration, stop);  // the stop was left unchanged
}

TEST_F(GraphSeekingTest, RelativeSeekMovesFromTheCurrentPosition) {
  Open("av25.mp4");
  ASSERT_EQ(S_OK, SeekTo(10'000'000));
  LONGLONG step = 5'000'000;
  ASSERT_EQ(S_OK, seeking_->SetPositions(&step, AM_SEEKING_RelativePositioning, nullptr, AM_SEEKING_NoPositioning));
  LONGLONG position = -1;
  EXPECT_EQ(S_OK, seeking_->GetCurrentPosition(&position));
  EXPECT_EQ(15'000'000, position);
}

TEST_F(GraphSeekingTest, SeekWhilePlayingLandsOnTheNewPosition) {
  Open("av25.mp4");
  ASSERT_TRUE(SUCCEEDED(control_->Run()));
  ASSERT_EQ(S_OK, SeekTo(30'000'000));
  OAFilterState state = -1;
  EXPECT_EQ(S_OK, control_->GetState(5000, &state));
  EXPECT_EQ(State_Running, state);
  ASSERT_EQ(S_OK, control_->Pause());
  LONGLONG position = -1;
  EXPECT_EQ(S_OK, seeking_->GetCurrentPosition(&position));
  EXPECT_GE(position, 30'000'000);
}

TEST_F(GraphSeekingTest, SeekWithoutAPositionIsRefused) {
  Open("av25.mp4");
  EXPECT_EQ(E_POINTER, seeking_->SetPositions(nullptr, AM_SEEKING_AbsolutePositioning, nullptr,
                                              AM_SEEKING_NoPositioning));
}

TEST_F(GraphSeekingTest, GraphWithoutSourceHasNoDuration) {
  Ref<IFilterGraph2> empty = NewGraph();
  Ref<IMediaSeeking> seeking;
  ASSERT_EQ(S_OK, empty.As(IID_IMediaSeeking, &seeking));
  LONGLONG duration = -1;
  EXPECT_EQ(E_UNEXPECTED, seeking->GetDuration(&duration));
}

// A seek to where the graph already stands has nothing to do: the run's reset
// and the cue's start both ask for the cue's start point.
TEST_F(GraphSeekingTest, ASeekToThePositionAlreadyCuedIsNotPassedOn) {
  Open("longgop.mp4");
  int seeks = -1;
  auto pipelineSeeks = [&] {
    EXPECT_EQ(S_OK, GetPipelineSeekCount(graph_.get(), &seeks));
    return seeks;
  };
  const int before = pipelineSeeks();
  ASSERT_EQ(S_OK, SeekTo(61'200'000));
  ASSERT_EQ(S_OK, SeekTo(61'200'000));  // still on its way there, or there
  EXPECT_EQ(before + 1, pipelineSeeks());
  ASSERT_EQ(S_OK, SeekTo(61'200'001));  // another position
  EXPECT_EQ(before + 2, pipelineSeeks());

  // Playing moves it on: the same position is sought again.
  ASSERT_TRUE(SUCCEEDED(control_->Run()));
  OAFilterState state = -1;
  ASSERT_EQ(S_OK, control_->GetState(5000, &state));
  ASSERT_EQ(S_OK, control_->Pause());
  ASSERT_EQ(S_OK, SeekTo(61'200'001));
  EXPECT_EQ(before + 3, pipelineSeeks());
  ASSERT_EQ(S_OK, control_->GetState(5000, &state));
  ShownFrame frame;
  ASSERT_EQ(S_OK, GetShownFrame(graph_.get(), &frame));
  EXPECT_EQ(61'200'000, frame.start);
}


// Every renderer's sink holds a frame (or the sound's first buffer): the
// pipeline has prerolled.
bool RenderersPrerolled(GstElement* pipeline) {
  bool all = true;
  int renderers = 0;
  GstIterator* it = gst_bin_iterate_recurse(GST_BIN(pipeline));
  GValue item = G_VALUE_INIT;
  while (gst_iterator_next(it, &item) == GST_ITERATOR_OK) {
    GstElement* element = GST_ELEMENT(g_value_get_object(&item));
    gboolean keeps = FALSE;
    if (GST_OBJECT_FLAG_IS_SET(element, GST_ELEMENT_FLAG_SINK) && !GST_IS_BIN(element) &&
        g_object_class_find_property(G_OBJECT_GET_CLASS(element), "enable-last-sample") != nullptr) {
      g_object_get(element, "enable-last-sample", &keeps, nullptr);
    }
    if (keeps) {  // the streams without a renderer go to sinks that keep nothing
      ++renderers;
      GstSample* sample = nullptr;
      g_object_get(element, "last-sample", &sample, nullptr);
      if (sample == nullptr) all = false;
      if (sample != nullptr) gst_sample_unref(sample);
    }
    g_value_reset(&item);
  }
  g_value_unset(&item);
  gst_iterator_free(it);
  return renderers > 0 && all;
}

// The first seek comes right after the renderers start and the streams are
// linked to them. Sent then, it can catch an element between its caps and
// its first buffer (the demuxer stops with not-negotiated): it is held until
// the pipeline has prerolled, and still shows its own frame.
TEST_F(GraphSeekingTest, TheFirstSeekReachesTheFileOnlyOnceThePipelineHasPrerolled) {
  Open("av25.mp4");
  auto* graph = static_cast<FilterGraph*>(graph_.get());
  struct Seen {
    GstElement* pipeline;
    std::atomic<int> early{0};
    std::atomic<int> prerolled{0};
    std::atomic<bool> any{false};
  } seen{graph->Pipeline()};
  for (Pin* pin : graph->Source()->Pins()) {
    gst_pad_add_probe(
        pin->Pad(), GST_PAD_PROBE_TYPE_EVENT_UPSTREAM,
        [](GstPad*, GstPadProbeInfo* info, gpointer data) {
          auto* seen = static_cast<Seen*>(data);
          // The first: the seek reaches the file by every stream, and the
          // first to arrive flushes the renderers before the others pass.
          if (GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_SEEK && !seen->any.exchange(true)) {
            ++(RenderersPrerolled(seen->pipeline) ? seen->prerolled : seen->early);
          }
          return GST_PAD_PROBE_OK;
        },
        &seen, nullptr);
  }
  ASSERT_EQ(S_OK, SeekTo(20'000'000));  // starts the graph
  LONGLONG position = -1;
  EXPECT_EQ(S_OK, seeking_->GetCurrentPosition(&position));
  EXPECT_EQ(20'000'000, position) << "where it is going, while the seek waits";
  OAFilterState state = -1;
  ASSERT_EQ(S_OK, control_->GetState(5000, &state));
  EXPECT_EQ(0, seen.early.load());
  EXPECT_EQ(1, seen.prerolled.load());
  ShownFrame frame;
  ASSERT_EQ(S_OK, GetShownFrame(graph_.get(), &frame));
  EXPECT_EQ(20'000'000, frame.start);
  graph_.Reset();  // the pipeline stops before the probes' data goes
}


// A header's length that cannot be believed (none, 0, 11 days for a movie of
// 4 s) is replaced by the streams' own, read to their end; positions stay
// within it, and seeks show their frames.
struct LengthCase {
  const char* movie;
  LONGLONG length;
};

class MovieLengthTest : public GraphSeekingTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(MovieLengthTest, IsTheStreamsOwnAndHoldsEveryPosition) {
  Open(GetParam().movie);
  LONGLONG duration = 0;
  ASSERT_EQ(S_OK, seeking_->GetDuration(&duration));
  EXPECT_NEAR(static_cast<double>(GetParam().length), static_cast<double>(duration), 500'000.0);

  ASSERT_EQ(S_OK, SeekTo(35'000'000));
  OAFilterState state = -1;
  ASSERT_EQ(S_OK, control_->GetState(5000, &state));
  ShownFrame frame;
  ASSERT_EQ(S_OK, GetShownFrame(graph_.get(), &frame));
  EXPECT_EQ(34'800'000, frame.start);

  // A seek past the end stands at the end: the position is the length, read
  // in the middle of the seek and once it has settled (the pipeline itself
  // settles up to the seek's lead, 120 ms here, before it), and the frame is
  // one of the last (the last picture's, which can end before a longer sound).
  ASSERT_EQ(S_OK, SeekTo(duration + 500'000'000));
  LONGLONG position = -1;
  ASSERT_EQ(S_OK, seeking_->GetCurrentPosition(&position));
  EXPECT_EQ(position, duration);
  EXPECT_EQ(S_OK, control_->GetState(5000, &state));
  ASSERT_EQ(S_OK, seeking_->GetCurrentPosition(&position));
  EXPECT_EQ(position, duration);
  ASSERT_EQ(S_OK, GetShownFrame(graph_.get(), &frame));
  EXPECT_GE(frame.start, duration - 1'000'000);
  EXPECT_LT(frame.start, duration);
}

INSTANTIATE_TEST_SUITE_P(Headers, MovieLengthTest,
                         ::testing::Values(LengthCase{"lying-duration.mp4", 40'000'000},  // mvhd says 0
                                           LengthCase{"counter.ts", 40'000'000},          // says nothing
                                           LengthCase{"lying-long.mkv", 40'000'000},      // says 11 days
                                           LengthCase{"av25.mp4", 40'360'000}),           // believed
                         [](const ::testing::TestParamInfo<LengthCase>& info) {
                           std::string name = info.param.movie;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// A Matroska Duration shorter than the streams (here infinite, read as 0.28 s)
// stops every seek there: no cue past it could be shown, so the movie is not
// opened.
TEST_F(GraphSeekingTest, AHeaderShorterThanTheStreamsIsRefused) {
  graph_ = NewGraph();
  Ref<IBaseFilter> source;
  EXPECT_TRUE(FAILED(graph_->AddSourceFilter(Movie("lying-duration.mkv").c_str(), nullptr, source.Out())));
}

}  // namespace
}  // namespace media_test
