// The program's own resources as the window layer reads them back.
#include "resources/VeltaResources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Menu.h"
#include "platform/core/WinMessages.h"
#include "platform/core/WinStyles.h"
#include "resources/ResourceIds.h"
#include "resources/VersionInfo.h"

namespace {

// Registers the program's resources in one shared store and checks what the Win32-style lookups
// give back against literal values. The fixture empties and refills the store before each test and
// empties it afterwards, so no test sees what another left behind. Dialog templates are checked as
// data, menus through handles walked by position, and pictures by sampling single pixels. The
// version test alone looks nothing up in the store: it compares constants with each other.
class VeltaResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TheResources().Clear();
    // A fatal failure in SetUp makes gtest skip the test body, so the tests may dereference what
    // they look up without first checking that registration worked.
    ASSERT_TRUE(RegisterVeltaResources());
  }
  void TearDown() override { TheResources().Clear(); }

  // Returns the first item with this id, or null. The pointer refers into the template's own list,
  // so it must not outlive the registration. Callers dereference it directly and must pass an id
  // the template holds.
  static const DialogItemTemplate* Item(const DialogTemplate& dialog, int id) {
    for (const DialogItemTemplate& item : dialog.items) {
      if (item.id == id) return &item;
    }
    return nullptr;
  }
};

TEST_F(VeltaResourcesTest, RegisteringTwiceChangesNothingAndStillReportsSuccess) {
  // SetUp has already registered once, so this is the second call. Had it appended the controls
  // again, the next check would find 26 instead of 13.
  EXPECT_TRUE(RegisterVeltaResources());
  EXPECT_EQ(FindDialogTemplate(IDD_VELTA_DIALOG)->items.size(), 13u);
}

TEST_F(VeltaResourcesTest, MainDialogIsAResizableTopmostPopupThatStartsHidden) {
  const DialogTemplate* dialog = FindDialogTemplate(IDD_VELTA_DIALOG);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->caption, "Velta");
  EXPECT_EQ(dialog->fontName, "MS Shell Dlg");
  EXPECT_EQ(dialog->pointSize, 8);
  // RECT serves here only as a group of four numbers to compare at once: its last two members hold
  // width and height, not right and bottom.
  EXPECT_EQ((RECT{dialog->x, dialog->y, dialog->cx, dialog->cy}), (RECT{0, 0, 389, 225}));
  const DWORD wanted = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  // Comparing with the whole mask demands every wanted bit and tolerates others. A test for
  // non-zero would not do: WS_CAPTION alone is two bits, and any one bit of the mask would satisfy
  // it.
  EXPECT_EQ(dialog->style & wanted, wanted);
  EXPECT_EQ(dialog->style & WS_VISIBLE, 0u);
  // Unlike the style above, this is compared whole, so one extra extended bit fails as well.
  EXPECT_EQ(dialog->exStyle, WS_EX_TOPMOST | WS_EX_CLIENTEDGE | WS_EX_APPWINDOW);
  EXPECT_EQ(dialog->menuId, 0u);  // the window loads menu 129 itself
}

