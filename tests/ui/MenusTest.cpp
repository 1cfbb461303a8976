// The run-time menus at work: check marks, greying, and what each choice
// changes in the window.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "resources/ResourceIds.h"
#include "tests/testing/DialogDriver.h"
#include "tests/ui/testing/WindowReadings.h"

namespace {

using Flags = std::vector<bool>;
using Strings = std::vector<std::string>;

// The second line of the cue status line up to its first two spaces:
// "Cue:2 of 3".
std::string CueCount(const DialogDriver& ui) {
  const std::string status = ui.Text(IDC_CUE_STATUS);
  const std::size_t line = status.find('\r');
  // A status of one line comes back whole, so a failed comparison prints what the window really
  // showed.
  if (line == std::string::npos) return status;
  const std::string second = status.substr(line + 1);
  // If there are no two spaces, find gives npos and substr keeps the rest of the line.
  return second.substr(0, second.find("  "));
}

TEST(MenusTest, ChoosingACountdownMovesTheTickAndSetsItsLength) {
  DialogDriver ui;
  ASSERT_TRUE(ui.Start());
  // The window starts on index 1, so both choices move the tick: index 4 is 20 seconds, and the
  // first item, NONE, is a length of 0.
  ASSERT_TRUE(ui.ChooseMenu(ID_COUNTDOWN_FIRST + 4));
  EXPECT_EQ(Ticks(ui, MenuPosTiming, SubPosCountdown), (Flags{false, false, false, false, true, false}));
  EXPECT_EQ(ui.dlg->CntDwnSel, 4);
  EXPECT_EQ(ui.dlg->countdownSeconds, 20);
  ASSERT_TRUE(ui.ChooseMenu(ID_COUNTDOWN_FIRST));
  EXPECT_EQ(Ticks(ui, MenuPosTiming, SubPosCountdown), (Flags{true, false, false, false, false, false}));
  EXPECT_EQ(ui.dlg->countdownSeconds, 0);
}

TEST(MenusTest, ChoosingAMovieSizeMovesTheTickAndSetsTheBox) {
  DialogDriver ui;
  ASSERT_TRUE(ui.Start());
  ASSERT_TRUE(ui.ChooseMenu(ID_MOVSIZE_FIRST));
  EXPECT_EQ(Ticks(ui, MenuPosDisplay, SubPosMovieSize), (Flags{true, false, false, false}));
  EXPECT_EQ(ui.dlg->boxWidth, 240);
  EXPECT_EQ(ui.dlg->boxHeight, 240);
}

// Only the four sizes of the table exist; a command for the rest of the
// range must not read past it.
TEST(MenusTest, AMovieSizeCommandBeyondTheFourSizesIsIgnored) {
  DialogDriver ui;
  ASSERT_TRUE(ui.Start());
  for (UINT id = ID_MOVSIZE_FIRST + 4; id <= ID_MOVSIZE_LAST; ++id) {
    // The menu has no items with these ids, so the command is sent straight to the window. The
    // zero high word marks it as coming from a menu.
    SendMessage(ui.dlg->m_hWnd, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
  }
  // Index 1 and 320 are the values the window started with.
  EXPECT_EQ(ui.dlg->MovSizSel, 1);
  EXPECT_EQ(ui.dlg->boxWidth, 320);
}

// Countdown items grey while a countdown or a run is under way; the run
// started here came from a countdown, which greyed them.
TEST(MenusTest, CountdownItemsAreGreyDuringACountdownAndTheRunAfterItAndUsableOnceReady) {
  DialogDriver ui;
  ui.app.CntDwnSel = 1;
  ASSERT_TRUE(ui.Start());
  ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", "|D10 One|D10 Two")));
  ASSERT_EQ(ui.Text(IDC_TIMER), "Start Timer");
  // The flags answer "is it grey?", so all false means all six items can be chosen.
  const Flags allEnabled(6, false);
  const Flags allGrey(6, true);
  EXPECT_EQ(Greyed(ui, MenuPosTiming, SubPosCountdown), allEnabled);

  ASSERT_TRUE(ui.Click(IDC_TIMER));
  ASSERT_EQ(ui.dlg->runState, RunState::Countdown);
  EXPECT_EQ(Greyed(ui, MenuPosTiming, SubPosCountdown), allGrey);
  // The refused choice must leave the length alone: it is still the 5 seconds of index 1.
  EXPECT_FALSE(ui.ChooseMenu(ID_COUNTDOWN_FIRST)) << "a grey item sends no command";
  EXPECT_EQ(ui.dlg->countdownSeconds, 5);

  // 5000 ms is the whole countdown, so the run begins by itself, without a second click.
  ui.Advance(5000);
  ASSERT_EQ(ui.dlg->runState, RunState::Running);
  EXPECT_EQ(Greyed(ui, MenuPosTiming, SubPosCountdown), allGrey);

  // The same button that started the countdown ends the run, and the items come back with the
  // Ready state.
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  ASSERT_EQ(ui.dlg->runState, RunState::Ready);
  EXPECT_EQ(Greyed(ui, MenuPosTiming, SubPosCountdown), allEnabled);
}

TEST(MenusTest, WithNothingRunnableTheCountdownItemsStayUsable) {
  DialogDriver ui;
  ASSERT_TRUE(ui.Start());
  ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", "|No timing at all")));
  // The cue has no duration, so there is nothing to run. This state counts as idle for the menu,
  // just as Ready does.
  ASSERT_EQ(ui.dlg->runState, RunState::Disabled);
  EXPECT_EQ(Greyed(ui, MenuPosTiming, SubPosCountdown), Flags(6, false));
}

TEST(MenusTest, WithAMovieTheFpsMenuHoldsOneGreyTickedItemWithTheMoviesRate) {
  DialogDriver ui;
  ui.app.FPSSel = 3;
  // The rate is set before opening, because the window takes it from the player when the movie
  // opens. 29.97 is not in the table, so it cannot come from a stored choice.
  ui.players->windowless.fps = 29.97;
  ASSERT_TRUE(ui.Start());
  ASSERT_TRUE(ui.OpenMovieFile(ui.files.Write("clip.mp4", "")));
  EXPECT_EQ(ui.MenuItemTexts(MenuPosTiming, SubPosMovieFps), (Strings{"29.97"}));
  // The single item takes the first id of the range. Being grey it sends no command, so it cannot
  // be taken for a choice of 24.
  EXPECT_EQ(ItemIds(ui, MenuPosTiming, SubPosMovieFps), (std::vector<UINT>{ID_FPS_FIRST}));
  EXPECT_EQ(Ticks(ui, MenuPosTiming, SubPosMovieFps), (Flags{true}));
  EXPECT_EQ(Greyed(ui, MenuPosTiming, SubPosMovieFps), (Flags{true}));
  EXPECT_DOUBLE_EQ(ui.dlg->fps, 29.97);
  EXPECT_EQ(ui.dlg->FPSSel, 3) << "the operator's choice is kept for saving";

  ASSERT_TRUE(ui.ChooseMenu(ID_MOVIE_SHUT));
  // Shutting the movie rebuilds the five items from the kept index 3, which ticks 50 and puts it
  // back in force.
  EXPECT_EQ(ui.MenuItemTexts(MenuPosTiming, SubPosMovieFps), (Strings{"24", "25", "30", "50", "60"}));
  EXPECT_EQ(Ticks(ui, MenuPosTiming, SubPosMovieFps), (Flags{false, false, false, true, false}));
  EXPECT_EQ(Greyed(ui, MenuPosTiming, SubPosMovieFps), Flags(5, false));
  EXPECT_EQ(ui.dlg->fps, 50.0);
}

TEST(MenusTest, ChoosingAFrameRateRetimesCuesGivenInFrames) {
  DialogDriver ui;
  ASSERT_TRUE(ui.Start());
  ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", "|S0 D4F12 One|Two")));
  ASSERT_EQ(ui.dlg->cueList.count, 2);
  // D4F12 is 4 seconds and 12 frames. At the default 25 frames a second that is 4 + 12 / 25 =
  // 4.48.
  EXPECT_DOUBLE_EQ(ui.dlg->cueList.records[0].duration, 4.48);
  ASSERT_TRUE(ui.ChooseMenu(ID_FPS_FIRST + 3));  // 50
  EXPECT_EQ(Ticks(ui, MenuPosTiming, SubPosMovieFps), (Flags{false, false, false, true, false}));
  // The same 12 frames at 50 a second last 0.24, so the loaded cue is retimed to 4.24 without
  // opening the file again by hand.
  EXPECT_DOUBLE_EQ(ui.dlg->cueList.records[0].duration, 4.24);
  // The space after 04.2 is part of the search, so the status must stop at one decimal.
  EXPECT_NE(ui.Text(IDC_CUE_STATUS).find("D:00:00:04.2 "), std::string::npos) << ui.Text(IDC_CUE_STATUS);
}

TEST(MenusTest, ChoosingADelimiterWithoutACueFileOnlyMovesTheTick) {
  DialogDriver ui;
  ASSERT_TRUE(ui.Start());
  ASSERT_TRUE(ui.ChooseMenu(ID_DELIM_FIRST + 1));
  EXPECT_EQ(Ticks(ui, MenuPosFile, SubPosDelimiter),
            (Flags{false, true, false, false, false, false, false, false, false, false}));
  EXPECT_EQ(ui.dlg->delimiter, '#');
  EXPECT_FALSE(CueFileLoaded(ui.dlg->cueList));
  // With no file loaded there is nothing to read again, so no error may appear.
  EXPECT_TRUE(ui.MessageBoxTexts().empty());
}

TEST(MenusTest, ChoosingADelimiterWithACueFileReadsTheFileAgainAtOnce) {
  DialogDriver ui;
  ASSERT_TRUE(ui.Start());
  // One text that splits both ways: "|" gives "One#Two#Three" and "Four", while "#" gives "|One",
  // "Two" and "Three|Four".
  ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", "|One#Two#Three|Four")));
  ASSERT_EQ(CueCount(ui), "Cue:1 of 2");
  // Moves off the first cue, so that the return to index 0 after the new reading can be seen.
  ASSERT_TRUE(ui.ClickSpin(1));
  ASSERT_EQ(ui.dlg->cueList.current, 1);

  ASSERT_TRUE(ui.ChooseMenu(ID_DELIM_FIRST + 1));  // "#"
  EXPECT_EQ(CueCount(ui), "Cue:1 of 3");
  EXPECT_EQ(ui.dlg->cueList.current, 0);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "|One");
  EXPECT_TRUE(ui.Visible(IDC_CUE_TEXT));
}

// The new delimiter stays in force; the cues stay as they were read.
TEST(MenusTest, AFailedReReadKeepsTheCuesAndReportsTheFile) {
  DialogDriver ui;
  ASSERT_TRUE(ui.Start());
  const std::string path = ui.files.Write("show.txt", "|One#Two|Three");
  ASSERT_TRUE(ui.OpenCueFile(path));
  // The file goes away after it was read, so the reading caused by the new delimiter is the one
  // that fails.
  std::filesystem::remove(path);
  ui.ClearMessageBoxes();

  ASSERT_TRUE(ui.ChooseMenu(ID_DELIM_FIRST + 1));
  // The message names the file without its folder, then a carriage return and the system's reason.
  // The list was cleared before the choice, so exactly one box must have appeared.
  EXPECT_EQ(ui.MessageBoxTexts(), (Strings{"Unable to open file:show.txt\rNo such file or directory"}));
  EXPECT_EQ(ui.dlg->delimiter, '#');
  EXPECT_TRUE(ui.MenuChecked(ID_DELIM_FIRST + 1));
  EXPECT_EQ(CueCount(ui), "Cue:1 of 2");
  // The path stays with the cues that were kept.
  EXPECT_EQ(std::string(ui.dlg->cueList.path), path);
}

TEST(MenusTest, ShutItemsFollowWhatIsLoaded) {
  DialogDriver ui;
  ASSERT_TRUE(ui.Start());
  ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", "|One")));
  // The two Shut items are independent: each step loads or shuts one thing, and the other item
  // must keep its state.
  EXPECT_TRUE(ui.MenuEnabled(ID_CUE_SHUT));
  EXPECT_FALSE(ui.MenuEnabled(ID_MOVIE_SHUT));
  ASSERT_TRUE(ui.OpenMovieFile(ui.files.Write("clip.mp4", "")));
  EXPECT_TRUE(ui.MenuEnabled(ID_MOVIE_SHUT));
  ASSERT_TRUE(ui.ChooseMenu(ID_CUE_SHUT));
  EXPECT_FALSE(ui.MenuEnabled(ID_CUE_SHUT));
  EXPECT_TRUE(ui.MenuEnabled(ID_MOVIE_SHUT));
  ASSERT_TRUE(ui.ChooseMenu(ID_MOVIE_SHUT));
  EXPECT_FALSE(ui.MenuEnabled(ID_MOVIE_SHUT));
}

}  // namespace
