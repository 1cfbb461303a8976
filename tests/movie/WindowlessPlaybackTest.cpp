// The windowless player's states, seeks, volume and the double open.
#include <filesystem>
#include <limits>
#include <random>
#include <string>

#include "movie/AbandonedObjects.h"
#include "movie/MediaUnits.h"
#include "movie/RendererSelection.h"
#include "platform/media/MediaProbe.h"
#include "tests/movie/testing/PlayerTestSupport.h"

namespace player_test {
namespace {

using WindowlessPlayback = PlayerTest;

TEST_F(WindowlessPlayback, PauseWhileStoppedIsRefused) {
  auto player = OpenWindowless("av25.mp4");
  EXPECT_FALSE(player->Pause());
  EXPECT_EQ(PlayState::Stopped, player->Engine()->state);
}

TEST_F(WindowlessPlayback, PlayWhileRunningIsRefused) {
  auto player = OpenWindowless("av25.mp4");
  // Waiting until the movie really runs makes sure that the Play below is refused for the Running
  // state and not because the first start is still pending.
  ASSERT_TRUE(StartsPlaying(*player));
  EXPECT_EQ(PlayState::Running, player->Engine()->state);
  EXPECT_FALSE(player->Play());
  EXPECT_EQ(PlayState::Running, player->Engine()->state);
}

// Stop is tried from both states that allow it, first from Paused and then, after a new start,
// from Running. The repeated Pause and the repeated Stop are refused, since each needs a state
// that the call before it has just left.
TEST_F(WindowlessPlayback, PauseAndStopFollowTheTransitions) {
  auto player = OpenWindowless("av25.mp4");
  ASSERT_TRUE(StartsPlaying(*player));
  EXPECT_TRUE(player->Pause());
  EXPECT_EQ(PlayState::Paused, player->Engine()->state);
  EXPECT_FALSE(player->Pause());
  EXPECT_TRUE(player->Stop());
  EXPECT_EQ(PlayState::Stopped, player->Engine()->state);
  EXPECT_FALSE(player->Stop());
  EXPECT_TRUE(StartsPlaying(*player));
  EXPECT_TRUE(player->Stop());
  EXPECT_EQ(PlayState::Stopped, player->Engine()->state);
}

TEST_F(WindowlessPlayback, NothingPlaysBeforeAMovieIsOpen) {
  // Without AttachWindow even SetVolume and SetVideoSize fail. The second player below has a
  // window but no movie: its engine exists and stays Closed, and the transport calls are refused.
  CDSWindowless unattached;
  double position = -1;
  EXPECT_FALSE(unattached.Play());
  EXPECT_FALSE(unattached.Seek(1.0));
  EXPECT_FALSE(unattached.GetPosition(&position));
  EXPECT_FALSE(unattached.SetVolume(5000));
  EXPECT_FALSE(unattached.SetVideoSize(320, 240));

  CDSWindowless attached;
  attached.AttachWindow(FakePane());
  EXPECT_FALSE(attached.Play());
  EXPECT_FALSE(attached.Pause());
  EXPECT_FALSE(attached.Stop());
  EXPECT_FALSE(attached.Seek(1.0));
  EXPECT_FALSE(attached.GetPosition(&position));
  // A refused GetPosition leaves the caller's variable alone, so the -1 from the start is still
  // there after both players were asked.
  EXPECT_EQ(-1, position);
  EXPECT_EQ(PlayState::Closed, attached.Engine()->state);
}

TEST_F(WindowlessPlayback, SeekWhileStoppedShowsTheFrameAndStaysStopped) {
  auto player = OpenWindowless("av25.mp4");
  ASSERT_TRUE(player->Seek(2.0));
  // The seek has to bring up the new frame without changing what the player reports as its state;
  // FrameShownBy waits for the decoding to finish before it looks.
  EXPECT_EQ(PlayState::Stopped, player->Engine()->state);
  const ShownFrame frame = FrameShownBy(*player);
  EXPECT_EQ(20'000'000, frame.start);  // frame 50 of 40 ms frames
  EXPECT_EQ(400'000, frame.duration);
  double position = -1;
  ASSERT_TRUE(player->GetPosition(&position));
  EXPECT_DOUBLE_EQ(2.0, position);
}

TEST_F(WindowlessPlayback, PlayAfterASeekStartsFromThere) {
  auto player = OpenWindowless("av25.mp4");
  ASSERT_TRUE(player->Seek(3.0));
  ASSERT_TRUE(StartsPlaying(*player));
  ASSERT_TRUE(player->Pause());
  double position = -1;
  ASSERT_TRUE(player->GetPosition(&position));
  // Only a lower bound can be checked, because the clock moves on between the start and the Pause.
  // A start from the beginning would report a position far below 3.0.
  EXPECT_GE(position, 3.0);
}

TEST_F(WindowlessPlayback, SeekWhileRunningKeepsPlayingFromThePosition) {
  auto player = OpenWindowless("av25.mp4");
  ASSERT_TRUE(StartsPlaying(*player));
  ASSERT_TRUE(player->Seek(3.0));
  // Checked before the Pause below, which would hide a seek that left the movie in another state.
  EXPECT_EQ(PlayState::Running, player->Engine()->state);
  ASSERT_TRUE(player->Pause());
  double position = -1;
  ASSERT_TRUE(player->GetPosition(&position));
  EXPECT_GE(position, 3.0);
}

TEST_F(WindowlessPlayback, SeekToAPositionThatIsNotANumberIsRefused) {
  auto player = OpenWindowless("av25.mp4");
  // The first seek gives a known position other than 0, so a refused seek that still moved the
  // movie, for instance back to the start, would be seen in the frame.
  ASSERT_TRUE(player->Seek(2.0));
  EXPECT_FALSE(player->Seek(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_FALSE(player->Seek(std::numeric_limits<double>::infinity()));
  EXPECT_EQ(20'000'000, FrameShownBy(*player).start);  // still where it was
}

// Frame k of a stream with frames of the given length ends at (k + 1) x length.
LONGLONG EndOfFrameAt(LONGLONG position, LONGLONG frameLength) { return (position / frameLength + 1) * frameLength; }

TEST_F(WindowlessPlayback, SeeksInAMovieWithOneKeyFrameShowTheFrameAtThePosition) {
  auto player = OpenWindowless("longgop.mp4");
  // The fixed seed repeats the same positions on each run with the same standard library, so a
  // failure can be reproduced; the trace names the position.
  std::mt19937 random(1964);
  // Positions stay below 9.99 s, so the last frame that can be hit is number 249, which starts at
  // 9.96 s.
  std::uniform_real_distribution<double> spread(0.0, 9.99);
  for (int i = 0; i < 24; ++i) {
    const double seconds = spread(random);
    SCOPED_TRACE(seconds);
    ASSERT_TRUE(player->Seek(seconds));
    // The expected position goes through the same conversion as the player's own units, so that
    // rounding of the random double can't cause a difference.
    const LONGLONG position = WindowlessTimeFromSeconds(seconds);
    const ShownFrame frame = FrameShownBy(*player);
    EXPECT_LE(frame.start, position);
    // The end identifies the frame, while the start may be anywhere up to the position. For
    // position 12,345,678 the division gives frame 30, which ends at 31 x 400,000 = 12,400,000; a
    // neighbouring frame would end 400,000 units earlier or later.
    EXPECT_EQ(EndOfFrameAt(position, 400'000), frame.start + frame.duration);
    double reported = -1;
    ASSERT_TRUE(player->GetPosition(&reported));
    // The position reported is the one asked for, not the start of the frame shown.
    EXPECT_DOUBLE_EQ(SecondsFromTime(position), reported);
  }
  EXPECT_EQ(PlayState::Stopped, player->Engine()->state);
}

TEST_F(WindowlessPlayback, SeeksWhilePausedShowTheFrameAtThePosition) {
  auto player = OpenWindowless("longgop.mp4");
  ASSERT_TRUE(StartsPlaying(*player));
  ASSERT_TRUE(player->Pause());
  // Each value is a multiple of 40 ms, so the frame's start must match exactly: frames 150, 149,
  // 151, 1, 0 and 249. The order mixes short and long jumps in both directions, including steps
  // back by one frame and to the very start.
  for (double seconds : {6.0, 5.96, 6.04, 0.04, 0.0, 9.96}) {
    SCOPED_TRACE(seconds);
    ASSERT_TRUE(player->Seek(seconds));
    const ShownFrame frame = FrameShownBy(*player);
    EXPECT_EQ(WindowlessTimeFromSeconds(seconds), frame.start);
    EXPECT_EQ(400'000, frame.duration);
  }
  EXPECT_EQ(PlayState::Paused, player->Engine()->state);
}

TEST_F(WindowlessPlayback, VolumeOnAMovieWithoutAudioIsRememberedAndAccepted) {
  auto player = OpenWindowless("v2997.mp4");
  EXPECT_TRUE(player->SetVolume(625));
  // The volume is held in hundredths of a decibel, so -5000 is -50 dB.
  EXPECT_EQ(-5000, player->Engine()->volume);
}

TEST_F(WindowlessPlayback, VolumeReachesTheAudioOfAMovie) {
  auto player = OpenWindowless("av25.mp4");
  ASSERT_TRUE(player->SetVolume(625));
  double amplitude = -1;
  ASSERT_EQ(S_OK, GetOutputAmplitude(player->Engine()->graph, &amplitude));
  EXPECT_NEAR(0.0031623, amplitude, 1e-6);  // -50 dB
  ASSERT_TRUE(player->SetVolume(0));
  ASSERT_EQ(S_OK, GetOutputAmplitude(player->Engine()->graph, &amplitude));
  // Volume 0 has to be true silence. An attenuation of 100 dB, the lowest volume DirectShow knows,
  // would still leave an amplitude of 0.00001.
  EXPECT_EQ(0.0, amplitude);
}

TEST_F(WindowlessPlayback, VolumeSetBeforeTheOpenIsAppliedByIt) {
  auto player = std::make_unique<CDSWindowless>();
  player->AttachWindow(FakePane());
  // No graph exists yet, so the player can only remember the value. Open has to hand it to the new
  // graph, which is why the amplitude is read from the graph afterwards.
  ASSERT_TRUE(player->SetVolume(625));
  MovieFacts facts;
  ASSERT_TRUE(player->Open(MoviePath("av25.mp4").c_str(), &facts.width, &facts.height, &facts.fps,
                           &facts.seconds));
  double amplitude = -1;
  ASSERT_EQ(S_OK, GetOutputAmplitude(player->Engine()->graph, &amplitude));
  EXPECT_NEAR(0.0031623, amplitude, 1e-6);
}

TEST_F(WindowlessPlayback, PrepareVideoShowsTheFirstFrame) {
  auto player = OpenWindowless("av25.mp4");
  IGraphBuilder* graph = player->Engine()->graph;
  ASSERT_TRUE(player->PrepareVideo(314, 236));
  EXPECT_EQ(graph, player->Engine()->graph);  // opened once
  EXPECT_EQ(0, FrameShownBy(*player).start);
  EXPECT_EQ(PlayState::Stopped, player->Engine()->state);
}

TEST_F(WindowlessPlayback, ResetGivesAFreshGraphPlayerOnTheSameWindow) {
  auto player = OpenWindowless("av25.mp4");
  ASSERT_TRUE(player->Reset());
  EXPECT_EQ(PlayState::Closed, player->Engine()->state);
  // The player has no graph until the next Open, unlike the windowed player, whose Reset makes the
  // new graph at once. Both window handles survive, so no new AttachWindow is needed.
  EXPECT_EQ(nullptr, player->Engine()->graph);
  EXPECT_EQ(FakePane(), player->Engine()->videoWindow);
  EXPECT_EQ(FakePane(), player->Engine()->eventWindow);
  EXPECT_STREQ("", player->Path());
}

// ---- the double open ----

TEST_F(WindowlessPlayback, DoubleOpenOpensTheMovieAgainOnceAndClearsItself) {
  DoubleOpen = true;
  MovieFacts facts;
  auto player = OpenWindowless("av25.mp4", &facts);
  IGraphBuilder* first = player->Engine()->graph;
  // Holding the first graph keeps its address from being reused by the second one, which would
  // spoil the comparison below, and lets the final Release tell whether anyone else still holds
  // it.
  first->AddRef();
  ASSERT_TRUE(player->PrepareVideo(320, 240));
  EXPECT_FALSE(DoubleOpen);
  EXPECT_NE(first, player->Engine()->graph);
  EXPECT_EQ(0u, first->Release());  // the player let the first graph go
  // The second open stands ready as the first did.
  EXPECT_EQ(MoviePath("av25.mp4"), player->Path());
  EXPECT_EQ(PlayState::Stopped, player->Engine()->state);
  EXPECT_EQ(0, FrameShownBy(*player).start);

  // The next movie is opened once.
  auto second = OpenWindowless("v2997.mp4");
  // DoubleOpen was cleared by the first player's PrepareVideo, so the same graph must still be in
  // place after this one.
  IGraphBuilder* graph = second->Engine()->graph;
  ASSERT_TRUE(second->PrepareVideo(320, 240));
  EXPECT_EQ(graph, second->Engine()->graph);
}

// One number serves two checks: a graph that is kept has one reference left and adds one entry to
// the abandoned objects; a graph that is let go has and adds none.
struct KeepCase {
  int mode;
  ULONG referencesLeft;  // on the first graph once the test lets go of its own
};

// GoogleTest finds this function by argument-dependent lookup and uses it to print the parameter
// instead of its raw bytes.
void PrintTo(const KeepCase& c, std::ostream* os) { *os << "mode " << c.mode; }

class DoubleOpenKeep : public PlayerTest, public testing::WithParamInterface<KeepCase> {};

TEST_P(DoubleOpenKeep, AbandonsTheFirstGraphOnlyWithVmr7Forced) {
  // Set in the body because SetUp has just put both globals to their defaults; TearDown restores
  // them for the next case.
  RendererMode = GetParam().mode;
  DoubleOpen = true;
  auto player = OpenWindowless("av25.mp4");
  IGraphBuilder* first = player->Engine()->graph;
  first->AddRef();
  const std::size_t abandoned = AbandonedObjectCount();
  ASSERT_TRUE(player->PrepareVideo(320, 240));
  EXPECT_EQ(GetParam().referencesLeft, first->Release());
  // For mode 2 both numbers are 1: the abandoned entry is the holder of the remaining reference.
  // For modes 0, 3 and 4 the count stays as it was.
  EXPECT_EQ(abandoned + GetParam().referencesLeft, AbandonedObjectCount());
  // The kept graph is the old one; the reopened graph player is not armed.
  EXPECT_FALSE(player->Engine()->keepGraphArmed);
  EXPECT_FALSE(player->Engine()->keepGraph);
}

INSTANTIATE_TEST_SUITE_P(Modes, DoubleOpenKeep,
                         testing::Values(KeepCase{0, 0}, KeepCase{2, 1}, KeepCase{3, 0}, KeepCase{4, 0}),
                         [](const testing::TestParamInfo<KeepCase>& info) {
                           // Test names may hold only letters, digits and underscores, so the case
                           // for mode 2 becomes Mode2.
                           return "Mode" + std::to_string(info.param.mode);
                         });

// The graph the double open leaves behind (VMR-7 forced) is kept, but stopped
// and away from the pane: it neither draws into it nor posts to it.
TEST_F(WindowlessPlayback, TheAbandonedGraphIsStoppedAndLetsGoOfThePane) {
  ResolveWindowsTo(0x4A1E);
  RendererMode = 2;
  DoubleOpen = true;
  auto player = OpenWindowless("av25.mp4");
  const std::size_t abandoned = AbandonedObjectCount();
  ASSERT_TRUE(player->PrepareVideo(320, 240));
  ASSERT_EQ(abandoned + 1, AbandonedObjectCount());
  GraphActivity activity;
  // Entries are added at the end, so the earlier count is the index of the graph just left behind.
  ASSERT_EQ(S_OK, GetGraphActivity(AbandonedObject(abandoned), &activity));
  EXPECT_TRUE(activity.stopped);
  EXPECT_FALSE(activity.usesWindow);
  // The reopened graph is the one on the pane, showing the first frame.
  ASSERT_EQ(S_OK, GetGraphActivity(player->Engine()->graph, &activity));
  // PrepareVideo leaves the player's own state at Stopped, yet its graph is not stopped: it has to
  // hold the first frame for the pane.
  EXPECT_FALSE(activity.stopped);
  EXPECT_TRUE(activity.usesWindow);
  EXPECT_EQ(0, FrameShownBy(*player).start);
}

TEST_F(WindowlessPlayback, DoubleOpenThatCannotReopenFails) {
  DoubleOpen = true;
  // A copy can be deleted without harming the fixture that other tests open. Overwriting allows
  // for a copy left over from a run that was cut short.
  const std::filesystem::path copy = std::filesystem::temp_directory_path() / "velta-players-vanishing.mp4";
  std::filesystem::copy_file(MoviePath("av25.mp4"), copy, std::filesystem::copy_options::overwrite_existing);
  auto player = std::make_unique<CDSWindowless>();
  player->AttachWindow(FakePane());
  MovieFacts facts;
  ASSERT_TRUE(player->Open(copy.c_str(), &facts.width, &facts.height, &facts.fps, &facts.seconds));
  std::filesystem::remove(copy);  // gone before the second open
  EXPECT_FALSE(player->PrepareVideo(320, 240));
  // The flag is cleared even when the second open fails; otherwise the next movie would be opened
  // twice.
  EXPECT_FALSE(DoubleOpen);
}

}  // namespace
}  // namespace player_test
