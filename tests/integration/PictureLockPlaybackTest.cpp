// A run that follows the real movie: the dialog's clock goes with real time,
// the players play a generated movie with a frame counter and sound, and the
// run log says which frame was on screen when each cue's text appeared.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "resources/ResourceIds.h"
#include "tests/integration/testing/RealMovieDialog.h"
#include "tests/testing/JsonRecord.h"

namespace integration {
namespace {

// Six cues over 10.5 s of a 12 s movie: gaps after One, Three and Five, none
// after Two; Four starts inside a frame (6.05 s lies in the frame of 6.04 s).
constexpr const char* GapScript =
    "|S1 D1.5 One|S3.2 D1 Two|S4.2 D0.8 Three|S6.05 D1.2 Four|S8.5 D1 Five|S9.9 D0.6 Six";

struct PlayerCase {
  const char* name;
  UINT rendererKey;  // 0: free choice (the windowless player); F3: the windowed one
};

class PictureLockPlaybackTest : public RealMovieDialog, public ::testing::WithParamInterface<PlayerCase> {};

TEST_P(PictureLockPlaybackTest, EveryCueAppearsWithTheFrameAtItsStartPoint) {
  ASSERT_TRUE(ui.Start());
  if (GetParam().rendererKey != 0) {
    ASSERT_TRUE(ui.PressCtrlShift(GetParam().rendererKey));
  }
  ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", GapScript)));
  ASSERT_TRUE(OpenMovie("counted25.mp4")) << ui.LastMessageBox();
  ASSERT_EQ(PlaysWindowless(), GetParam().rendererKey == 0);
  ASSERT_EQ(ui.Text(IDC_TIMER), "Start Timer");

  ASSERT_TRUE(ui.Click(IDC_TIMER));
  ASSERT_TRUE(PlayInRealTime([&] { return ui.Text(IDC_TIMER) == "Start Timer"; }, std::chrono::seconds(60)))
      << "the run did not end";

  std::vector<JsonRecord> cues;
  std::string stopReason;
  for (const std::string& line : ui.RunLogRecords()) {
    const std::optional<JsonRecord> record = ParseJsonRecord(line);
    ASSERT_TRUE(record.has_value()) << line;
    if (Unquoted(record->at("event")) == "cue") cues.push_back(*record);
    if (Unquoted(record->at("event")) == "stop") stopReason = Unquoted(record->at("reason"));
  }
  EXPECT_EQ(stopReason, "last cue");
  ASSERT_EQ(cues.size(), 6u);
  for (const JsonRecord& cue : cues) {
    const double start = std::stod(cue.at("start"));
    ASSERT_NE(cue.at("movie_position"), "null") << "cue " << cue.at("cue");
    const double shown = std::stod(cue.at("movie_position"));
    // The frame on screen holds the start point, or is one frame off it.
    const long long off = std::stoll(cue.at("frames_off"));
    EXPECT_LE(std::llabs(off), 1) << "cue " << cue.at("cue") << " at " << start << " s appeared with the frame of "
                                  << shown << " s";
  }
}

INSTANTIATE_TEST_SUITE_P(Players, PictureLockPlaybackTest,
                         ::testing::Values(PlayerCase{"Windowless", 0}, PlayerCase{"Windowed", VK_F3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace integration
