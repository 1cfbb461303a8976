// The windowed player: the pipeline's own complete graph, seeks in whole
// milliseconds that always end paused, and the double open that leaves the
// first video window on the pane.
#include <limits>
#include <string>

#include "cue/Timecode.h"
#include "movie/AbandonedObjects.h"
#include "movie/RendererSelection.h"
#include "tests/movie/testing/PlayerTestSupport.h"
#include "tests/platform/media/testing/FrameCounter.h"

namespace player_test {
namespace {

using WindowedPlayer = PlayerTest;

// GetState waits up to 5000 ms for a state change still under way, so the tests compare a settled
// state. The initial -1 equals none of the states they expect. QueryInterface added a reference,
// which the Release gives back.
OAFilterState PipelineState(CDSWindowed& player) {
  IMediaControl* control = nullptr;
  EXPECT_EQ(S_OK, player.Graph()->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control)));
  OAFilterState state = -1;
  control->GetState(5000, &state);
  control->Release();
  return state;
}

// The frame begins as -1, so a lookup that wrote nothing cannot pass for the first frame, whose
// start is 0. Starts count units of 100 ns: 2 s is 20,000,000.
ShownFrame FrameShownByGraph(CDSWindowed& player) {
  ShownFrame frame{-1, -1};
  EXPECT_EQ(S_OK, GetShownFrame(player.Graph(), &frame));
  return frame;
}

TEST_F(WindowedPlayer, ReportsTheRateFromTheFullFrameDuration) {
  MovieFacts facts;
  auto player = OpenWindowed("v2997.mp4", &facts);
  EXPECT_EQ(320, facts.width);
  EXPECT_EQ(240, facts.height);
  // The exact rate is 30000/1001, about 29.97003; a duration of 33 ms would give 30.303, far
  // outside the tolerance.
  EXPECT_NEAR(29.970, facts.fps, 0.0005);  // not cut to 33 ms as in the windowless player
  EXPECT_NEAR(3.003, facts.seconds, 0.0005);
  EXPECT_EQ(MoviePath("v2997.mp4"), player->Path());
}

TEST_F(WindowedPlayer, ReportsTheDurationAtFullResolution) {
  MovieFacts facts;
  auto player = OpenWindowed("av25.mp4", &facts);
  EXPECT_DOUBLE_EQ(25.0, facts.fps);
  IMediaSeeking* seeking = nullptr;
  ASSERT_EQ(S_OK, player->Graph()->QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(&seeking)));
  LONGLONG length = 0;
  ASSERT_EQ(S_OK, seeking->GetDuration(&length));
  seeking->Release();
  // GetDuration counts 100 ns units, hence the division by ten million. The comparison is exact,
  // so a length that is not a whole number of milliseconds fails here if Open rounds it to one.
  EXPECT_DOUBLE_EQ(static_cast<double>(length) / 10'000'000.0, facts.seconds);
}

TEST_F(WindowedPlayer, AudioOnlyFileFailsAndLeavesNothingHeld) {
  auto player = std::make_unique<CDSWindowed>();
  ASSERT_TRUE(player->AttachWindow(FakePane()));
  MovieFacts facts;
  // Called directly because OpenWindowed expects the open to succeed. After the failure the path
  // is empty and each call below must answer false, the volume included.
  EXPECT_FALSE(player->Open(MoviePath("audio.m4a").c_str(), &facts.width, &facts.height, &facts.fps,
                            &facts.seconds));
  EXPECT_STREQ("", player->Path());
  double position = -1;
  EXPECT_FALSE(player->Seek(1.0));
  EXPECT_FALSE(player->Pause());
  EXPECT_FALSE(player->GetPosition(&position));
  EXPECT_FALSE(player->SetVolume(5000));
  EXPECT_FALSE(player->SetVideoSize(320, 240));
}

TEST_F(WindowedPlayer, PrepareVideoShowsTheFirstFramePaused) {
  auto player = OpenWindowed("av25.mp4");
  ASSERT_TRUE(player->PrepareVideo(314, 236));
  EXPECT_EQ(State_Paused, PipelineState(*player));
  EXPECT_EQ(0, FrameShownByGraph(*player).start);
  EXPECT_TRUE(player->SetVideoSize(200, 150));
  char name[256];
  player->GetRendererName(name);
  EXPECT_STREQ("Legacy Video Renderer", name);
}

