// The script overview: hidden it changes nothing of the layout; shown, it
// lists every cue, keeps the current one selected through a run, and a
// click, a search or "Go to cue" (Ctrl+G) makes a cue the current one as the
// spinner does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Input.h"
#include "resources/ResourceIds.h"
#include "tests/testing/DialogDriver.h"
#include "tests/ui/testing/WindowReadings.h"

namespace {

// Each test gets a fresh fixture and so its own DialogDriver and window. Start() has to run first,
// because the other helpers read or drive controls of the open window.
class ScriptOverviewTest : public ::testing::Test {
 protected:
  // The countdown choice goes into the app before ui.Start(), so the window comes up with it and
  // the times below count from the click on the timer. The cues cover 0 to 2, 2 to 4 and 4 to 6
  // seconds. The second has two lines, which tells a cue's full text from its row in the list.
  void Start() {
    ui.app.CntDwnSel = 0;
    ASSERT_TRUE(ui.Start());
    ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", "|S0 D2 One|S2 D2 Two\r\nand more|S4 D2 Three")));
  }

  // LB_GETTEXT is given no buffer size, so a row must fit in 255 characters and its terminator.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    const HWND list = ui.Item(IDC_OVERVIEW_LIST);
    const int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char row[256] = "";
      SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(row));
      rows.emplace_back(row);
    }
    return rows;
  }
  // Zero-based, and LB_ERR (-1) when no row is selected. The spinner counts from 1, so row 2 goes
  // with SpinPos() 3.
  int Selected() const { return static_cast<int>(SendMessage(ui.Item(IDC_OVERVIEW_LIST), LB_GETCURSEL, 0, 0)); }

  // Ctrl+G, as the operator presses it.
  bool PressCtrlG() { return ui.KeyDown(VK_CONTROL) && ui.PressKey('G') && ui.KeyUp(VK_CONTROL); }

  // The focus comes first because Return goes to the control that has it. The find test relies on
  // Type replacing the old text: "e" after "MORE" must search for "e" alone.
  bool Enter(int field, const std::string& text) {
    return ui.Focus(field) && ui.Type(field, text) && ui.PressKey(VK_RETURN);
  }

  DialogDriver ui;
};

TEST_F(ScriptOverviewTest, HiddenByDefaultAndShownBesideALayoutThatKeepsItsPlaces) {
  Start();
  EXPECT_FALSE(ui.Visible(IDC_OVERVIEW_LIST));
  EXPECT_FALSE(ui.MenuChecked(ID_OVERVIEW_SHOW));
  const RECT window = WindowRect(ui);
  const std::vector<int> parts = {IDC_CUE_TEXT, IDC_CUE_STATUS, IDC_TIMER, IDC_MOVIE_PANE, IDC_VOLUME};
  std::vector<Place> before;
  // Taken while the panel is hidden, as the reference for both later comparisons. before[0] is the
  // cue text box, whose right edge bounds the list further down.
  for (int id : parts) before.push_back(PlaceOf(ui, id));

  ASSERT_TRUE(ui.ChooseMenu(ID_OVERVIEW_SHOW));
  EXPECT_TRUE(ui.Visible(IDC_OVERVIEW_LIST));
  EXPECT_TRUE(ui.MenuChecked(ID_OVERVIEW_SHOW));
  // The window grew by the panel; everything else kept its place and size.
  EXPECT_GT(WindowRect(ui).Width(), window.Width());
  for (std::size_t i = 0; i < parts.size(); ++i) EXPECT_EQ(PlaceOf(ui, parts[i]), before[i]) << parts[i];
  EXPECT_GE(PlaceOf(ui, IDC_OVERVIEW_LIST).x, before[0].x + before[0].width);

  // The same command hides the panel again, and the window must return to its exact former
  // rectangle, not just to its width.
  ASSERT_TRUE(ui.ChooseMenu(ID_OVERVIEW_SHOW));
  EXPECT_FALSE(ui.Visible(IDC_OVERVIEW_LIST));
  EXPECT_EQ(WindowRect(ui), window);
  for (std::size_t i = 0; i < parts.size(); ++i) EXPECT_EQ(PlaceOf(ui, parts[i]), before[i]) << parts[i];
}

TEST_F(ScriptOverviewTest, ListsEveryCueAndKeepsTheCurrentOneSelectedThroughARun) {
  Start();
  ASSERT_TRUE(ui.ChooseMenu(ID_OVERVIEW_SHOW));
  // A row holds the number, start, duration and only the first line of the text, so "and more" is
  // absent from row 2.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"1  00:00:00.0  00:00:02.0  One", "2  00:00:02.0  00:00:02.0  Two",
                                               "3  00:00:04.0  00:00:02.0  Three"}));
  EXPECT_EQ(Selected(), 0);
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  // 2.5 seconds in, cue 2 (2 to 4) is current; 2 more make 4.5, which falls in cue 3.
  ui.Advance(2500);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Two\r\nand more");
  EXPECT_EQ(Selected(), 1);
  ui.Advance(2000);
  EXPECT_EQ(Selected(), 2);
  ASSERT_TRUE(ui.PressKey(VK_HOME));
  EXPECT_EQ(Selected(), 0);
}

