// The frame of the main window: what closes it and what does not, the
// system menu with the About box, the colours of the cue text box and the
// minimised icon.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "platform/core/Gdi.h"
#include "platform/core/Input.h"
#include "platform/core/Paint.h"
#include "resources/ResourceIds.h"
#include "tests/testing/DialogDriver.h"
#include "tests/ui/testing/WindowReadings.h"
#include "ui/AboutDlg.h"

namespace {

// A dialog by default turns Enter into IDOK and Escape into IDCANCEL, and either would end it. The
// keys are tried on the empty window and again with the focus in the cue text box, since the
// focused control has a say in what a key does.
TEST(ShellTest, EnterAndEscapeNeverCloseTheWindow) {
  DialogDriver ui;
  ASSERT_TRUE(ui.Start());
  ASSERT_TRUE(ui.PressKey(VK_RETURN));
  ASSERT_TRUE(ui.PressKey(VK_ESCAPE));
  EXPECT_TRUE(ui.IsOpen());
  ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", "|One|Two")));
  ASSERT_TRUE(ui.Focus(IDC_CUE_TEXT));
  ASSERT_TRUE(ui.PressKey(VK_RETURN));
  ASSERT_TRUE(ui.PressKey(VK_ESCAPE));
  EXPECT_TRUE(ui.IsOpen());
}

// Sends the two commands straight to the window, so the result does not depend on how keys are
// handled. Visibility is checked as well because EndDialog hides a dialog.
TEST(ShellTest, OkAndCancelCommandsDoNotEndTheDialog) {
  DialogDriver ui;
  ASSERT_TRUE(ui.Start());
  SendMessage(ui.dlg->m_hWnd, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
  SendMessage(ui.dlg->m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
  ui.RunPending();
  EXPECT_TRUE(ui.IsOpen());
  EXPECT_TRUE(IsWindowVisible(ui.dlg->m_hWnd));
}

// The close box, Alt+F4 and the system menu's Close all arrive as SC_CLOSE.
TEST(ShellTest, TheSystemCloseGoesThroughOnCloseAndHandsTheSettingsBack) {
  DialogDriver ui;
  ASSERT_TRUE(ui.Start());
  // The offset from the first countdown command is the stored choice, so this must come back as
  // CntDwnSel 5.
  ASSERT_TRUE(ui.ChooseMenu(ID_COUNTDOWN_FIRST + 5));
  // Read now, because the window no longer exists once the close has gone through.
  const RECT window = WindowRect(ui);
  ASSERT_TRUE(InjectSysCommand(ui.dlg->m_hWnd, SC_CLOSE));
  ui.RunPending();
  EXPECT_FALSE(ui.IsOpen());
  EXPECT_EQ(ui.app.CntDwnSel, 5);
  EXPECT_EQ((RECT{ui.app.WinPosLeft, ui.app.WinPosTop, ui.app.WinPosRight, ui.app.WinPosBottom}), window);
  // The dialog object outlives its window, so its members can still be read here. The font and the
  // player must be gone by then, and the equal counts show that no player was left undeleted.
  EXPECT_EQ(ui.dlg->cueFont, nullptr);
  EXPECT_EQ(ui.dlg->player, nullptr);
  EXPECT_EQ(ui.players->playersDeleted, ui.players->playersMade);
}

// The close arrives while the timer is running and a movie is open. A player draws into a pane of
// the window, so the order matters: the player goes first, then the pane.
TEST(ShellTest, ClosingDuringARunDeletesThePlayerWhileItsPaneStillExists) {
  DialogDriver ui;
  ASSERT_TRUE(ui.Start());
  ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", "|S0 D5 One|S5 D5 Two")));
  ASSERT_TRUE(ui.OpenMovieFile(ui.files.Write("clip.mp4", "")));
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  ASSERT_TRUE(InjectSysCommand(ui.dlg->m_hWnd, SC_CLOSE));
  ui.RunPending();
  EXPECT_FALSE(ui.IsOpen());
  EXPECT_EQ(ui.players->playersDeleted, ui.players->playersMade);
  EXPECT_EQ(ui.players->deletedAfterTheirWindow, 0);
}

TEST(ShellTest, ClosingClearsTheCueList) {
  DialogDriver ui;
  ASSERT_TRUE(ui.Start());
  ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", "|One|Two")));
  ASSERT_TRUE(ui.Close());
  EXPECT_EQ(ui.dlg->cueList.count, 0);
  EXPECT_STREQ(ui.dlg->cueList.path, "");
}

// The About item arrives through the same system commands, so this makes sure that the standard
// ones still reach their usual handling.
TEST(ShellTest, MinimiseAndMaximiseFromTheSystemMenuBehaveAsUsual) {
  DialogDriver ui;
  ASSERT_TRUE(ui.Start());
  ASSERT_TRUE(InjectSysCommand(ui.dlg->m_hWnd, SC_MAXIMIZE));
  ui.RunPending();
  EXPECT_TRUE(IsZoomed(ui.dlg->m_hWnd));
  ASSERT_TRUE(InjectSysCommand(ui.dlg->m_hWnd, SC_MINIMIZE));
  ui.RunPending();
  EXPECT_TRUE(IsIconic(ui.dlg->m_hWnd));
  EXPECT_TRUE(ui.IsOpen());
}

// Runs the About box from the system menu; `whileOpen` runs while it is up,
// with its window. Returns what its text control showed.
std::string AboutBoxText(DialogDriver& ui, const std::function<void(HWND)>& whileOpen = nullptr) {
  std::string text;
  // Queued before the box opens, because a modal box runs its own message loop and the call that
  // opens it does not return until it closes. The step runs inside that loop, where the box is the
  // active window.
  ui.backend.QueueStep([&] {
    const HWND about = GetActiveWindow();
    char buffer[256] = {};
    GetDlgItemText(about, IDC_ABOUT_TEXT, buffer, sizeof buffer);
    text = buffer;
    char caption[64] = {};
    GetWindowText(about, caption, sizeof caption);
    EXPECT_STREQ(caption, "About Velta");
    if (whileOpen) whileOpen(about);
    // Ends the modal loop; without the click the box would stay up and the function would not get
    // its text back.
    EXPECT_TRUE(InjectButtonClick(GetDlgItem(about, IDOK)));
  });
  EXPECT_TRUE(InjectSysCommand(ui.dlg->m_hWnd, IDM_ABOUTBOX));
  ui.RunPending();
  // Shows that the step really ran. It holds references to this function's locals, so it must not
  // still be waiting when the function returns.
  EXPECT_EQ(ui.backend.PendingSteps(), 0u);
  return text;
}

TEST(ShellTest, TheAboutBoxNamesVeltaItsVersionAndTheBuild) {
  DialogDriver ui;
  ASSERT_TRUE(ui.Start());
  const std::string text = AboutBoxText(ui);
  // Compared with the same constants that the build supplies, so the test holds for any build;
  // their form is checked separately below.
  EXPECT_EQ(text, std::string("Velta v1.03\nCompiled:") + BuildDate + " " + BuildTime);
  EXPECT_TRUE(ui.IsOpen());
}

// The compiler's form: "Mmm dd yyyy" with a space before a one-digit day,
// and "hh:mm:ss".
TEST(ShellTest, TheBuildDateAndTimeAreInTheCompilersForm) {
  // The day is a space, 1 or 2 followed by a digit, or else 30 or 31: "Jan  5 2024" matches and
  // "Jan 05 2024" does not.
  EXPECT_TRUE(std::regex_match(BuildDate, std::regex(
                                              "(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
                                              "([ 1-2][0-9]|3[01]) [0-9]{4}")))
      << BuildDate;
  EXPECT_TRUE(std::regex_match(BuildTime, std::regex("[0-2][0-9]:[0-5][0-9]:[0-6][0-9]"))) << BuildTime;
}

TEST(ShellTest, ARunGoesOnWhileTheAboutBoxIsUp) {
  DialogDriver ui;
  ui.app.CntDwnSel = 0;
  ASSERT_TRUE(ui.Start());
  ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", "|D2 One|D5 Two")));
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  // Starts as true so that the expectation below fails if the callback never runs.
  bool mainWindowTookInput = true;
  AboutBoxText(ui, [&](HWND) {
    mainWindowTookInput = CanTakeInput(ui.dlg->m_hWnd) != FALSE;
    // Time passes while the box is still up. Cue One lasts 2 seconds, so after 2.5 the run must
    // have reached Two.
    ui.Advance(2500);
  });
  EXPECT_FALSE(mainWindowTookInput) << "the About box blocks the main window";
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Two");
  EXPECT_EQ(ui.Text(IDC_TIMER), "Running...");
  EXPECT_TRUE(CanTakeInput(ui.dlg->m_hWnd));
}

// Windows gives a read-only edit control the grey colours of a static one, so the dialog has to
// answer the colour query itself. The last check wants the dialog's own brush, not just any white
// one.
TEST(ShellTest, TheCueTextBoxIsBlackOnWhiteAlthoughReadOnly) {
  DialogDriver ui;
  ASSERT_TRUE(ui.Start());
  const ControlColors text = QueryControlColors(ui.Item(IDC_CUE_TEXT));
  COLORREF brush = 0;
  ASSERT_TRUE(GetBrushColor(text.brush, &brush));
  EXPECT_EQ(brush, RGB(255, 255, 255));
  EXPECT_EQ(text.bkColor, RGB(255, 255, 255));
  EXPECT_EQ(text.textColor, RGB(0, 0, 0));
  EXPECT_EQ(text.brush, static_cast<HBRUSH>(ui.dlg->whiteBrush));
}

// The counterpart of the test above: the white brush must go to the cue text box alone, while
// these controls keep the button face colour.
TEST(ShellTest, OtherControlsKeepTheDefaultColours) {
  DialogDriver ui;
  ASSERT_TRUE(ui.Start());
  for (int id : {IDC_CUE_STATUS, IDC_MOVIE_TIME, IDC_TIMER}) {
    const ControlColors colors = QueryControlColors(ui.Item(id));
    EXPECT_NE(colors.brush, static_cast<HBRUSH>(ui.dlg->whiteBrush)) << id;
    EXPECT_EQ(colors.bkColor, GetSysColor(COLOR_BTNFACE)) << id;
  }
}

TEST(ShellTest, MinimisedTheWindowPaintsItsIconCentred) {
  DialogDriver ui;
  ASSERT_TRUE(ui.Start());
  ASSERT_TRUE(InjectMinimize(ui.dlg->m_hWnd));
  ui.RunPending();
  ASSERT_TRUE(IsIconic(ui.dlg->m_hWnd));
  // UpdateWindow paints at once if some area is invalid, so the record read next belongs to a
  // paint of the minimised window.
  InvalidateRect(ui.dlg->m_hWnd, nullptr, TRUE);
  UpdateWindow(ui.dlg->m_hWnd);
  const DCRecord* paint = LastPaintRecord(ui.dlg->m_hWnd);
  ASSERT_NE(paint, nullptr);
  RECT client;
  GetClientRect(ui.dlg->m_hWnd, &client);
  int icons = 0;
  for (const DCOperation& op : paint->operations) {
    if (op.kind != DCOperation::Kind::DrawIcon) continue;
    ++icons;
    EXPECT_EQ(op.iconId, IDR_MAINFRAME);
    // The client rectangle starts at 0, so its right edge is its width. The 1 added before halving
    // rounds an odd gap up: a width of 37 with a 32 pixel icon gives (37 - 32 + 1) / 2 = 3.
    EXPECT_EQ(op.x, (client.right - GetSystemMetrics(SM_CXICON) + 1) / 2);
    EXPECT_EQ(op.y, (client.bottom - GetSystemMetrics(SM_CYICON) + 1) / 2);
  }
  EXPECT_EQ(icons, 1);
}

// Forces a paint in the normal state and checks each drawing operation, so the icon is tied to
// being minimised and not to painting as such.
TEST(ShellTest, ARestoredWindowPaintsNoIcon) {
  DialogDriver ui;
  ASSERT_TRUE(ui.Start());
  InvalidateRect(ui.dlg->m_hWnd, nullptr, TRUE);
  UpdateWindow(ui.dlg->m_hWnd);
  const DCRecord* paint = LastPaintRecord(ui.dlg->m_hWnd);
  ASSERT_NE(paint, nullptr);
  for (const DCOperation& op : paint->operations) EXPECT_NE(op.kind, DCOperation::Kind::DrawIcon);
}

}  // namespace

namespace {

// The posted text change must be handled, but the quit must still be in the queue afterwards with
// its exit code 3. If the pump swallowed it, the outer loop would never learn that it has to end.
TEST(PumpMessagesTest, RunsWhatWaitsAndLeavesAQuitForTheLoopThatOwnsIt) {
  DialogDriver ui;
  ASSERT_TRUE(ui.Start());
  PostMessage(ui.dlg->m_hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Pumped"));
  PostQuitMessage(3);
  ui.dlg->PumpMessages();
  char caption[32] = {};
  GetWindowText(ui.dlg->m_hWnd, caption, sizeof caption);
  EXPECT_STREQ(caption, "Pumped");
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 3u);
}

}  // namespace