// Template order is tab order; the place is in dialog units.
TEST_F(VeltaResourcesTest, MainDialogControlsComeInTabOrderAtTheirTemplatePlaces) {
  struct Expected {
    int id;
    const char* className;
    const char* text;
    bool visible;
    bool enabled;
    RECT place;  // x, y, width, height
  };
  // Row i is compared with template item i, so a control added or moved in the template needs its
  // row at the same place here.
  const std::vector<Expected> expected = {
      {IDC_CUE_SPIN, UPDOWN_CLASS, "", false, true, {7, 28, 22, 18}},
      {IDC_CUE_TEXT, WC_EDIT, "", true, true, {7, 69, 230, 72}},
      {IDC_FONT_SIZE_LABEL, WC_STATIC, "Font Size", true, true, {7, 7, 30, 18}},
      {IDC_FONT_SIZE, WC_COMBOBOX, "", false, true, {45, 10, 31, 125}},
      {IDC_TIMER, WC_BUTTON, "Timer", false, true, {89, 7, 51, 18}},
      {IDC_VOLUME, TRACKBAR_CLASS, "", false, true, {279, 177, 89, 18}},
      {IDC_CLOCK, WC_STATIC, "Static", false, true, {227, 7, 42, 18}},
      {IDC_MOVIE_POS, TRACKBAR_CLASS, "", false, false, {274, 62, 48, 18}},
      {IDC_MOVIE_STATUS, WC_STATIC, "Bine1\rBine2", false, true, {267, 28, 102, 18}},
      {IDC_CUE_STATUS, WC_STATIC, "Line1\rLine2", true, true, {39, 28, 198, 18}},
      {IDC_CUE_PROGRESS, TRACKBAR_CLASS, "", true, false, {155, 7, 63, 18}},
      {IDC_PLAY, WC_BUTTON, "Movie", false, true, {238, 61, 31, 18}},
      {IDC_MOVIE_TIME, WC_EDIT, "", false, false, {330, 63, 39, 15}},
  };
  const DialogTemplate* dialog = FindDialogTemplate(IDD_VELTA_DIALOG);
  // Fatal, because the loop below indexes the template by the length of the expected table and
  // would run past the end of a shorter one.
  ASSERT_EQ(dialog->items.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const DialogItemTemplate& item = dialog->items[i];
    SCOPED_TRACE(expected[i].id);
    EXPECT_EQ(item.id, expected[i].id);
    EXPECT_EQ(item.className, expected[i].className);
    EXPECT_EQ(item.text, expected[i].text);
    EXPECT_NE(item.style & WS_CHILD, 0u);
    EXPECT_EQ((item.style & WS_VISIBLE) != 0, expected[i].visible);
    // The template stores the opposite flag, so enabled means WS_DISABLED is clear. The
    // IDC_MOVIE_POS row, false and false, therefore needs WS_VISIBLE clear and WS_DISABLED set.
    EXPECT_EQ((item.style & WS_DISABLED) == 0, expected[i].enabled);
    EXPECT_EQ((RECT{item.x, item.y, item.cx, item.cy}), expected[i].place);
  }
}

TEST_F(VeltaResourcesTest, MainDialogControlsCarryTheirOwnStyles) {
  const DialogTemplate& dialog = *FindDialogTemplate(IDD_VELTA_DIALOG);
  const DWORD trackbar = TBS_NOTICKS | TBS_BOTH | WS_BORDER;
  const DWORD trackbarEx = WS_EX_STATICEDGE | WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME;
  // The low 16 bits of a style belong to the control's class and the high 16 to the general WS_
  // flags. The mask makes the class styles match exactly while leaving WS_CHILD and its like out
  // of it.
  EXPECT_EQ(Item(dialog, IDC_CUE_SPIN)->style & 0xFFFF, UDS_HORZ | UDS_ARROWKEYS | UDS_SETBUDDYINT);
  EXPECT_EQ(Item(dialog, IDC_CUE_TEXT)->style,
            WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_BORDER | WS_TABSTOP);
  EXPECT_EQ(Item(dialog, IDC_CUE_TEXT)->exStyle, WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME);
  EXPECT_EQ(Item(dialog, IDC_FONT_SIZE_LABEL)->exStyle, WS_EX_RIGHT);
  EXPECT_EQ(Item(dialog, IDC_FONT_SIZE)->style & 0xFFFF, CBS_DROPDOWNLIST);
  for (int id : {IDC_VOLUME, IDC_MOVIE_POS, IDC_CUE_PROGRESS}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Item(dialog, id)->style & trackbar, trackbar);
    EXPECT_EQ(Item(dialog, id)->exStyle, trackbarEx);
  }
  // The type of a static control is a number in the low bits, not a set of flags. SS_CENTER is 1
  // and SS_ICON is 3, so testing the bit alone would accept an icon too; masking and comparing
  // does not.
  EXPECT_EQ(Item(dialog, IDC_MOVIE_STATUS)->style & SS_TYPEMASK, SS_CENTER);
  EXPECT_EQ(Item(dialog, IDC_MOVIE_TIME)->style & (ES_READONLY | ES_AUTOHSCROLL), ES_READONLY | ES_AUTOHSCROLL);
  for (int id : {IDC_TIMER, IDC_PLAY, IDC_CUE_TEXT, IDC_MOVIE_TIME}) {
    EXPECT_NE(Item(dialog, id)->style & WS_TABSTOP, 0u) << id;
  }
}

