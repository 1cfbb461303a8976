// The prompter output: it shows what the cue box shows at the same moment
// through a countdown, a chained run, steps and a stop; it goes full-screen on
// the screen without the main window; it never takes the keyboard; and its
// choices come back at the next start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/Prompter.h"
#include "resources/ResourceIds.h"
#include "tests/testing/DialogDriver.h"
#include "ui/OutputScreen.h"

namespace {

const std::vector<ScreenInfo> TwoScreens = {
    {"DP-1", RECT{0, 0, 1280, 1024}},
    {"HDMI-1", RECT{1280, 0, 1280 + 1920, 1080}},
};

class OutputWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ui.backend.SetScreens(TwoScreens); }

  void Start(const char* script = "|D2 One|D2 Two|D2 Three", int countdownSelection = 1) {
    ui.app.CntDwnSel = countdownSelection;
    ASSERT_TRUE(ui.Start());
    ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", script)));
  }

  HWND Output() const { return ui.dlg->output.m_hWnd; }
  const PrompterState& Shown() const {
    const PrompterState* state = GetPrompterState(Output());
    EXPECT_NE(state, nullptr);
    static const PrompterState none;
    return state != nullptr ? *state : none;
  }

  DialogDriver ui;
};

TEST_F(OutputWindowTest, FollowsTheCueBoxThroughACountdownAChainedRunAStepAndAStop) {
  Start();
  ASSERT_TRUE(ui.ChooseMenu(ID_OUTPUT_SHOW));
  ASSERT_TRUE(ui.ChooseMenu(ID_OUTPUT_CLOCK));
  ASSERT_NE(Output(), nullptr);
  EXPECT_EQ(Shown().text, "One");
  EXPECT_EQ(Shown().clock, "");

  ASSERT_TRUE(ui.Click(IDC_TIMER));
  struct Moment {
    DWORD advance;
    const char* text;
  };
  // A 5 s countdown, then One (2 s) chained to Two (2 s) chained to Three.
  const Moment moments[] = {{50, "One"},           {100, "Countdown:5"}, {1000, "Countdown:4"},
                            {3000, "Countdown:1"}, {900, "One"},         {1000, "One"},
                            {1000, "Two"},         {2000, "Three"}};
  for (const Moment& m : moments) {
    ui.Advance(m.advance);
    SCOPED_TRACE(m.text);
    EXPECT_EQ(ui.Text(IDC_CUE_TEXT), m.text);
    EXPECT_EQ(Shown().text, ui.Text(IDC_CUE_TEXT));
    // The countdown and the time left, as the clock shows them.
    EXPECT_EQ(Shown().clock, ui.Visible(IDC_CLOCK) ? ui.Text(IDC_CLOCK) : "");
  }
  EXPECT_NE(Shown().clock, "");

  // A step stops the run on the cue stepped to; the clock goes.
  ASSERT_TRUE(ui.PressKey(VK_PRIOR));
  EXPECT_EQ(ui.Text(IDC_TIMER), "Start Timer");
  EXPECT_EQ(Shown().text, "Two");
  EXPECT_EQ(Shown().clock, "");

  // Started again and stopped by Escape, it stays on the cue the run reached.
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  ui.Advance(5000 + 2500);
  EXPECT_EQ(Shown().text, "Three");
  ASSERT_TRUE(ui.PressKey(VK_ESCAPE));
  EXPECT_EQ(Shown().text, "Three");
  EXPECT_EQ(Shown().clock, "");
}

TEST_F(OutputWindowTest, ShowsTheNextCueOnlyWhenTicked) {
  Start();
  ASSERT_TRUE(ui.ChooseMenu(ID_OUTPUT_SHOW));
  EXPECT_EQ(Shown().next, "");
  ASSERT_TRUE(ui.ChooseMenu(ID_OUTPUT_NEXT));
  EXPECT_EQ(Shown().next, "Two");
  EXPECT_TRUE(Shown().look.nextShown);
  ASSERT_TRUE(ui.PressKey(VK_END));
  EXPECT_EQ(Shown().text, "Three");
  EXPECT_EQ(Shown().next, "");
}

TEST_F(OutputWindowTest, GoesFullScreenOnTheScreenWithoutTheMainWindowAndLightOnDark) {
  Start();
  ASSERT_TRUE(ui.ChooseMenu(ID_OUTPUT_SHOW));
  RECT rect;
  ASSERT_TRUE(GetWindowRect(Output(), &rect));
  EXPECT_EQ(rect, TwoScreens[1].rect);
  EXPECT_NE(GetWindowLong(Output(), GWL_STYLE) & WS_POPUP, 0);
  EXPECT_EQ(GetWindowLong(Output(), GWL_STYLE) & WS_CAPTION, 0);
  EXPECT_TRUE(IsWindowVisible(Output()));
  EXPECT_EQ(Shown().look.text, RGB(255, 255, 255));
  EXPECT_EQ(Shown().look.background, RGB(0, 0, 0));
  EXPECT_TRUE(ui.MenuChecked(ID_OUTPUT_SHOW));
  EXPECT_EQ(ui.MenuItemTexts(MenuPosOutput, SubPosOutputScreen),
            (std::vector<std::string>{"DP-1 (1280 x 1024)", "HDMI-1 (1920 x 1080)"}));
  EXPECT_TRUE(ui.MenuChecked(ID_OUTPUT_SCREEN_FIRST + 1));
}

