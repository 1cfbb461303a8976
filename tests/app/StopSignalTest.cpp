// Ctrl+C and SIGTERM close the real program as its close box does: it ends
// normally and its settings are written. Run on Qt's offscreen platform,
// where no one could answer a message box either.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/RunningVelta.h"
#include "tests/testing/ScratchFolder.h"

namespace {

using namespace program_test;

struct SignalCase {
  const char* name;
  int signal;
  bool cueFileExists;  // false: the start shows "Unable to open file:", a box nobody sees
  // A movie named too, and a script with a gap, whose timing message
  // ("Bad sequence") the start and the movie's open show: the signal closes the
  // boxes and then the window, in the middle of the open. Without an X display
  // the movie is drawn nowhere and opens all the same (GStreamer's GL sink,
  // made there, crashed the program in its thread).
  bool withMovie = false;
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class StopSignal : public testing::TestWithParam<SignalCase> {};

TEST_P(StopSignal, ClosesTheWindowAndWritesTheSettings) {
  const SignalCase& c = GetParam();
  ScratchFolder folder;
  std::filesystem::create_directories(folder.Path() / "Velta");
  const std::string settings = (folder.Path() / "Velta" / "velta.ini").string();
  std::ofstream(settings) << "[Params]\nCntDwnSel=0\nFPSSel=3\n";
  const char* script = c.withMovie ? "|S0 D1 One|S2 D1 Two|S3 Three" : "|S0 D2 One|D2 Two";
  const std::string cues =
      c.cueFileExists ? folder.Write("show.txt", script) : (folder.Path() / "gone.txt").string();
  std::vector<std::string> args = {cues};
  std::string movie;
  if (c.withMovie) {
#ifdef VELTA_MOVIE_DIR
    movie = std::string(VELTA_MOVIE_DIR) + "/counter25.mp4";
    args.push_back(movie);
#else
    GTEST_SKIP() << "built without the movie fixtures";
#endif
  }

  RunningVelta velta(folder, args);
  ASSERT_GT(velta.Pid(), 0);
  // The program says where its window is and how to stop it once it can be
  // stopped that way.
  ASSERT_TRUE(PollFor(std::chrono::seconds(60), [&] { return velta.Err().find("Ctrl+C") != std::string::npos; }))
      << velta.Err();
  EXPECT_NE(velta.Err().find("velta: the window is on Qt's offscreen platform"), std::string::npos) << velta.Err();
  EXPECT_NE(velta.Err().find("kill " + std::to_string(velta.Pid())), std::string::npos) << velta.Err();

  ASSERT_EQ(kill(velta.Pid(), c.signal), 0);
  ASSERT_TRUE(velta.WaitForExit(std::chrono::seconds(60))) << "still running after the signal";
  ASSERT_TRUE(WIFEXITED(velta.Status())) << "ended by signal " << WTERMSIG(velta.Status()) << "\n" << velta.Err();
  EXPECT_EQ(WEXITSTATUS(velta.Status()), 0) << velta.Err();

  // All thirteen values, the changed ones as the run left them.
  const std::string written = Slurp(settings);
  EXPECT_NE(written.find("\nLastTextPath=" + cues + "\n"), std::string::npos) << written;
  if (c.withMovie) {
    EXPECT_NE(written.find("\nLastMoviePath=" + movie + "\n"), std::string::npos) << written;
  }
  EXPECT_NE(written.find("\nCntDwnSel=0\n"), std::string::npos) << written;
  EXPECT_NE(written.find("\nFPSSel=3\n"), std::string::npos) << written;
  for (const char* entry : {"FntSizSel=", "DelimSel=", "WinPosLeft=", "WinPosBottom=", "LastMoviePath=", "AudioVolume=",
                            "Mute=", "MovSizSel="}) {
    EXPECT_NE(written.find(std::string("\n") + entry), std::string::npos) << entry << "\n" << written;
  }
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignal,
                         testing::Values(SignalCase{"Interrupt", SIGINT, true}, SignalCase{"Terminate", SIGTERM, true},
                                         SignalCase{"InterruptOverAMessageBox", SIGINT, false},
                                         SignalCase{"TerminateOverAMessageBox", SIGTERM, false},
                                         SignalCase{"TerminateWhileAMovieOpens", SIGTERM, true, true}),
                         [](const testing::TestParamInfo<SignalCase>& info) { return info.param.name; });

}  // namespace
