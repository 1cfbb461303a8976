// Values no division or conversion may trust: a movie that reports a length
// of zero, a negative one, an infinite one or none at all (NaN), and a cue
// file that holds no cue. The sanitized build stops at any undefined
// arithmetic; the tests check the fallbacks the window shows instead.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "resources/ResourceIds.h"
#include "tests/testing/DialogDriver.h"

namespace {

struct LengthCase {
  const char* name;
  double seconds;
  const char* statusLine;  // the movie status line's second line
};

class MovieLengthTest : public ::testing::TestWithParam<LengthCase> {
 protected:
  void Open(const std::string& script) {
    ui.app.CntDwnSel = 0;
    ASSERT_TRUE(ui.Start());
    ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", script)));
    ui.players->windowless.duration = GetParam().seconds;
    ASSERT_TRUE(ui.OpenMovieFile(ui.files.Write("clip.mp4", "movie")));
  }

  DialogDriver ui;
};

TEST_P(MovieLengthTest, TheStatusLineShowsNoLengthItCannotFormat) {
  Open("|S0 D2 One");
  const std::string status = ui.Text(IDC_MOVIE_STATUS);
  EXPECT_EQ(status.substr(status.find('\r') + 1), GetParam().statusLine);
}

// A run on such a movie: the position computed from the clock, and the one
// the player reports, are never divided by the length.
TEST_P(MovieLengthTest, ARunShowsTheMovieSliderAtTheStart) {
  Open("|S0 D2 One|D2 Two");
  if (!ui.Visible(IDC_TIMER)) {
    EXPECT_FALSE(GetParam().seconds >= 0) << "only a movie without a usable length refuses the start point 0";
    return;
  }
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  ui.Advance(2500);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Two");
  EXPECT_EQ(ui.SliderPos(IDC_MOVIE_POS), 0);
  EXPECT_EQ(ui.Text(IDC_MOVIE_TIME), "00:00:02.5 ");
}

TEST_P(MovieLengthTest, FreePlayAndTheSlidersNeverDivideByTheLength) {
  Open("|Intro without timing");
  ASSERT_TRUE(ui.Visible(IDC_PLAY));
  ASSERT_TRUE(ui.MoveSlider(IDC_MOVIE_POS, 700));
  EXPECT_EQ(ui.players->CallsOf("Seek").back(), "Seek 0") << "no point of an unusable length but its start";
  ASSERT_TRUE(ui.Click(IDC_PLAY));
  ui.Advance(1000);
  EXPECT_EQ(ui.SliderPos(IDC_MOVIE_POS), 0);
  ASSERT_TRUE(ui.Click(IDC_PLAY));
  ASSERT_TRUE(ui.Type(IDC_MOVIE_TIME, "0:00:01"));
  ASSERT_TRUE(ui.Focus(IDC_CUE_TEXT));
  // A typed time is taken only within a length that holds it.
  EXPECT_EQ(ui.players->CallsOf("Seek").back(), std::isinf(GetParam().seconds) ? "Seek 1" : "Seek 0");
}

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(Lengths, MovieLengthTest,
                         ::testing::Values(LengthCase{"Zero", 0.0, "320x240 pix,  FPS:25.0,  D:00:00:00.0 "},
                                           LengthCase{"Negative", -5.0, "320x240 pix,  FPS:25.0,  D:"},
                                           LengthCase{"Infinite", Inf, "320x240 pix,  FPS:25.0,  D:"},
                                           LengthCase{"Unknown", NaN, "320x240 pix,  FPS:25.0,  D:"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A loaded file of delimiters only: loaded, but without a record to read.
class EmptyScriptTest : public ::testing::Test {
 protected:
  void Open() {
    ui.app.CntDwnSel = 0;
    ASSERT_TRUE(ui.Start());
    ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("empty.txt", "|||")));
  }

  DialogDriver ui;
};

TEST_F(EmptyScriptTest, TheFileShowsAsLoadedWithNoCue) {
  Open();
  EXPECT_EQ(ui.Text(IDC_CUE_STATUS), "CUE FILE:empty.txt\rCue:0 of 0");
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "");
  EXPECT_TRUE(ui.Visible(IDC_CUE_STATUS));
  EXPECT_TRUE(ui.MenuEnabled(ID_CUE_SHUT));
  EXPECT_FALSE(ui.Visible(IDC_TIMER)) << "nothing to run";
}

TEST_F(EmptyScriptTest, StepsKeysAndTheSpinnerChangeNothing) {
  Open();
  ASSERT_TRUE(ui.PressKey(VK_RIGHT));
  ASSERT_TRUE(ui.PressKey(VK_LEFT));
  ASSERT_TRUE(ui.PressKey(VK_ESCAPE));
  ASSERT_TRUE(ui.ClickSpin(1));
  ASSERT_TRUE(ui.ClickSpin(-1));
  EXPECT_EQ(ui.dlg->cueList.current, 0);
  EXPECT_EQ(ui.Text(IDC_CUE_STATUS), "CUE FILE:empty.txt\rCue:0 of 0");
}

TEST_F(EmptyScriptTest, AMovieDoesNotMakeItRunnable) {
  Open();
  ASSERT_TRUE(ui.OpenMovieFile(ui.files.Write("clip.mp4", "movie")));
  EXPECT_FALSE(ui.Visible(IDC_TIMER));
  EXPECT_TRUE(ui.Visible(IDC_PLAY)) << "free play stays possible";
  ASSERT_TRUE(ui.Click(IDC_PLAY));
  EXPECT_EQ(ui.Text(IDC_PLAY), "PAUSE");
}
}  // namespace
