// States of a graph through IMediaControl, and the frame it shows.
#include <chrono>
#include <string>

#include "platform/media/MediaProbe.h"
#include "tests/platform/media/testing/MediaTestSupport.h"
#include "tests/platform/media/testing/StreamArrival.h"

namespace media_test {
namespace {

class GraphControlTest : public MediaTest {
 protected:
  void SetUp() override {
    MediaTest::SetUp();
    graph_ = NewGraph();
    evr_ = AddEvr(graph_.get());
    sound_ = AddFilter(graph_.get(), CLSID_DSoundRender, L"Audio Renderer");
    ASSERT_EQ(2, OpenAndRender(graph_.get(), "av25.mp4", &source_));
    ASSERT_EQ(S_OK, graph_.As(IID_IMediaControl, &control_));
    ASSERT_EQ(S_OK, graph_.As(IID_IMediaSeeking, &seeking_));
  }

  OAFilterState SettledState() {
    OAFilterState state = -1;
    EXPECT_EQ(S_OK, control_->GetState(5000, &state));
    return state;
  }

  Ref<IFilterGraph2> graph_;
  Ref<IBaseFilter> evr_;
  Ref<IBaseFilter> sound_;
  Ref<IBaseFilter> source_;
  Ref<IMediaControl> control_;
  Ref<IMediaSeeking> seeking_;
};

TEST_F(GraphControlTest, BuiltGraphIsStoppedAndShowsNothingYet) {
  OAFilterState state = -1;
  EXPECT_EQ(S_OK, control_->GetState(0, &state));
  EXPECT_EQ(State_Stopped, state);
  ShownFrame frame;
  EXPECT_EQ(E_FAIL, GetShownFrame(graph_.get(), &frame));
}

TEST_F(GraphControlTest, PauseShowsTheFirstFrame) {
  EXPECT_TRUE(SUCCEEDED(control_->Pause()));
  EXPECT_EQ(State_Paused, SettledState());
  ShownFrame frame;
  ASSERT_EQ(S_OK, GetShownFrame(graph_.get(), &frame));
  EXPECT_EQ(0, frame.start);
  EXPECT_EQ(400000, frame.duration);
}

TEST_F(GraphControlTest, StopWhenReadyShowsTheFrameAndReportsStopped) {
  LONGLONG position = 10'000'000;  // 1 s: frame 25
  ASSERT_EQ(S_OK, seeking_->SetPositions(&position, AM_SEEKING_AbsolutePositioning, nullptr,
                                         AM_SEEKING_NoPositioning));
  EXPECT_TRUE(SUCCEEDED(control_->StopWhenReady()));
  EXPECT_EQ(State_Stopped, SettledState());
  ShownFrame frame;
  ASSERT_EQ(S_OK, GetShownFrame(graph_.get(), &frame));
  EXPECT_EQ(10'000'000, frame.start);
}

TEST_F(GraphControlTest, RunThenPauseThenStopFollowTheCalls) {
  EXPECT_TRUE(SUCCEEDED(control_->Run()));
  EXPECT_EQ(State_Running, SettledState());
  EXPECT_EQ(S_OK, control_->Pause());
  EXPECT_EQ(State_Paused, SettledState());
  EXPECT_EQ(S_OK, control_->Stop());
  EXPECT_EQ(State_Stopped, SettledState());
}

TEST_F(GraphControlTest, StopBeforeAnythingPlayedIsAccepted) {
  EXPECT_EQ(S_OK, control_->Stop());
  EXPECT_EQ(State_Stopped, SettledState());
}

TEST_F(GraphControlTest, EmptyGraphChangesStateToo) {
  Ref<IFilterGraph2> empty = NewGraph();
  Ref<IMediaControl> control;
  ASSERT_EQ(S_OK, empty.As(IID_IMediaControl, &control));
  EXPECT_EQ(S_OK, control->Pause());
  OAFilterState state = -1;
  EXPECT_EQ(S_OK, control->GetState(0, &state));
  EXPECT_EQ(State_Paused, state);
}

TEST_F(GraphControlTest, FiltersCannotBeRemovedWhileConnectedInAStartedGraph) {
  EXPECT_TRUE(SUCCEEDED(control_->Pause()));
  EXPECT_EQ(VFW_E_NOT_STOPPED, graph_->RemoveFilter(evr_.get()));
}

// However long a graph waits between being built and being started, the
// data its decoders have ready by then reaches the renderers. None of it may
// be refused by a renderer that is not running yet: a decoder refused once
// stops until the next flushing seek, and the graph never finishes its start.
// (Whether the data comes before or after the streams are connected is up to
// the decoders' threads, so the table tries several kinds of movie.)
struct StartCase {
  const char* movie;
  bool hasVideo;
};

constexpr StartCase kStartCases[] = {
    {"av25.mp4", true}, {"av25.avi", true},  {"v2997.mp4", true}, {"longgop.mp4", true},
    {"portrait.mp4", true}, {"slow.mp4", true}, {"audio.m4a", false},
};

class EachMovieStarted : public MediaTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(EachMovieStarted, StreamsWaitingAtTheSourceArePlayedWhenTheGraphStarts) {
  Ref<IFilterGraph2> graph = NewGraph();
  Ref<IBaseFilter> evr = AddEvr(graph.get());
  Ref<IBaseFilter> sound = AddFilter(graph.get(), CLSID_DSoundRender, L"Audio Renderer");
  Ref<IBaseFilter> source;
  ASSERT_LT(0, OpenAndRender(graph.get(), GetParam().movie, &source));
  StreamArrival arrival(source.get());
  ASSERT_TRUE(arrival.WaitForAll(std::chrono::seconds(5)));

  Ref<IMediaControl> control;
  ASSERT_EQ(S_OK, graph.As(IID_IMediaControl, &control));
  EXPECT_TRUE(SUCCEEDED(control->Pause()));
  OAFilterState state = -1;
  EXPECT_EQ(S_OK, control->GetState(5000, &state));
  EXPECT_EQ(State_Paused, state);
  ShownFrame frame;
  EXPECT_EQ(GetParam().hasVideo ? S_OK : VFW_E_NOT_CONNECTED, GetShownFrame(graph.get(), &frame));
  EXPECT_TRUE(SUCCEEDED(control->Run()));
  EXPECT_EQ(S_OK, control->GetState(5000, &state));
  EXPECT_EQ(State_Running, state);
}

INSTANTIATE_TEST_SUITE_P(Movies, EachMovieStarted, ::testing::ValuesIn(kStartCases),
                         [](const ::testing::TestParamInfo<StartCase>& info) {
                           std::string name = info.param.movie;
                           for (char& c : name) {
                             if (c == '.') c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace media_test