TEST_F(VeltaResourcesTest, AboutBoxShowsTheIconAnOkButtonAndATextToBeFilledIn) {
  const DialogTemplate* dialog = FindDialogTemplate(IDD_ABOUTBOX);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->caption, "About Velta");
  EXPECT_EQ((RECT{dialog->x, dialog->y, dialog->cx, dialog->cy}), (RECT{0, 0, 170, 62}));
  EXPECT_EQ(dialog->style, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS);
  // Stops the test here if the count differs, since items 0 to 2 are indexed directly below.
  ASSERT_EQ(dialog->items.size(), 3u);
  EXPECT_EQ(dialog->items[0].id, IDC_STATIC);
  EXPECT_EQ(dialog->items[0].style & SS_TYPEMASK, SS_ICON);
  EXPECT_EQ(dialog->items[0].imageId, IDR_MAINFRAME);
  EXPECT_EQ(dialog->items[1].id, IDOK);
  EXPECT_EQ(dialog->items[1].text, "OK");
  EXPECT_EQ(dialog->items[1].style & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  // The button keeps 7 units from the right and bottom edges of the 170 by 62 box: 113 + 50 = 163
  // and 41 + 14 = 55. The text below ends at the same right edge, 43 + 120 = 163.
  EXPECT_EQ((RECT{dialog->items[1].x, dialog->items[1].y, dialog->items[1].cx, dialog->items[1].cy}),
            (RECT{113, 41, 50, 14}));
  EXPECT_EQ(dialog->items[2].id, IDC_ABOUT_TEXT);
  EXPECT_EQ((RECT{dialog->items[2].x, dialog->items[2].y, dialog->items[2].cx, dialog->items[2].cy}),
            (RECT{43, 7, 120, 25}));
}

