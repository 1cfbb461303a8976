// What the main window looks like right after it is built.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Gdi.h"
#include "resources/ResourceIds.h"
#include "resources/VeltaResources.h"
#include "tests/testing/DialogDriver.h"
#include "tests/ui/testing/WindowReadings.h"

namespace {

using Strings = std::vector<std::string>;
using Flags = std::vector<bool>;

TEST(FirstStartTest, WithNoCueFileAndNoMovieTheClientAreaShowsNoControl) {
  DialogDriver ui;
  ASSERT_TRUE(ui.Start());
  // IsWindowVisible also looks at the parents, so under a hidden dialog the children would read as
  // hidden whatever their own style. This check gives the loop below its meaning.
  ASSERT_TRUE(IsWindowVisible(ui.dlg->m_hWnd));
  const HWND dialog = ui.dlg->m_hWnd;
  // The template's 13, the MUTE button, the pane and the script overview's five (hidden by default).
  ASSERT_EQ(GetChildCount(dialog), 20);
  // The count asserted above also keeps this loop from passing over an empty window.
  for (int i = 0; i < GetChildCount(dialog); ++i) {
    const HWND child = GetChildAt(dialog, i);
    EXPECT_FALSE(IsWindowVisible(child)) << "control " << GetDlgCtrlID(child);
  }
}

TEST(FirstStartTest, BothShutItemsAreGreyAndBothOpenItemsUsable) {
  DialogDriver ui;
  ASSERT_TRUE(ui.Start());
  EXPECT_FALSE(ui.MenuEnabled(ID_CUE_SHUT));
  EXPECT_FALSE(ui.MenuEnabled(ID_MOVIE_SHUT));
  EXPECT_TRUE(ui.MenuEnabled(ID_CUE_OPEN));
  EXPECT_TRUE(ui.MenuEnabled(ID_MOVIE_OPEN));
  // A grey item sends no command.
  EXPECT_FALSE(ui.ChooseMenu(ID_CUE_SHUT));
}

TEST(FirstStartTest, RunTimeSubmenusReplaceTheirPlaceholdersAndTickTheStoredChoices) {
  DialogDriver ui;
  // The choices go into the app before Start, which builds the menus from them. All four differ
  // from the defaults (0, 1, 1 and 1), so a tick left on a default item would show.
  ui.app.DelimSel = 5;
  ui.app.CntDwnSel = 3;
  ui.app.FPSSel = 4;
  ui.app.MovSizSel = 2;
  ASSERT_TRUE(ui.Start());

  // The menu shows single-byte text: \xA3 is the pound sign in Windows-1252. It sits at index 5,
  // the stored choice, so the sixth flag below is the ticked one.
  EXPECT_EQ(ui.MenuItemTexts(MenuPosFile, SubPosDelimiter),
            (Strings{"|", "#", "~", "^", "%", "\xA3", "$", "*", "@", "["}));
  // Ids run on without gaps inside a submenu, so an item's index is its id minus the first one:
  // 32785 - 32780 = 5. The other tests rely on this when they choose an item as FIRST + n.
  EXPECT_EQ(ItemIds(ui, MenuPosFile, SubPosDelimiter),
            (std::vector<UINT>{32780, 32781, 32782, 32783, 32784, 32785, 32786, 32787, 32788, 32789}));
  EXPECT_EQ(Ticks(ui, MenuPosFile, SubPosDelimiter),
            (Flags{false, false, false, false, false, true, false, false, false, false}));

  EXPECT_EQ(ui.MenuItemTexts(MenuPosTiming, SubPosCountdown), (Strings{"NONE", "5", "10", "15", "20", "30"}));
  EXPECT_EQ(ItemIds(ui, MenuPosTiming, SubPosCountdown),
            (std::vector<UINT>{32791, 32792, 32793, 32794, 32795, 32796}));
  EXPECT_EQ(Ticks(ui, MenuPosTiming, SubPosCountdown), (Flags{false, false, false, true, false, false}));

  EXPECT_EQ(ui.MenuItemTexts(MenuPosTiming, SubPosMovieFps), (Strings{"24", "25", "30", "50", "60"}));
  EXPECT_EQ(ItemIds(ui, MenuPosTiming, SubPosMovieFps), (std::vector<UINT>{32808, 32809, 32810, 32811, 32812}));
  EXPECT_EQ(Ticks(ui, MenuPosTiming, SubPosMovieFps), (Flags{false, false, false, false, true}));

  EXPECT_EQ(ui.MenuItemTexts(MenuPosDisplay, SubPosMovieSize), (Strings{"Small", "Medium", "Large", "Maximum"}));
  EXPECT_EQ(ItemIds(ui, MenuPosDisplay, SubPosMovieSize), (std::vector<UINT>{32827, 32828, 32829, 32830}));
  EXPECT_EQ(Ticks(ui, MenuPosDisplay, SubPosMovieSize), (Flags{false, false, true, false}));

  // The working copies follow the choices.
  EXPECT_EQ(ui.dlg->delimiter, '\xA3');
  // Index 3 of NONE, 5, 10, 15, 20, 30. In the same way rate index 4 gives 60, and size index 2,
  // Large, gives a square box of 480.
  EXPECT_EQ(ui.dlg->countdownSeconds, 15);
  EXPECT_EQ(ui.dlg->fps, 60.0);
  EXPECT_EQ(ui.dlg->boxWidth, 480);
  EXPECT_EQ(ui.dlg->boxHeight, 480);
}

TEST(FirstStartTest, SystemMenuEndsWithASeparatorAndTheAboutItem) {
  DialogDriver ui;
  ASSERT_TRUE(ui.Start());
  // FALSE asks for the window's own copy of the system menu; TRUE would reset it to the standard
  // one and drop the added items.
  const HMENU system = GetSystemMenu(ui.dlg->m_hWnd, FALSE);
  const int count = GetMenuItemCount(system);
  // Keeps count - 2 from going negative. GetMenuState answers a position that does not exist with
  // all bits set, which would pass the separator test below.
  ASSERT_GE(count, 2);
  EXPECT_NE(GetMenuState(system, static_cast<UINT>(count - 2), MF_BYPOSITION) & MF_SEPARATOR, 0u);
  EXPECT_EQ(GetMenuItemID(system, count - 1), IDM_ABOUTBOX);
  char text[64] = {};
  GetMenuString(system, static_cast<UINT>(count - 1), text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "About Velta...");
}

TEST(FirstStartTest, AnEmptyAboutStringLeavesTheSystemMenuAlone) {
  // String 101 registered empty first; registering the rest leaves it so.
  struct EmptyAboutString {
    // The order matters: Clear makes room, the empty string goes in, and the full registration
    // then finds the id taken.
    EmptyAboutString() {
      TheResources().Clear();
      TheResources().AddString(IDS_ABOUTBOX, "");
      RegisterVeltaResources();
    }
    // The resources are shared by the whole process, so the normal set has to come back for later
    // tests. A destructor does it even when an ASSERT leaves the test early, and since this object
    // is declared before the driver, it runs after the window is gone.
    ~EmptyAboutString() {
      TheResources().Clear();
      RegisterVeltaResources();
    }
  } emptyAboutString;
  DialogDriver ui;
  ASSERT_TRUE(ui.Start());
  const HMENU system = GetSystemMenu(ui.dlg->m_hWnd, FALSE);
  const int count = GetMenuItemCount(system);
  ASSERT_GT(count, 0);
  EXPECT_EQ(GetMenuItemID(system, count - 1), SC_CLOSE);  // nothing appended after the standard items
  // GetMenuState returns 0xFFFFFFFF for a command that is not in the menu.
  EXPECT_EQ(GetMenuState(system, IDM_ABOUTBOX, MF_BYCOMMAND), 0xFFFFFFFFu);
}

TEST(FirstStartTest, WindowCarriesIconOneTwentyEightBigAndSmall) {
  DialogDriver ui;
  ASSERT_TRUE(ui.Start());
  const HICON big = reinterpret_cast<HICON>(SendMessage(ui.dlg->m_hWnd, WM_GETICON, ICON_BIG, 0));
  const HICON small = reinterpret_cast<HICON>(SendMessage(ui.dlg->m_hWnd, WM_GETICON, ICON_SMALL, 0));
  EXPECT_EQ(IconIdOf(big), IDR_MAINFRAME);
  EXPECT_EQ(IconIdOf(small), IDR_MAINFRAME);
  // The drag icon must be the same handle as the big icon, not just one with the same id.
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(ui.dlg->m_hWnd, WM_QUERYDRAGICON, 0, 0)), big);
}