TEST_F(OutputWindowTest, IsAnOrdinaryWindowBesideTheMainWindowOnASingleScreen) {
  ui.backend.SetScreens({});
  Start();
  ASSERT_TRUE(ui.ChooseMenu(ID_OUTPUT_SHOW));
  EXPECT_NE(GetWindowLong(Output(), GWL_STYLE) & WS_THICKFRAME, 0);
  EXPECT_EQ(GetWindowLong(Output(), GWL_STYLE) & WS_POPUP, 0);
  // Its close box closes it and unticks the menu item.
  ASSERT_TRUE(InjectClose(Output()));
  ui.RunPending();
  EXPECT_EQ(Output(), nullptr);
  EXPECT_FALSE(ui.MenuChecked(ID_OUTPUT_SHOW));
}

TEST_F(OutputWindowTest, NeverTakesTheKeyboardFromTheMainWindow) {
  Start();
  ASSERT_TRUE(ui.Focus(IDC_FONT_SIZE));
  const HWND focus = GetFocus();
  ASSERT_TRUE(ui.ChooseMenu(ID_OUTPUT_SHOW));
  EXPECT_EQ(GetFocus(), focus);
  EXPECT_EQ(GetActiveWindow(), ui.dlg->m_hWnd);
  // Neither a program's call nor a click gives it the keyboard.
  SetFocus(Output());
  SetActiveWindow(Output());
  InjectFocus(Output());
  ui.RunPending();
  EXPECT_EQ(GetFocus(), focus);
  EXPECT_EQ(GetActiveWindow(), ui.dlg->m_hWnd);
  // The keys still step the cues, and the output follows.
  ASSERT_TRUE(ui.PressKey(VK_NEXT));
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Two");
  EXPECT_EQ(Shown().text, "Two");
}

TEST_F(OutputWindowTest, ItsChoicesAndItsScreenComeBackAtTheNextStart) {
  ui.app.SetExeName("velta");
  ui.app.SetRegistryKey("Velta");
  ui.app.ReadSettings();
  Start();
  for (UINT id : {ID_OUTPUT_SHOW, ID_OUTPUT_MIRROR, ID_OUTPUT_FLIP, ID_OUTPUT_NEXT, ID_OUTPUT_CLOCK, ID_OUTPUT_MARGIN,
                  ID_OUTPUT_FIT_EACH, ID_OUTPUT_SCHEME_FIRST + 3, ID_OUTPUT_FONT_FIRST + 2}) {
    ASSERT_TRUE(ui.ChooseMenu(id)) << id;
  }
  // The operator puts it on the main window's own screen.
  ASSERT_TRUE(ui.ChooseMenu(ID_OUTPUT_SCREEN_FIRST + 0));
  RECT rect;
  ASSERT_TRUE(GetWindowRect(Output(), &rect));
  EXPECT_EQ(rect, TwoScreens[0].rect);
  ASSERT_TRUE(ui.Close());
  ui.app.ExitInstance();

  // What is read comes from the file, not from what the close left behind.
  ui.app.Output = OutputChoices{};
  ui.app.ReadSettings();
  const OutputChoices& read = ui.app.Output;
  EXPECT_TRUE(read.open);
  EXPECT_EQ(read.screen, "DP-1");
  EXPECT_EQ(read.scheme, 3);
  EXPECT_EQ(read.font, 2);
  EXPECT_TRUE(read.mirror && read.flip && read.next && read.clock && read.margin && read.fitEach);
  ASSERT_TRUE(ui.Start());
  const HWND output = Output();
  ASSERT_NE(output, nullptr);
  ASSERT_TRUE(GetWindowRect(output, &rect));
  EXPECT_EQ(rect, TwoScreens[0].rect);
  const PrompterState* state = GetPrompterState(output);
  ASSERT_NE(state, nullptr);
  EXPECT_TRUE(state->look.mirror && state->look.flip && state->look.margin && state->look.fitEach);
  EXPECT_EQ(state->look.text, OutputSchemes[3].text);
  EXPECT_EQ(state->look.face, OutputFonts[2]);
  EXPECT_TRUE(ui.MenuChecked(ID_OUTPUT_MIRROR));
  EXPECT_TRUE(ui.MenuChecked(ID_OUTPUT_SCHEME_FIRST + 3));
}

TEST_F(OutputWindowTest, AStoredScreenThatIsGoneGivesWayToTheScreenWithoutTheMainWindow) {
  ui.app.Output.open = true;
  ui.app.Output.screen = "VGA-9";
  Start();
  ASSERT_NE(Output(), nullptr);
  RECT rect;
  ASSERT_TRUE(GetWindowRect(Output(), &rect));
  EXPECT_EQ(rect, TwoScreens[1].rect);
  ASSERT_TRUE(ui.Close());
  EXPECT_EQ(ui.app.Output.screen, "VGA-9");  // kept for when it is plugged in again
}

TEST(ChooseOutputScreen, PicksTheStoredScreenElseOneWithoutTheMainWindow) {
  const RECT onFirst{100, 100, 900, 700};
  const RECT onSecond{1500, 100, 2300, 700};
  EXPECT_EQ(ChooseOutputScreen(TwoScreens, "", onFirst), 1);
  EXPECT_EQ(ChooseOutputScreen(TwoScreens, "", onSecond), 0);
  EXPECT_EQ(ChooseOutputScreen(TwoScreens, "HDMI-1", onSecond), 1);
  EXPECT_EQ(ChooseOutputScreen(TwoScreens, "gone", onSecond), 0);
  EXPECT_EQ(ChooseOutputScreen({TwoScreens[0]}, "", onFirst), 0);
  EXPECT_EQ(ChooseOutputScreen({}, "", onFirst), -1);
}

}  // namespace
