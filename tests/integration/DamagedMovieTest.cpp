// Damaged movies never bring the program down: a file that cannot be read
// fails to open with the operator's message, and a file damaged in the middle
// plays until the damage and ends the run there (or at its end) through the
// movie pane's event, after which the window goes on working.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/media/MediaSettings.h"
#include "platform/media/MediaTypes.h"
#include "resources/ResourceIds.h"
#include "tests/integration/testing/RealMovieDialog.h"

namespace integration {
namespace {

using Strings = std::vector<std::string>;

class DamagedMovieTest : public RealMovieDialog {
 protected:
  bool TimerReads(const char* text) const { return ui.Text(IDC_TIMER) == text; }
};

TEST_F(DamagedMovieTest, ATruncatedMovieFailsToOpenWithTheMessage) {
  ASSERT_TRUE(ui.Start());
  ui.ClearMessageBoxes();
  EXPECT_FALSE(OpenMovie("truncated.mp4"));  // its index was at the end
  EXPECT_EQ(ui.MessageBoxTexts(), Strings{"Failed to open movie:truncated"});
  EXPECT_FALSE(ui.Visible(IDC_MOVIE_PANE));
  EXPECT_FALSE(ui.MenuEnabled(ID_MOVIE_SHUT));
  ASSERT_TRUE(OpenMovie("av25.mp4"));
  EXPECT_TRUE(ui.Visible(IDC_MOVIE_PANE));
}

// The AVI's middle third (about 1.3 s to 2.7 s) is overwritten; its index
// survives, so it opens with its whole length.
class MidGarbageTest : public DamagedMovieTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MidGarbageTest, ARunIntoTheDamageEndsThroughThePanesEvent) {
  ASSERT_TRUE(ui.Start());
  ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", std::string("|") + GetParam() + " D60 Into the damage")));
  ui.ClearMessageBoxes();
  ASSERT_TRUE(OpenMovie("midgarbage.avi")) << ui.LastMessageBox();
  EXPECT_EQ(ui.Text(IDC_MOVIE_STATUS), "MOVIE FILE:midgarbage.avi\r320x240 pix,  FPS:25.0,  D:00:00:04.0 ");
  ASSERT_TRUE(TimerReads("Start Timer"));

  const std::uint64_t clock = ui.Elapsed();
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  EXPECT_EQ(ui.MessageBoxTexts(), Strings{}) << "the start point was found";
  ASSERT_TRUE(TimerReads("Running..."));
  ASSERT_TRUE(PumpUntil([&] { return TimerReads("Start Timer"); })) << "the run ends by the movie";
  EXPECT_EQ(ui.Elapsed(), clock) << "through the movie pane's event, not a timer";
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Into the damage");
  // The decoder passes over the frames it cannot read, so the movie plays on
  // to its end; an error would end the run the same way.
  ASSERT_EQ(PaneEvents().size(), 1u);
  EXPECT_TRUE(PaneEvents()[0] == 1 || PaneEvents()[0] == 3) << PaneEvents()[0];

  // The window goes on working: another movie opens and plays.
  ASSERT_TRUE(OpenMovie("av25.avi"));
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  EXPECT_EQ(PipelineState(), State_Running);
}

// Starting before the damage, and inside it.
INSTANTIATE_TEST_SUITE_P(StartPoints, MidGarbageTest, ::testing::Values("S0.5", "S2"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.index == 0 ? "BeforeTheDamage" : "InsideTheDamage");
                         });