TEST(FirstStartTest, FontSizeListOffersTheSixSizesInPointsWithTheStoredOneSelected) {
  DialogDriver ui;
  ui.app.FntSizSel = 3;
  ASSERT_TRUE(ui.Start());
  const HWND list = ui.Item(IDC_FONT_SIZE);
  Strings texts;
  for (int i = 0; i < SendMessage(list, CB_GETCOUNT, 0, 0); ++i) {
    char text[16] = {};
    // CB_GETLBTEXT copies without being told the buffer's size; 16 bytes are ample for "40.0" and
    // its terminator.
    SendMessage(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    texts.push_back(text);
  }
  EXPECT_EQ(texts, (Strings{"40.0", "30.0", "20.0", "15.0", "10.0", "5.0"}));
  // Index 3 is "15.0".
  EXPECT_EQ(SendMessage(list, CB_GETCURSEL, 0, 0), 3);
}

TEST(FirstStartTest, CueTextBoxUsesArialAtTheStoredSize) {
  DialogDriver ui;
  ui.app.FntSizSel = 1;
  ASSERT_TRUE(ui.Start());
  FontRecord font;
  ASSERT_TRUE(GetFontRecord(reinterpret_cast<HFONT>(SendMessage(ui.Item(IDC_CUE_TEXT), WM_GETFONT, 0, 0)), &font));
  EXPECT_EQ(font.face, "Arial");
  // Sizes are kept in tenths of a point: index 1 is "30.0", hence 300.
  EXPECT_EQ(font.pointSizeTenths, 300);
}

TEST(FirstStartTest, SlidersGetTheirRangesAndTheVolumeItsStoredPosition) {
  DialogDriver ui;
  ui.app.AudioVolume = 4321;
  ASSERT_TRUE(ui.Start());
  struct Case {
    int id, max, pos;
  };
  // The volume position is an uneven number inside 0 to 10000, so neither end of the range nor a
  // rounded value can pass for it. The other two sliders have no stored position and start at 0.
  for (const Case& c : {Case{IDC_VOLUME, 10000, 4321}, Case{IDC_CUE_PROGRESS, 1000, 0}, Case{IDC_MOVIE_POS, 1000, 0}}) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(SendMessage(ui.Item(c.id), TBM_GETRANGEMIN, 0, 0), 0);
    EXPECT_EQ(SendMessage(ui.Item(c.id), TBM_GETRANGEMAX, 0, 0), c.max);
    EXPECT_EQ(ui.SliderPos(c.id), c.pos);
  }
}

