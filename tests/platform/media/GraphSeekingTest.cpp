// Positions and durations through IMediaSeeking, in 100-ns units.
#include "platform/media/MediaProbe.h"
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

}  // namespace
}  // namespace media_test