TEST_F(ScriptOverviewTest, AClickOnARowMakesItTheCurrentCueAndStopsARun) {
  Start();
  ASSERT_TRUE(ui.ChooseMenu(ID_OVERVIEW_SHOW));
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  ui.Advance(500);
  ASSERT_EQ(ui.Text(IDC_TIMER), "Running...");
  // The row index is zero-based, so 2 picks the third cue.
  ASSERT_TRUE(InjectListSelect(ui.Item(IDC_OVERVIEW_LIST), 2));
  ui.RunPending();
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Three");
  EXPECT_EQ(ui.SpinPos(), 3);
  EXPECT_EQ(ui.Text(IDC_TIMER), "Start Timer");
  ui.Advance(5000);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Three");
  // Enter on the list takes the selected row too.
  ASSERT_TRUE(InjectListSelect(ui.Item(IDC_OVERVIEW_LIST), 0));
  ASSERT_TRUE(ui.PressKey(VK_RETURN));
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "One");
}

TEST_F(ScriptOverviewTest, TheFindFieldGoesToTheNextCueHoldingItsText) {
  Start();
  ASSERT_TRUE(ui.ChooseMenu(ID_OVERVIEW_SHOW));
  // Matches "and more" in the second line of cue 2, so the search ignores case and covers text
  // that the row does not show.
  ASSERT_TRUE(Enter(IDC_OVERVIEW_FIND, "MORE"));
  EXPECT_EQ(ui.SpinPos(), 2);
  ASSERT_TRUE(Enter(IDC_OVERVIEW_FIND, "e"));  // One, Two ... and more, Three: the next after 2
  EXPECT_EQ(ui.SpinPos(), 3);
  ASSERT_TRUE(ui.PressKey(VK_RETURN));  // again: round to the first
  EXPECT_EQ(ui.SpinPos(), 1);
  EXPECT_TRUE(ui.MessageBoxTexts().empty());
  // A search without a match leaves the current cue alone and reports the text as typed.
  ASSERT_TRUE(Enter(IDC_OVERVIEW_FIND, "nowhere"));
  EXPECT_EQ(ui.SpinPos(), 1);
  EXPECT_EQ(ui.LastMessageBox(), "No cue holds \"nowhere\".");
}

TEST_F(ScriptOverviewTest, CtrlGGoesToACueByNumberOrByTime) {
  Start();
  ASSERT_TRUE(PressCtrlG());
  // The panel opens with the keyboard in its "go to" field.
  EXPECT_TRUE(ui.Visible(IDC_OVERVIEW_LIST));
  EXPECT_EQ(GetFocus(), ui.Item(IDC_OVERVIEW_GOTO));
  // A bare number is a cue number, not seconds: 3 seconds would fall in cue 2, but cue 3 is
  // expected.
  ASSERT_TRUE(ui.Type(IDC_OVERVIEW_GOTO, "3"));
  ASSERT_TRUE(ui.PressKey(VK_RETURN));
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Three");
  EXPECT_NE(GetFocus(), ui.Item(IDC_OVERVIEW_GOTO));  // the window has the keys again

  ASSERT_TRUE(PressCtrlG());
  // 3.5 seconds lies inside cue 2, which runs from 2 to 4, so the cue covering the time is taken,
  // not the next one to start.
  ASSERT_TRUE(ui.Type(IDC_OVERVIEW_GOTO, "0:03.5"));
  ASSERT_TRUE(ui.PressKey(VK_RETURN));
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Two\r\nand more");
  EXPECT_TRUE(ui.MessageBoxTexts().empty());

  ASSERT_TRUE(PressCtrlG());
  // Past the last of three cues: the current cue stays, and the message gives the valid range.
  ASSERT_TRUE(ui.Type(IDC_OVERVIEW_GOTO, "9"));
  ASSERT_TRUE(ui.PressKey(VK_RETURN));
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Two\r\nand more");
  EXPECT_EQ(ui.LastMessageBox(), "No cue 9: type a cue number (1 to 3) or a time such as 1:30.");
}

TEST_F(ScriptOverviewTest, AFirstStartWithThePanelShownMakesRoomForIt) {
  // Set before Start(), as a stored setting would be, so the panel is there from the first layout
  // and no menu command widens the window for it.
  ui.app.OverviewShown = true;
  Start();
  EXPECT_TRUE(ui.Visible(IDC_OVERVIEW_LIST));
  EXPECT_GE(WindowRect(ui).Width(), ui.dlg->minTrackWidth);
  const Place cueBox = PlaceOf(ui, IDC_CUE_TEXT);
  EXPECT_GT(cueBox.width, 0);
  EXPECT_GE(PlaceOf(ui, IDC_OVERVIEW_LIST).x, cueBox.x + cueBox.width);
}

TEST_F(ScriptOverviewTest, ItsStateIsKeptForTheNextStart) {
  Start();
  ASSERT_TRUE(ui.ChooseMenu(ID_OVERVIEW_SHOW));
  // Closing writes the panel's state into ui.app, which outlives the window; the second Start() on
  // the same driver reads it from there.
  ASSERT_TRUE(ui.Close());
  EXPECT_TRUE(ui.app.OverviewShown);
  ASSERT_TRUE(ui.Start());
  EXPECT_TRUE(ui.Visible(IDC_OVERVIEW_FIND));
  EXPECT_TRUE(ui.MenuChecked(ID_OVERVIEW_SHOW));
}

}  // namespace