// The volume slider's enabled state is the MUTE button's business alone: at
// start it stays enabled even when muted.
TEST(FirstStartTest, MuteButtonShowsTheBitmapOfTheStoredMuteState) {
  // The stored state is set before Start, so each state gets a new window.
  for (bool mute : {false, true}) {
    DialogDriver ui;
    ui.app.Mute = mute;
    ASSERT_TRUE(ui.Start());
    EXPECT_EQ(ui.dlg->muteButton.ShownBitmapId(), mute ? IDB_MUTE_ON : IDB_MUTE_OFF);
    // The caption is the same in both states; the bitmap alone tells them apart.
    EXPECT_EQ(ui.Text(IDC_MUTE), "MUTE");
    EXPECT_NE(GetWindowLong(ui.Item(IDC_MUTE), GWL_STYLE) & BS_OWNERDRAW, 0);
    EXPECT_TRUE(ui.Enabled(IDC_VOLUME));
  }
}

TEST(FirstStartTest, MoviePaneIsASunkenDisabledPaneGivenToTheFirstPlayer) {
  DialogDriver ui;
  ASSERT_TRUE(ui.Start());
  const HWND pane = ui.Item(IDC_MOVIE_PANE);
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(ui.Text(IDC_MOVIE_PANE), "Movie Pane");
  // The static control types are numbers in a shared field, not single flags, so the field is
  // masked out and compared whole.
  EXPECT_EQ(GetWindowLong(pane, GWL_STYLE) & SS_TYPEMASK, static_cast<LONG_PTR>(SS_OWNERDRAW));
  const DWORD frame = WS_EX_DLGMODALFRAME | WS_EX_CLIENTEDGE | WS_EX_STATICEDGE;
  // Comparing with the full mask demands all three edge styles; a plain non-zero test would accept
  // one of them.
  EXPECT_EQ(static_cast<DWORD>(GetWindowLong(pane, GWL_EXSTYLE)) & frame, frame);
  EXPECT_FALSE(ui.Enabled(IDC_MOVIE_PANE));
  EXPECT_EQ(ui.dlg->moviePane.owner, ui.dlg.get());
  // One windowless player, made by the constructor and attached to the pane.
  EXPECT_EQ(ui.players->playersMade, 1);
  EXPECT_EQ(ui.players->CallsOf("AttachWindow").size(), 1u);
  // The cast reaches the test double's own readings and gives null if the window holds some other
  // kind of player.
  auto* player = dynamic_cast<RecordingPlayer*>(ui.dlg->player.get());
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->AttachedWindow(), pane);
}

TEST(FirstStartTest, StoredIndicesOutsideTheirTablesStartWithTheDefaults) {
  DialogDriver ui;
  // Out of range on both sides: -2 lies below the delimiter table, and 6, 5 and 4 are one past the
  // last countdown, rate and size. The font list ends at 5, so 9 is well beyond it.
  ui.app.FntSizSel = 9;
  ui.app.DelimSel = -2;
  ui.app.CntDwnSel = 6;
  ui.app.FPSSel = 5;
  ui.app.MovSizSel = 4;
  ASSERT_TRUE(ui.Start());
  // Index 2 is 20.0 points. The defaults are not all the first entry: the countdown, the rate and
  // the box fall back to index 1, giving 5 seconds, 25 frames and 320 pixels.
  EXPECT_EQ(ui.dlg->FntSizSel, 2);
  EXPECT_EQ(ui.dlg->delimiter, '|');
  EXPECT_EQ(ui.dlg->countdownSeconds, 5);
  EXPECT_EQ(ui.dlg->fps, 25.0);
  EXPECT_EQ(ui.dlg->boxWidth, 320);
}

}  // namespace