// Submenus are found by position, so the shape is what matters.
TEST_F(VeltaResourcesTest, MenuBarHoldsItsSubmenusAtFixedPositionsWithOnePlaceholderInEachRunTimeSubmenu) {
  HMENU bar = LoadMenu(IDR_MAINMENU);
  ASSERT_NE(bar, nullptr);
  // The buffer starts zeroed, so a position that yields no text reads as an empty string and fails
  // the comparison with the expected caption.
  auto caption = [](HMENU menu, int position) {
    char text[64] = {};
    GetMenuString(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
    return std::string(text);
  };
  // The three menus keep their places; Output follows them.
  ASSERT_EQ(GetMenuItemCount(bar), 5);
  EXPECT_EQ(caption(bar, MenuPosFile), "File");
  EXPECT_EQ(caption(bar, MenuPosTiming), "Timing");
  EXPECT_EQ(caption(bar, MenuPosDisplay), "Display");
  EXPECT_EQ(caption(bar, MenuPosOutput), "Output");
  // The last position is worked out from the count, 5 - 1 = 4, so this fails if a menu is ever
  // added after Remote.
  EXPECT_EQ(caption(bar, GetMenuItemCount(bar) - 1), "Remote") << "the remote control's menu comes last";

  HMENU file = GetSubMenu(bar, MenuPosFile);
  EXPECT_EQ(caption(file, SubPosCueFile), "Cue file");
  EXPECT_EQ(caption(file, SubPosMovieFile), "Movie file");
  EXPECT_EQ(caption(file, SubPosDelimiter), "Delimiter");
  HMENU cue = GetSubMenu(file, SubPosCueFile);
  // Id and caption are checked at the same position, so two entries whose captions were swapped
  // but whose ids were not would be noticed.
  EXPECT_EQ(GetMenuItemID(cue, 0), ID_CUE_OPEN);
  EXPECT_EQ(caption(cue, 0), "Open Cue file");
  EXPECT_EQ(GetMenuItemID(cue, 1), ID_CUE_SHUT);
  EXPECT_EQ(caption(cue, 1), "Shut Cue file");
  HMENU movie = GetSubMenu(file, SubPosMovieFile);
  EXPECT_EQ(GetMenuItemID(movie, 0), ID_MOVIE_OPEN);
  EXPECT_EQ(caption(movie, 0), "Open movie");
  EXPECT_EQ(GetMenuItemID(movie, 1), ID_MOVIE_SHUT);
  EXPECT_EQ(caption(movie, 1), "Shut movie");

  HMENU timing = GetSubMenu(bar, MenuPosTiming);
  EXPECT_EQ(caption(timing, SubPosCountdown), "Countdown");
  EXPECT_EQ(caption(timing, SubPosMovieFps), "Movie FPS");
  HMENU display = GetSubMenu(bar, MenuPosDisplay);
  EXPECT_EQ(caption(display, SubPosMovieSize), "Movie size");
  HMENU output = GetSubMenu(bar, MenuPosOutput);
  EXPECT_EQ(GetMenuItemID(output, 0), ID_OUTPUT_SHOW);
  EXPECT_EQ(caption(output, SubPosOutputScreen), "Screen");
  EXPECT_EQ(caption(output, SubPosOutputScheme), "Colours");
  EXPECT_EQ(caption(output, SubPosOutputFont), "Font");

  struct Placeholder {
    HMENU menu;
    UINT id;
  };
  // Each of these submenus must hold exactly one entry with its own known id. Colours and Font
  // under Output are not among them; only their captions are checked above.
  for (const Placeholder& p : {Placeholder{GetSubMenu(file, SubPosDelimiter), ID_DELIM_FIRST},
                               Placeholder{GetSubMenu(timing, SubPosCountdown), ID_COUNTDOWN_FIRST},
                               Placeholder{GetSubMenu(timing, SubPosMovieFps), ID_FPS_PLACEHOLDER},
                               Placeholder{GetSubMenu(display, SubPosMovieSize), ID_MOVSIZE_PLACEHOLDER},
                               Placeholder{GetSubMenu(output, SubPosOutputScreen), ID_OUTPUT_SCREEN_FIRST}}) {
    SCOPED_TRACE(p.id);
    ASSERT_EQ(GetMenuItemCount(p.menu), 1);
    EXPECT_EQ(GetMenuItemID(p.menu, 0), p.id);
    // One space, not an empty text: the caption helper returns an empty string when it reads
    // nothing, so the two cases stay apart.
    EXPECT_EQ(caption(p.menu, 0), " ");
  }
  // Destroying the bar takes its submenus with it, as in Win32, so none of the handles fetched
  // above may be used after this.
  DestroyMenu(bar);
}

TEST_F(VeltaResourcesTest, StringTableHoldsTheAboutItemAndTheCueCommandPrompts) {
  EXPECT_EQ(LoadString(IDS_ABOUTBOX), "About Velta...");
  EXPECT_EQ(LoadString(32818), "Open a text file");
  EXPECT_EQ(LoadString(32820), "Close text");
}

// Colours of the 16-colour palette the pictures use.
constexpr COLORREF Black = RGB(0, 0, 0);
// These colours and Black have equal red, green and blue parts, so the byte order inside a
// COLORREF cannot affect a comparison.
constexpr COLORREF Grey = RGB(128, 128, 128);
constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF LightGrey = RGB(192, 192, 192);

// Counts over the full height in columns x0 up to but not including x1. The columns are not
// clamped, so the caller must keep them within the image's width.
int CountColour(const ImageResource& image, COLORREF colour, int x0, int x1) {
  int count = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = x0; x < x1; ++x) count += ImagePixel(image, x, y) == colour ? 1 : 0;
  }
  return count;
}

TEST_F(VeltaResourcesTest, IconAndBitmapsAre32By32In16Colours) {
  for (const ImageResource* image :
       {FindIconImage(LoadIcon(IDR_MAINFRAME)), FindBitmapImage(LoadBitmap(IDB_MUTE_ON)),
        FindBitmapImage(LoadBitmap(IDB_MUTE_OFF))}) {
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(IsValidImage(*image));
    EXPECT_EQ(image->width, 32);
    EXPECT_EQ(image->height, 32);
    // An upper bound only: a picture that uses fewer colours may carry a shorter palette.
    EXPECT_LE(image->palette.size(), 16u);
    EXPECT_FALSE(image->indices.empty());
  }
  // The icon's corners are see-through; the bitmaps are square buttons.
  const ImageResource* icon = FindIconImage(LoadIcon(IDR_MAINFRAME));
  EXPECT_TRUE(IsTransparentPixel(*icon, 0, 0));
  EXPECT_FALSE(IsTransparentPixel(*icon, 16, 16));
}