TEST_F(WindowedPlayer, SeekDuringPlaybackLeavesTheMoviePausedOnTheNewFrame) {
  auto player = OpenWindowed("av25.mp4");
  ASSERT_TRUE(player->PrepareVideo(320, 240));
  ASSERT_TRUE(player->Play());
  // The movie must really be running before the seek, or finding it paused afterwards would prove
  // nothing.
  EXPECT_EQ(State_Running, PipelineState(*player));
  ASSERT_TRUE(player->Seek(2.0));
  EXPECT_EQ(State_Paused, PipelineState(*player));
  // At 25 fps a frame lasts 40 ms, so frame 50 starts exactly at the 2 s asked for.
  EXPECT_EQ(20'000'000, FrameShownByGraph(*player).start);
}

TEST_F(WindowedPlayer, SeeksInWholeMilliseconds) {
  auto player = OpenWindowed("longgop.mp4");
  ASSERT_TRUE(player->PrepareVideo(320, 240));
  // The fraction is a power of two, so the double holds it exactly: 1000.9765625 ms, which is cut
  // to 1000. Both the position and the frame start below must agree with that.
  ASSERT_TRUE(player->Seek(1.0009765625));  // 1 + 1/1024 s: 1000 ms
  double position = -1;
  ASSERT_TRUE(player->GetPosition(&position));
  EXPECT_DOUBLE_EQ(1.0, position);
  const ShownFrame frame = FrameShownByGraph(*player);
  EXPECT_EQ(10'000'000, frame.start);
  // NaN has no millisecond to go to, so the seek is refused.
  EXPECT_FALSE(player->Seek(std::numeric_limits<double>::quiet_NaN()));
}

// A cue on a frame's start arrives cut to its millisecond, up to a
// millisecond before the frame (frame 2 at 29.97 fps starts at 66.733 ms and
// is sought at 66 ms), and still shows that frame.
TEST_F(WindowedPlayer, ACueOnAFrameStartShowsThatFrameThoughCutToMilliseconds) {
  MovieFacts facts;
  auto player = OpenWindowed("counter2997.mp4", &facts);
  ASSERT_TRUE(player->PrepareVideo(facts.width, facts.height));
  for (int frame : {1, 2, 7, 13, 29}) {
    SCOPED_TRACE("F" + std::to_string(frame));
    // Each cut position falls inside the frame before the wanted one. Frame 7 starts at 233.567 ms
    // and is sought at 233 ms, while frame 6 lasts from 200.2 ms until then; choosing strictly by
    // time would show 6.
    ASSERT_TRUE(player->Seek(TimecodeSeconds(0, frame, facts.fps)));
    EXPECT_EQ(frame, ShownFrameNumber(player->Graph()));
  }
}

TEST_F(WindowedPlayer, PaintWhileNotRunningCuesTheFrameAndLeavesItPaused) {
  auto player = OpenWindowed("av25.mp4");  // stopped, nothing shown yet
  player->PaintVideo(nullptr);
  EXPECT_EQ(State_Paused, PipelineState(*player));
  EXPECT_EQ(0, FrameShownByGraph(*player).start);
  ASSERT_TRUE(player->Play());
  // The same call takes the other path while the movie runs: it must not pause it as it did the
  // stopped one.
  player->PaintVideo(nullptr);
  EXPECT_EQ(State_Running, PipelineState(*player));
}

TEST_F(WindowedPlayer, PauseAndStopReportTheirResult) {
  auto player = OpenWindowed("av25.mp4");
  ASSERT_TRUE(player->PrepareVideo(320, 240));
  EXPECT_TRUE(player->Play());
  EXPECT_TRUE(player->Pause());
  EXPECT_EQ(State_Paused, PipelineState(*player));
  EXPECT_TRUE(player->Stop());
  EXPECT_EQ(State_Stopped, PipelineState(*player));
}

TEST_F(WindowedPlayer, VolumeReachesTheAudio) {
  auto player = OpenWindowed("av25.mp4");
  ASSERT_TRUE(player->SetVolume(625));
  double amplitude = -1;
  ASSERT_EQ(S_OK, GetOutputAmplitude(player->Graph(), &amplitude));
  // 0.0031623 is 10 to the power -2.5, which is 50 dB below an amplitude of 1.
  EXPECT_NEAR(0.0031623, amplitude, 1e-6);
}

