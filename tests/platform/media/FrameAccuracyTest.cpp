// After a seek to t the renderer shows the frame whose display interval
// contains t, also far from the last key frame.
#include <algorithm>
#include <random>
#include <string>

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