TEST_F(DamagedMovieTest, APipelineErrorDuringARunEndsItThroughThePanesEvent) {
  // The video renderer's element fails after 30 frames, as an output that
  // goes away in the middle of a show would.
  SetMediaOutputElement(MediaOutput::EVR, "identity error-after=30 ! fakesink sync=true");
  ASSERT_TRUE(ui.Start());
  ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", "|S0.5 D60 Breaks down")));
  ASSERT_TRUE(OpenMovie("av25.mp4")) << ui.LastMessageBox();
  const std::uint64_t clock = ui.Elapsed();
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  ASSERT_TRUE(TimerReads("Running..."));

  ASSERT_TRUE(PumpUntil([&] { return TimerReads("Start Timer"); })) << "the error ends the run";
  EXPECT_EQ(ui.Elapsed(), clock) << "through the movie pane's event, not a timer";
  // EC_ERRORABORT once, however many elements report the failure.
  EXPECT_EQ(PaneEvents(), std::vector<long>{3});
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Breaks down");
  ASSERT_EQ(ui.MessageBoxTexts().size(), 1u);
  EXPECT_EQ(ui.MessageBoxTexts()[0].rfind("Movie playback failed:av25\r", 0), 0u) << ui.MessageBoxTexts()[0];

  // The window goes on working: the movie opens again and plays.
  SetMediaOutputElement(MediaOutput::EVR, "fakesink sync=true");
  ASSERT_TRUE(OpenMovie("av25.mp4"));
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  EXPECT_EQ(PipelineState(), State_Running);
}

// A video output that takes no picture any more once the movie is open (the
// pictures it asks for cannot be made): it fails at every start and every
// seek from then on, as a GL context that cannot be made again or an output
// that went away would. Each failure ends a run once and is told once; the
// movie then stays where it failed until the operator acts.
TEST_F(DamagedMovieTest, AnOutputThatFailsAtEveryStartEndsTheRunOnceAndStaysQuiet) {
  SetMediaOutputElement(MediaOutput::EVR, "capsfilter name=gate ! fakesink sync=true");
  ASSERT_TRUE(ui.Start());
  ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", "|S0.5 D5 One|S2 D5 Two|S3 D5 Three")));
  ASSERT_TRUE(OpenMovie("av25.mp4")) << ui.LastMessageBox();
  ASSERT_TRUE(PlaysWindowless());
  ASSERT_TRUE(SetElementCaps("gate", "image/jpeg"));  // no decoder output can be that
  ui.ClearMessageBoxes();
  // Runs the window until the posts stop; the pipeline has had its chance to
  // fail again by then.
  auto settle = [&] { PumpUntil([] { return false; }, std::chrono::milliseconds(1500)); };

  // The Timer: the movie starts where it stands, fails, and the run ends.
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  ASSERT_TRUE(PumpUntil([&] { return TimerReads("Start Timer"); })) << "the failure ends the run";
  settle();
  EXPECT_EQ(PaneEvents(), std::vector<long>{3});
  ASSERT_EQ(ui.MessageBoxTexts().size(), 1u);
  EXPECT_EQ(ui.MessageBoxTexts()[0].rfind("Movie playback failed:av25\r", 0), 0u) << ui.MessageBoxTexts()[0];
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "One");
  // The reset after the failure does not seek the movie again.
  const int seeks = PipelineSeeks();
  settle();
  EXPECT_EQ(PipelineSeeks(), seeks);

  // A step is the operator's: the movie is sought to the next cue, fails
  // there once, and is left alone again.
  ASSERT_TRUE(ui.PressKey(VK_RIGHT));
  ASSERT_EQ(ui.Text(IDC_CUE_TEXT), "Two");
  settle();
  EXPECT_EQ(PaneEvents(), (std::vector<long>{3, 3}));
  EXPECT_EQ(ui.MessageBoxTexts().size(), 2u);
  EXPECT_EQ(PipelineSeeks(), seeks + 1);
  EXPECT_TRUE(TimerReads("Start Timer"));

  // The window goes on working: the same movie with a working output plays.
  SetMediaOutputElement(MediaOutput::EVR, "fakesink sync=true");
  ASSERT_TRUE(OpenMovie("av25.mp4"));
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  EXPECT_EQ(PipelineState(), State_Running);
}

}  // namespace
}  // namespace integration