// Muted: pressed in (dark above and left, light below and right); not muted:
// raised (the other way round). Both on grey with a white loudspeaker.
TEST_F(VeltaResourcesTest, MuteOnBitmapIsAPressedInButtonAndMuteOffARaisedOne) {
  const ImageResource& on = *FindBitmapImage(LoadBitmap(IDB_MUTE_ON));
  const ImageResource& off = *FindBitmapImage(LoadBitmap(IDB_MUTE_OFF));
  // Each edge is sampled 10 pixels along, away from the corners where a dark and a light edge
  // meet.
  EXPECT_EQ(ImagePixel(on, 10, 0), Grey);
  EXPECT_EQ(ImagePixel(on, 0, 10), Grey);
  EXPECT_EQ(ImagePixel(on, 10, 31), White);
  EXPECT_EQ(ImagePixel(on, 31, 10), White);
  EXPECT_EQ(ImagePixel(off, 10, 0), White);
  EXPECT_EQ(ImagePixel(off, 0, 10), White);
  // The two buttons are not exact mirror images: the dark edge is black here but grey on the
  // pressed one.
  EXPECT_EQ(ImagePixel(off, 10, 31), Black);
  EXPECT_EQ(ImagePixel(off, 31, 10), Black);
  for (const ImageResource* image : {&on, &off}) {
    EXPECT_EQ(ImagePixel(*image, 4, 4), LightGrey);
    // Columns 4 to 18 leave out the white edge at the far left or right. A white top or bottom row
    // still adds up to 15 pixels, so more than 60 takes over four full rows of white.
    EXPECT_GT(CountColour(*image, White, 4, 19), 60);  // the loudspeaker
  }
}

// Beside the loudspeaker: a cross when muted, sound waves when not. On the
// middle row the cross shows only where its arms meet, while the three waves
// each cross it; above, the cross's arms stand apart.
TEST_F(VeltaResourcesTest, MutedLoudspeakerIsCrossedOutAndTheOtherSendsOutWaves) {
  const ImageResource& on = *FindBitmapImage(LoadBitmap(IDB_MUTE_ON));
  const ImageResource& off = *FindBitmapImage(LoadBitmap(IDB_MUTE_OFF));
  constexpr int middle = 16;
  // This pixel is black in both pictures, because the middle wave passes through it too; columns
  // 21 and 27 on this row are what tell them apart.
  EXPECT_EQ(ImagePixel(on, 24, middle), Black);
  EXPECT_EQ(ImagePixel(on, 21, middle), LightGrey);
  EXPECT_EQ(ImagePixel(on, 27, middle), LightGrey);
  EXPECT_EQ(ImagePixel(on, 21, 13), Black);
  EXPECT_EQ(ImagePixel(on, 28, 13), Black);
  // The waves stand three columns apart, and the next line checks the two background columns
  // between each pair, so a solid black bar would not pass.
  for (int x : {21, 24, 27}) EXPECT_EQ(ImagePixel(off, x, middle), Black) << x;
  for (int x : {22, 23, 25, 26}) EXPECT_EQ(ImagePixel(off, x, middle), LightGrey) << x;
}

TEST_F(VeltaResourcesTest, VersionBlockNamesVelta103) {
  EXPECT_EQ(VeltaVersionBlock.fileVersion[0], 1);
  EXPECT_EQ(VeltaVersionBlock.fileVersion[1], 0);
  EXPECT_EQ(VeltaVersionBlock.fileVersion[2], 3);
  EXPECT_EQ(VeltaVersionBlock.fileVersion[3], 0);
  EXPECT_EQ(std::string(VeltaVersionBlock.fileDescription), "Velta");
  EXPECT_EQ(std::string(VeltaVersionBlock.productName), "Velta v1.03");
  char version[16];
  // Builds the name from the separate constants, so they and the block must be changed together.
  // The two-digit minor number turns 3 into 03, and "Velta v1.03" needs 12 of the 16 bytes with
  // its terminator.
  std::snprintf(version, sizeof version, "%s v%d.%02d", VeltaName, VeltaMajorVersion, VeltaMinorVersion);
  EXPECT_EQ(std::string(version), VeltaVersionBlock.productName);
}

}  // namespace
