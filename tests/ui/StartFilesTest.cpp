// Files named on the command line open as the open dialogs open a confirmed
// choice: the same state, the same messages, the same player calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/ResourceIds.h"
#include "tests/testing/DialogDriver.h"

namespace {

using Strings = std::vector<std::string>;

struct StartCase {
  const char* name;
  const char* cueText;  // nullptr: the cue file does not exist
  const char* movieName;  // nullptr: no movie
  bool movieOpens;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

// What an operator and the player see after the opens, with the scratch
// folder's path taken out so that two drivers can be compared.
struct Outcome {
  Strings messages;
  Strings playerCalls;
  std::string cueStatus;
  std::string movieStatus;
  std::string cueText;
  std::string lastText;
  std::string lastMovie;
  std::string moviePath;
  bool cueShown = false;
  bool movieShown = false;

  bool operator==(const Outcome&) const = default;
};

std::string Relative(std::string text, const std::string& folder) {
  for (std::size_t at; (at = text.find(folder)) != std::string::npos;) text.replace(at, folder.size(), "<dir>");
  return text;
}

Outcome OutcomeOf(const DialogDriver& ui) {
  const std::string folder = ui.files.Path().string();
  Outcome o;
  o.messages = ui.MessageBoxTexts();
  for (const std::string& call : ui.players->calls) o.playerCalls.push_back(Relative(call, folder));
  o.cueStatus = ui.Text(IDC_CUE_STATUS);
  o.movieStatus = ui.Text(IDC_MOVIE_STATUS);
  o.cueText = ui.Text(IDC_CUE_TEXT);
  o.lastText = Relative(ui.app.LastTextPath, folder);
  o.lastMovie = Relative(ui.app.LastMoviePath, folder);
  o.moviePath = Relative(ui.dlg->moviePath, folder);
  o.cueShown = ui.Visible(IDC_CUE_TEXT);
  o.movieShown = ui.Visible(IDC_MOVIE_PANE);
  return o;
}

void Prepare(DialogDriver& ui, const StartCase& c, std::string* cuePath, std::string* moviePath) {
  ui.app.CntDwnSel = 0;
  ui.players->windowless.open = c.movieOpens;
  ui.players->windowed.open = c.movieOpens;
  *cuePath = c.cueText != nullptr ? ui.files.Write("show.txt", c.cueText) : (ui.files.Path() / "gone.txt").string();
  *moviePath = c.movieName != nullptr ? ui.files.Write(c.movieName, "") : "";
}

class StartFiles : public testing::TestWithParam<StartCase> {};

TEST_P(StartFiles, OpenAsTheirDialogsDo) {
  const StartCase& c = GetParam();

  // One driver at a time: each installs its own backend.
  Outcome expected;
  {
    DialogDriver byDialogs;
    std::string cuePath, moviePath;
    Prepare(byDialogs, c, &cuePath, &moviePath);
    ASSERT_TRUE(byDialogs.Start());
    byDialogs.players->ClearCalls();
    ASSERT_TRUE(byDialogs.OpenCueFile(cuePath));
    if (!moviePath.empty()) {
      ASSERT_TRUE(byDialogs.OpenMovieFile(moviePath));
    }
    expected = OutcomeOf(byDialogs);
  }

  DialogDriver byCommandLine;
  std::string cuePath, moviePath;
  Prepare(byCommandLine, c, &cuePath, &moviePath);
  byCommandLine.app.StartCueFile = cuePath;
  byCommandLine.app.StartMovie = moviePath;
  ASSERT_TRUE(byCommandLine.Start());  // runs the loop: the files open there
  const Outcome got = OutcomeOf(byCommandLine);
  EXPECT_EQ(got.messages, expected.messages);
  // The start's own calls (the first player attached to the pane) come
  // before the opens; the opens' calls are the same.
  ASSERT_GE(got.playerCalls.size(), expected.playerCalls.size());
  EXPECT_EQ(Strings(got.playerCalls.end() - static_cast<long>(expected.playerCalls.size()), got.playerCalls.end()),
            expected.playerCalls);
  EXPECT_EQ(got.cueStatus, expected.cueStatus);
  EXPECT_EQ(got.movieStatus, expected.movieStatus);
  EXPECT_EQ(got.cueText, expected.cueText);
  EXPECT_EQ(got.lastText, expected.lastText);
  EXPECT_EQ(got.lastMovie, expected.lastMovie);
  EXPECT_EQ(got.moviePath, expected.moviePath);
  EXPECT_EQ(got.cueShown, expected.cueShown);
  EXPECT_EQ(got.movieShown, expected.movieShown);

  // And what that is, in words.
  EXPECT_EQ(got.lastText, c.cueText != nullptr ? "<dir>/show.txt" : "<dir>/gone.txt");
  EXPECT_EQ(got.cueShown, c.cueText != nullptr);
  EXPECT_EQ(got.movieShown, c.movieName != nullptr && c.movieOpens);
  Strings messages;
  if (c.cueText == nullptr) messages.push_back("Unable to open file:gone.txt\rNo such file or directory");
  if (c.movieName != nullptr && !c.movieOpens) messages.push_back("Failed to open movie:clip");
  EXPECT_EQ(got.messages, messages);
  // Opened once: the post is taken, and nothing waits any more.
  EXPECT_TRUE(byCommandLine.app.StartCueFile.empty());
  EXPECT_TRUE(byCommandLine.app.StartMovie.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartFiles,
    testing::Values(StartCase{"CueFileAndMovie", "|S0 D2 One|D2 Two", "clip.mov", true},
                    StartCase{"CueFileOnly", "|S0 D2 One|D2 Two", nullptr, true},
                    StartCase{"MissingCueFileAndAMovie", nullptr, "clip.mp4", true},
                    StartCase{"MovieThatFails", "|S0 D2 One", "clip.mkv", false},
                    StartCase{"BothFail", nullptr, "clip.mxf", false}),
    [](const testing::TestParamInfo<StartCase>& info) { return info.param.name; });

TEST(StartFiles, WithoutFilesTheWindowStartsEmpty) {
  DialogDriver ui;
  ASSERT_TRUE(ui.Start());
  ui.RunPending();
  EXPECT_FALSE(ui.Visible(IDC_CUE_TEXT));
  EXPECT_FALSE(ui.Visible(IDC_MOVIE_PANE));
  EXPECT_TRUE(ui.MessageBoxTexts().empty());
  EXPECT_EQ(ui.players->CountOf("Open"), 0);
  EXPECT_STREQ(ui.app.LastTextPath, "");
}

}  // namespace
