// Runs the built velta-probe (headless) on the generated movies and checks
// what it prints and how it exits.
#include <gtest/gtest.h>

#include "tests/tools/testing/ToolRun.h"


#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs the tool with these arguments, without DISPLAY when asked.
ToolRun RunTool(const std::vector<std::string>& args, bool withoutDisplay = false) {
  // The qualified name reaches the shared function; the plain one would call this function again
  // without end.
  return ::RunTool(VELTA_PROBE_TOOL, args, withoutDisplay);
}

std::string Movie(const char* name) { return std::string(VELTA_MOVIE_DIR) + "/" + name; }

// The numbers of a field, in the order they appear in the JSON text.
std::vector<double> Numbers(const std::string& json, const std::string& field) {
  std::vector<double> numbers;
  // The quotes around the field keep t from matching inside a longer name. A null does not match,
  // so an unknown value makes the list shorter instead of adding a number.
  const std::regex pattern("\"" + field + "\": (-?[0-9.e+-]+)");
  for (std::sregex_iterator it(json.begin(), json.end(), pattern), end; it != end; ++it) {
    numbers.push_back(std::stod((*it)[1].str()));
  }
  return numbers;
}

// The rate is 30000/1001, printed as 29.97002997, and 90 frames at that rate last 3.003 s. Without
// --seek the list is present but empty.
TEST(VeltaProbe, ReportsTheMovieAsThePlayerComputesItAsJson) {
  const ToolRun run = RunTool({"--headless", "--json", Movie("v2997.mp4")});
  ASSERT_EQ(0, run.exitStatus) << run.err;
  EXPECT_EQ(
      "{\"width\": 320, \"height\": 240, \"fps\": 29.97002997, \"duration\": 3.003, \"renderer\": \"EVR\", "
      "\"audio\": false, \"seeks\": []}\n",
      run.out);
}

TEST(VeltaProbe, SeeksShowTheFrameAtEachPosition) {
  // The last seek goes backwards, from 9.99 to 0.3, so the order also tests a jump to an earlier
  // frame.
  const ToolRun run = RunTool({"--headless", "--json", "--seek", "2", "--seek", "5.5", "--seek", "9.99",
                               "--seek", "0.3", Movie("longgop.mp4")});
  ASSERT_EQ(0, run.exitStatus) << run.err;
  const std::vector<double> asked{2, 5.5, 9.99, 0.3};
  EXPECT_EQ(asked, Numbers(run.out, "t"));
  EXPECT_EQ(asked, Numbers(run.out, "position"));
  const std::vector<double> starts = Numbers(run.out, "frame_pts");
  const std::vector<double> lengths = Numbers(run.out, "frame_duration");
  // These must hold before the loop indexes both lists; a seek that showed no frame would leave
  // them short.
  ASSERT_EQ(asked.size(), starts.size());
  ASSERT_EQ(asked.size(), lengths.size());
  for (std::size_t i = 0; i < asked.size(); ++i) {
    SCOPED_TRACE(asked[i]);
    // The position must lie in the half-open span of the frame: 0.3 falls in the one from 0.28 to
    // 0.32.
    EXPECT_LE(starts[i], asked[i]);
    EXPECT_LT(asked[i], starts[i] + lengths[i]);
    // The frame actually shown, whole: at 25 fps it starts on the 0.04 s grid
    // (5.5 s is inside the frame of 5.48 s), even though the decoder hands it
    // on cut at the position asked for.
    EXPECT_NEAR(std::round(starts[i] * 25), starts[i] * 25, 1e-6);
    EXPECT_NEAR(0.04, lengths[i], 1e-9);
  }
  // 5.5 × 25 = 137.5, so the frame is number 137 counted from zero, and 137 × 0.04 = 5.48.
  EXPECT_NEAR(5.48, starts[1], 1e-9);
  // How long a seek takes differs from run to run, so only the number of timings is checked.
  EXPECT_EQ(4u, Numbers(run.out, "ms").size());
}

TEST(VeltaProbe, PrintsOneFactPerLine) {
  const ToolRun run = RunTool({"--headless", "--seek", "1", Movie("av25.avi")});
  ASSERT_EQ(0, run.exitStatus) << run.err;
  const std::string head = "width: 320\nheight: 240\nfps: 25\nduration: 4.013\nrenderer: EVR\naudio: yes\n";
  EXPECT_EQ(head, run.out.substr(0, head.size()));
  // The text stops before the milliseconds for the same reason.
  EXPECT_NE(std::string::npos, run.out.find("seek 1: position 1, frame 1 + 0.04, "));
}

TEST(VeltaProbe, WindowedModeOpensInTheWindowedPlayer) {
  const ToolRun run = RunTool({"--headless", "--renderer", "vmr7windowed", "--json", Movie("av25.mp4")});
  ASSERT_EQ(0, run.exitStatus) << run.err;
  EXPECT_NE(std::string::npos, run.out.find("\"renderer\": \"Legacy Video Renderer\""));
  EXPECT_NE(std::string::npos, run.out.find("\"fps\": 25,"));
  EXPECT_NE(std::string::npos, run.out.find("\"audio\": true"));
}

// The size also shows that a picture taller than wide keeps its width and height in that order.
TEST(VeltaProbe, ForcedRendererIsReported) {
  const ToolRun run = RunTool({"--headless", "--renderer", "vmr7windowless", "--json", Movie("portrait.mp4")});
  ASSERT_EQ(0, run.exitStatus) << run.err;
  EXPECT_NE(std::string::npos, run.out.find("\"width\": 180, \"height\": 320"));
  EXPECT_NE(std::string::npos, run.out.find("\"renderer\": \"VMR7\""));
}

TEST(VeltaProbe, MovieThatCannotBeOpenedExitsWith2AndNamesIt) {
  for (const char* movie : {"audio.m4a", "garbage.mp4", "missing.avi"}) {
    SCOPED_TRACE(movie);
    const ToolRun run = RunTool({"--headless", Movie(movie)});
    EXPECT_EQ(2, run.exitStatus);
    EXPECT_EQ("", run.out);
    // The message gives the movie without folder or extension: for garbage.mp4 the part before the
    // point is garbage. The newline in the search makes sure that nothing follows the name.
    const std::string name = std::string(movie).substr(0, std::strcspn(movie, "."));
    EXPECT_NE(std::string::npos, run.err.find("velta-probe: Failed to open movie:" + name + "\n")) << run.err;
  }
}

// Passing true removes DISPLAY from the tool's environment, so the outcome is the same on a
// machine with a desktop. The error has to mention the option that would have helped.
TEST(VeltaProbe, WithoutDisplayAndWithoutHeadlessSaysSoAndExitsWith2) {
  const ToolRun run = RunTool({Movie("av25.mp4")}, true);
  EXPECT_EQ(2, run.exitStatus);
  EXPECT_NE(std::string::npos, run.err.find("--headless")) << run.err;
  EXPECT_EQ(0u, run.err.rfind("velta-probe: ", 0)) << run.err;
}

// The movie is a good one, so only the unknown renderer can cause the 64; a movie that fails to
// open gives 2.
TEST(VeltaProbe, UsageErrorExitsWith64) {
  const ToolRun run = RunTool({"--renderer", "vmr8", Movie("av25.mp4")});
  EXPECT_EQ(64, run.exitStatus);
  EXPECT_NE(std::string::npos, run.err.find("usage: velta-probe"));
}

}  // namespace