TEST_F(WindowedPlayer, ResetMakesAFreshGraphAttachedToTheSameWindow) {
  auto player = OpenWindowed("av25.mp4");
  IGraphBuilder* old = player->Graph();
  // The extra reference keeps the old graph alive across Reset, so the new one cannot be created
  // at the same address and the pointer comparison below means something.
  old->AddRef();
  ASSERT_TRUE(player->Reset());
  EXPECT_NE(old, player->Graph());
  old->Release();
  RecordingCallback callback;
  EXPECT_EQ(S_OK, player->DrainEvents(&callback));  // attached again: an event interface is held
  MovieFacts facts;
  EXPECT_TRUE(player->Open(MoviePath("v2997.mp4").c_str(), &facts.width, &facts.height, &facts.fps,
                           &facts.seconds));
}

TEST_F(WindowedPlayer, DoubleOpenLeavesTheFirstVideoWindowAndOpensOnceMore) {
  DoubleOpen = true;
  MovieFacts facts;
  auto player = OpenWindowed("av25.mp4", &facts);
  IGraphBuilder* first = player->Graph();
  first->AddRef();
  // Taken as a baseline, so objects abandoned earlier do not upset the check.
  const std::size_t abandoned = AbandonedObjectCount();
  ASSERT_TRUE(player->PrepareVideo(320, 240));
  // PrepareVideo has used up the request: the flag arms a single double open.
  EXPECT_FALSE(DoubleOpen);
  EXPECT_EQ(abandoned + 1, AbandonedObjectCount());  // the first video window
  EXPECT_NE(first, player->Graph());
  // Release returns the references left. This gives back the test's own from above, so the 1
  // remaining belongs to the abandoned window.
  EXPECT_EQ(1u, first->Release());  // kept alive by the abandoned window
  EXPECT_EQ(MoviePath("av25.mp4"), player->Path());
  EXPECT_EQ(State_Paused, PipelineState(*player));
}

// The first video window is kept, but its graph is stopped and away from the
// pane: it neither draws into it nor posts to it.
TEST_F(WindowedPlayer, TheAbandonedVideoWindowsGraphIsStoppedAndLetsGoOfThePane) {
  // Set before the movie is opened, so that the renderers have a window to take; otherwise
  // usesWindow could tell the two graphs apart no longer.
  ResolveWindowsTo(0x4A1E);
  DoubleOpen = true;
  auto player = OpenWindowed("av25.mp4");
  const std::size_t abandoned = AbandonedObjectCount();
  ASSERT_TRUE(player->PrepareVideo(320, 240));
  ASSERT_EQ(abandoned + 1, AbandonedObjectCount());
  GraphActivity activity;
  // The count before PrepareVideo is also the index of the object it adds: with 3 abandoned
  // earlier, the new one is number 3.
  ASSERT_EQ(S_OK, GetGraphActivity(AbandonedObject(abandoned), &activity));
  EXPECT_TRUE(activity.stopped);
  EXPECT_FALSE(activity.usesWindow);
  // The live graph must show the opposite on both points, which proves that the answers above are
  // not simply what every graph reports.
  ASSERT_EQ(S_OK, GetGraphActivity(player->Graph(), &activity));
  EXPECT_FALSE(activity.stopped);
  EXPECT_TRUE(activity.usesWindow);
  EXPECT_EQ(State_Paused, PipelineState(*player));
}

// A plain TEST, because the fixture's SetUp would start the media runtime.
TEST(WindowedPlayerWithoutMediaRuntime, FailsEveryOperationThatNeedsTheGraph) {
  // Without CoInitializeEx the graph cannot be created.
  CDSWindowed player;
  EXPECT_EQ(nullptr, player.Graph());
  EXPECT_FALSE(player.AttachWindow(FakePane()));
  EXPECT_FALSE(player.Reset());
  MovieFacts facts;
  EXPECT_FALSE(player.Open(MoviePath("av25.mp4").c_str(), &facts.width, &facts.height, &facts.fps,
                           &facts.seconds));
  EXPECT_FALSE(player.PrepareVideo(320, 240));
  RecordingCallback callback;
  // Without an event interface DrainEvents answers E_UNEXPECTED, which is why S_OK after Reset
  // shows that the window was attached again.
  EXPECT_EQ(E_UNEXPECTED, player.DrainEvents(&callback));
}

}  // namespace
}  // namespace player_test
