// The settings' circle through a whole run: read at start, changed by the
// operator, handed back when the window closes, written at exit and read by
// the next start. Real settings file in a scratch XDG_CONFIG_HOME.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "app/VeltaApp.h"
#include "platform/core/Input.h"
#include "platform/core/headless/HeadlessBackend.h"
#include "resources/ResourceIds.h"
#include "resources/VeltaResources.h"
#include "tests/testing/DialogDriver.h"
#include "tests/testing/ScratchFolder.h"
#include "tests/ui/testing/WindowReadings.h"

namespace {

// The application object as the program makes it, on the driver's settings
// folder.
void Prepare(CVeltaApp& app) {
  // Both names must be set before ReadSettings or ExitInstance, because they decide which settings
  // file is used.
  app.SetExeName("velta");
  app.SetRegistryKey("Velta");
}

TEST(SettingsCycleTest, WhatTheOperatorChoseIsWrittenAtCloseAndReadByTheNextStart) {
  DialogDriver ui;
  Prepare(ui.app);
  ui.app.ReadSettings();
  ASSERT_TRUE(ui.Start());
  const std::string cues = ui.files.Write("show.txt", "|One|Two");
  const std::string movie = ui.files.Write("clip.mp4", "");
  ASSERT_TRUE(ui.OpenCueFile(cues));
  // The font size, delimiter, countdown, frame rate and movie size chosen here differ from the
  // first-run defaults 2, 0, 1, 1 and 1, so a choice that was lost on the way would show below as
  // a default. The number added to a menu's first ID is the index that gets stored.
  ASSERT_TRUE(ui.SelectFontSize(4));
  ASSERT_TRUE(ui.ChooseMenu(ID_DELIM_FIRST + 3));
  ASSERT_TRUE(ui.ChooseMenu(ID_COUNTDOWN_FIRST + 2));
  ASSERT_TRUE(ui.ChooseMenu(ID_FPS_FIRST + 0));
  ASSERT_TRUE(ui.ChooseMenu(ID_MOVSIZE_FIRST + 2));
  ASSERT_TRUE(ui.ChooseMenu(ID_GAP_FIRST + 1));
  ASSERT_TRUE(ui.OpenMovieFile(movie));
  ASSERT_TRUE(ui.MoveSlider(IDC_VOLUME, 2500));
  ASSERT_TRUE(ui.Click(IDC_MUTE));
  ASSERT_TRUE(InjectUserResize(ui.dlg->m_hWnd, 1000, 800));
  ui.RunPending();
  // Measured while the window still exists, to compare with the stored edges later.
  const RECT window = WindowRect(ui);

  // Closing hands the window's choices to the application object, and ExitInstance then writes
  // them to the file, so the order matters.
  ASSERT_TRUE(ui.Close());
  ui.app.ExitInstance();

  // A fresh object shares nothing with the first run, so its values can only come from the file.
  CVeltaApp next;
  Prepare(next);
  next.ReadSettings();
  EXPECT_EQ(next.FntSizSel, 4);
  EXPECT_EQ(next.DelimSel, 3);
  EXPECT_EQ(next.CntDwnSel, 2);
  EXPECT_EQ(next.FPSSel, 0);
  EXPECT_EQ(next.MovSizSel, 2);
  EXPECT_EQ(next.GapSel, 1);
  EXPECT_EQ(next.AudioVolume, 2500);
  EXPECT_TRUE(next.Mute);
  EXPECT_EQ((RECT{next.WinPosLeft, next.WinPosTop, next.WinPosRight, next.WinPosBottom}), window);
  EXPECT_EQ(std::string(next.LastTextPath), cues);
  EXPECT_EQ(std::string(next.LastMoviePath), movie);
}

TEST(SettingsCycleTest, TheNextStartOpensAtTheStoredRectangleWithTheStoredChoicesTicked) {
  DialogDriver ui;
  Prepare(ui.app);
  ui.app.ReadSettings();
  ASSERT_TRUE(ui.Start());
  ASSERT_TRUE(ui.ChooseMenu(ID_MOVSIZE_FIRST + 0));
  ASSERT_TRUE(ui.ChooseMenu(ID_DELIM_FIRST + 9));
  ASSERT_TRUE(InjectUserResize(ui.dlg->m_hWnd, 900, 700));
  ui.RunPending();
  const RECT window = WindowRect(ui);
  ASSERT_TRUE(ui.Close());
  ui.app.ExitInstance();

  // The same application object is used again, now filled from the file before the window is built
  // from it.
  ui.app.ReadSettings();
  ASSERT_TRUE(ui.Start());
  EXPECT_EQ(WindowRect(ui), window);
  EXPECT_TRUE(ui.MenuChecked(ID_MOVSIZE_FIRST + 0));
  EXPECT_TRUE(ui.MenuChecked(ID_DELIM_FIRST + 9));
  // The tick alone would not show that the dialog cuts with the new delimiter; entry 9 of the
  // table is '['.
  EXPECT_EQ(ui.dlg->delimiter, '[');
}

TEST(SettingsCycleTest, ClosingWhileMaximisedStoresTheRestoredRectangleAndTheNextStartIsNotMaximised) {
  DialogDriver ui;
  Prepare(ui.app);
  ASSERT_TRUE(ui.Start());
  ASSERT_TRUE(InjectUserResize(ui.dlg->m_hWnd, 900, 700));
  ui.RunPending();
  const RECT restored = WindowRect(ui);
  ASSERT_TRUE(InjectMaximize(ui.dlg->m_hWnd));
  ui.RunPending();
  ASSERT_TRUE(IsZoomed(ui.dlg->m_hWnd));
  // Without this check the test would prove nothing if maximising left the rectangle as it was.
  ASSERT_NE(WindowRect(ui), restored);
  ASSERT_TRUE(ui.Close());
  // ExitInstance has not run, so this reads what closing put into the application object. The
  // second start takes the rectangle from there too, not from the file.
  EXPECT_EQ((RECT{ui.app.WinPosLeft, ui.app.WinPosTop, ui.app.WinPosRight, ui.app.WinPosBottom}), restored);

  ASSERT_TRUE(ui.Start());
  EXPECT_FALSE(IsZoomed(ui.dlg->m_hWnd));
  EXPECT_EQ(WindowRect(ui), restored);
}

// The default first-run window: the template's size (grown to the minimum
// the window allows), centred on the screen.
TEST(SettingsCycleTest, AStoredRectangleOffTheScreenIsIgnored) {
  // Declared outside the block so that it outlives the first driver, which is gone before the next
  // one is made.
  RECT firstRun;
  {
    DialogDriver ui;
    ASSERT_TRUE(ui.Start());
    firstRun = WindowRect(ui);
  }
  struct Case {
    RECT stored;
    const char* why;
  };
  for (const Case& c : {Case{{1280, 10, 1900, 600}, "left edge at the screen's width"},
                        Case{{10, 1024, 700, 1600}, "top edge at the screen's height"},
                        Case{{-700, 10, 0, 600}, "right edge at 0"},
                        Case{{100, 100, 100, 600}, "no width"}}) {
    DialogDriver ui;
    // The edges are set directly in the application object, without ReadSettings, so the refusal
    // has to come from the window's start.
    ui.app.WinPosLeft = c.stored.left;
    ui.app.WinPosTop = c.stored.top;
    ui.app.WinPosRight = c.stored.right;
    ui.app.WinPosBottom = c.stored.bottom;
    ASSERT_TRUE(ui.Start());
    EXPECT_EQ(WindowRect(ui), firstRun) << c.why;
  }
  const int screenWidth = 1280;
  // Centred means left plus right equals the screen's width. A window 641 wide could stand at 319
  // to 960, which adds up to 1279, hence the tolerance of 1.
  EXPECT_NEAR(firstRun.left + firstRun.right, screenWidth, 1) << "centred (an odd width rounds)";
}

// The program's own start and end: InitInstance runs the dialog modally and
// returns FALSE, so the framework goes straight on to ExitInstance.
TEST(SettingsCycleTest, TheProgramsStartRunsTheWindowModallyAndItsEndWritesTheSettings) {
  ScratchFolder folder;
  const char* previous = getenv("XDG_CONFIG_HOME");
  // Copied, because setenv may invalidate the pointer getenv returned.
  const std::string previousHome = previous != nullptr ? previous : "";
  setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
  {
    HeadlessBackend backend;
    RegisterVeltaResources();
    CVeltaApp app;
    app.SetExeName("velta");
    bool shown = false;
    // Queued beforehand, since RunApplication does not return until the window has closed. A
    // failed ASSERT leaves only this lambda, so `shown` is checked again afterwards.
    backend.QueueStep([&] {
      ASSERT_NE(app.m_pMainWnd, nullptr);
      const HWND window = app.m_pMainWnd->m_hWnd;
      shown = IsWindowVisible(window) != FALSE;
      EXPECT_TRUE(InjectMenuCommand(window, ID_COUNTDOWN_FIRST + 5));
      EXPECT_TRUE(InjectClose(window));
    });
    EXPECT_EQ(RunApplication(app), 0);
    EXPECT_TRUE(shown);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(app.CntDwnSel, 5);
  }
  CVeltaApp next;
  next.SetExeName("velta");
  // The first object was never given a key here, so finding its value under "Velta" shows that the
  // program's start sets that key itself.
  next.SetRegistryKey("Velta");
  next.ReadSettings();
  EXPECT_EQ(next.CntDwnSel, 5);
  // The defaults of -1 would give a width of 0, so this holds only if a real rectangle was stored.
  EXPECT_GT(next.WinPosRight - next.WinPosLeft, 0);
  // A variable that was unset before is removed again, not left behind as an empty one.
  if (previous != nullptr) {
    setenv("XDG_CONFIG_HOME", previousHome.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
}

}  // namespace
