// The main window's own layout, in client pixels, and its minimum size.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Input.h"
#include "resources/ResourceIds.h"
#include "tests/testing/DialogDriver.h"
#include "tests/ui/testing/WindowReadings.h"

namespace {

// Fixture whose tests mostly begin at the smallest window for a box size. The places there are
// fixed numbers, and later drags are measured from them.
class LayoutTest : public ::testing::Test {
 protected:
  // Started and dragged down to the smallest size the window allows.
  void StartAtMinimum(int movSizSel = 1) {
    // The box size is set before Start because the minimum depends on it.
    ui.app.MovSizSel = movSizSel;
    ASSERT_TRUE(ui.Start());
    // 100 by 100 is below the minimum of all four box sizes, so the window stops at its own limit.
    DragTo(100, 100);
  }
  void DragTo(int width, int height) {
    // The size is that of the whole window, frame included, while the tests read the client area.
    // RunPending then lets the window handle the resize before a place is read.
    ASSERT_TRUE(InjectUserResize(ui.dlg->m_hWnd, width, height));
    ui.RunPending();
  }
  // Grows or shrinks the client area by dx, dy pixels.
  void DragBy(int dx, int dy) {
    // The frame does not change, so adding dx and dy to the outer size changes the client area by
    // the same amount.
    const RECT window = WindowRect(ui);
    DragTo(window.Width() + dx, window.Height() + dy);
  }

  DialogDriver ui;
};

TEST_F(LayoutTest, WithTheMediumBoxTheClientAreaCannotBeDraggedBelow695By501) {
  StartAtMinimum(1);
  const SIZE client = ClientSize(ui);
  // 365 to the right column, 320 for the box and a margin of 10 make 695. Down the window, 52 to
  // the column, 320 for the pane, 119 for the other rows and gaps and 10 below make 501.
  EXPECT_EQ(client.cx, 695);
  EXPECT_EQ(client.cy, 501);
}

TEST_F(LayoutTest, EachBoxSizeHasItsOwnMinimum) {
  struct Case {
    int movSizSel, width, height;
  };
  // The minimum is the box plus 375 across and plus 181 down: 240 gives 615 by 421, 480 gives 855
  // by 661, 640 gives 1015 by 821.
  for (const Case& c : {Case{0, 615, 421}, Case{2, 855, 661}, Case{3, 1015, 821}}) {
    DialogDriver driver;
    driver.app.MovSizSel = c.movSizSel;
    ASSERT_TRUE(driver.Start());
    ASSERT_TRUE(InjectUserResize(driver.dlg->m_hWnd, 100, 100));
    driver.RunPending();
    const SIZE client = ClientSize(driver);
    EXPECT_EQ(client.cx, c.width) << c.movSizSel;
    EXPECT_EQ(client.cy, c.height) << c.movSizSel;
  }
}

// The numbers of the layout at the smallest Medium window (CW 695, CH 501,
// W = H = Hp = 320): the right column at x0 = 365, y0 = 52.
TEST_F(LayoutTest, ControlsSitAtTheirPlacesInTheSmallestMediumWindow) {
  StartAtMinimum(1);
  struct Case {
    int id;
    Place place;
  };
  // The right column stacks from y = 52: status 30, gap 5, buttons 32, gap 10, pane 320, gap 10,
  // volume row 32, which ends at 491. The cue status is 695 - 320 - 72 = 303 wide, and the cue
  // text fills the left side down to the same 491.
  for (const Case& c : {
           Case{IDC_FONT_SIZE_LABEL, {10, 10, 50, 32}},
           Case{IDC_TIMER, {125, 10, 100, 32}},
           Case{IDC_CUE_PROGRESS, {235, 10, 120, 32}},
           Case{IDC_CLOCK, {360, 10, 70, 32}},
           Case{IDC_CUE_SPIN, {10, 52, 32, 32}},
           Case{IDC_CUE_STATUS, {52, 52, 303, 30}},
           Case{IDC_CUE_TEXT, {10, 87, 345, 404}},
           Case{IDC_MOVIE_STATUS, {365, 52, 320, 30}},
           Case{IDC_PLAY, {365, 87, 50, 32}},
           Case{IDC_MOVIE_POS, {425, 87, 185, 32}},
           Case{IDC_MOVIE_TIME, {615, 87, 70, 32}},
           Case{IDC_MOVIE_PANE, {365, 129, 320, 320}},
           Case{IDC_MUTE, {365, 459, 32, 32}},
           Case{IDC_VOLUME, {407, 459, 278, 32}},
       }) {
    EXPECT_EQ(PlaceOf(ui, c.id), c.place) << "control " << c.id;
  }
  // The font size list keeps its own size, centred in the 50 x 32 box at 65, 10.
  const Place list = PlaceOf(ui, IDC_FONT_SIZE);
  // The list's size is read back instead of fixed, and the halves are whole-number divisions, so
  // an odd remainder rounds as it does in the window.
  EXPECT_EQ(list.x, 65 + (50 - list.width) / 2);
  EXPECT_EQ(list.y, 10 + (32 - list.height) / 2);
}

TEST_F(LayoutTest, WideningTheWindowWidensOnlyTheCueTextAndKeepsTheRightColumnAtTheEdge) {
  StartAtMinimum(1);
  const Place text = PlaceOf(ui, IDC_CUE_TEXT);
  const Place status = PlaceOf(ui, IDC_CUE_STATUS);
  const Place timer = PlaceOf(ui, IDC_TIMER);
  DragBy(200, 0);
  EXPECT_EQ(ClientSize(ui).cx, 895);
  EXPECT_EQ(PlaceOf(ui, IDC_CUE_TEXT), (Place{text.x, text.y, text.width + 200, text.height}));
  EXPECT_EQ(PlaceOf(ui, IDC_CUE_STATUS), status) << "the cue status line keeps its width when dragged";
  EXPECT_EQ(PlaceOf(ui, IDC_TIMER), timer);
  for (int id : {IDC_MOVIE_STATUS, IDC_MOVIE_PANE}) {
    const Place place = PlaceOf(ui, id);
    EXPECT_EQ(place.x + place.width, 895 - 10) << id;
    EXPECT_EQ(place.width, 320) << id;
  }
  // The column now starts at 895 - 10 - 320 = 565; the volume slider follows the 32 pixel MUTE
  // button and a gap of 10.
  EXPECT_EQ(PlaceOf(ui, IDC_VOLUME), (Place{565 + 42, 459, 278, 32}));
}

TEST_F(LayoutTest, HeighteningTheWindowKeepsTheRightColumnCentred) {
  StartAtMinimum(1);
  DragBy(0, 100);
  EXPECT_EQ(ClientSize(ui).cy, 601);
  // y0 = (601 + 42) / 2 - 439 / 2 = 321 - 219 = 102
  EXPECT_EQ(PlaceOf(ui, IDC_MOVIE_STATUS).y, 102);
  // Down from y0 = 102: the pane is 77 below the column's top, and the volume row follows after
  // 320 and a gap of 10, at 509. The cue text is not centred; it takes the whole 100.
  EXPECT_EQ(PlaceOf(ui, IDC_MOVIE_PANE).y, 179);
  EXPECT_EQ(PlaceOf(ui, IDC_VOLUME).y, 509);
  EXPECT_EQ(PlaceOf(ui, IDC_CUE_TEXT), (Place{10, 87, 345, 504}));
}

TEST_F(LayoutTest, ChoosingMaximumOnASmallWindowGrowsItToTheNewMinimum) {
  StartAtMinimum(1);
  const RECT before = WindowRect(ui);
  ASSERT_TRUE(ui.ChooseMenu(ID_MOVSIZE_FIRST + 3));
  const SIZE client = ClientSize(ui);
  EXPECT_EQ(client.cx, 1015);
  EXPECT_EQ(client.cy, 821);
  const RECT after = WindowRect(ui);
  EXPECT_EQ(after.left, before.left) << "the window grows without moving";
  EXPECT_EQ(after.top, before.top);
  // The whole layout follows the new box: the column is 640 wide at the edge.
  // Without a movie the pane keeps the height it had (320) until a picture is
  // fitted, so the column is centred as 320 + 119 high:
  // y0 = (821 - 62) / 2 - 439 / 2 + 52 = 379 - 219 + 52 = 212.
  EXPECT_EQ(PlaceOf(ui, IDC_MOVIE_STATUS), (Place{365, 212, 640, 30}));
  EXPECT_EQ(PlaceOf(ui, IDC_CUE_STATUS).width, 1015 - 640 - 72);
}

TEST_F(LayoutTest, ChoosingASmallerBoxKeepsTheLargerWindow) {
  StartAtMinimum(1);
  ASSERT_TRUE(ui.ChooseMenu(ID_MOVSIZE_FIRST + 3));
  ASSERT_TRUE(ui.ChooseMenu(ID_MOVSIZE_FIRST));
  // A smaller box lowers the minimum but does not resize the window; the column inside it still
  // narrows to 240 at once.
  EXPECT_EQ(ClientSize(ui).cx, 1015);
  EXPECT_EQ(ClientSize(ui).cy, 821);
  EXPECT_EQ(PlaceOf(ui, IDC_MOVIE_STATUS).width, 240);
  // And the smaller minimum now lets it be dragged down further.
  DragTo(100, 100);
  EXPECT_EQ(ClientSize(ui).cx, 615);
  EXPECT_EQ(ClientSize(ui).cy, 421);
}

TEST_F(LayoutTest, RestoringAfterMinimisingBringsTheLayoutBack) {
  StartAtMinimum(1);
  const Place text = PlaceOf(ui, IDC_CUE_TEXT);
  const Place pane = PlaceOf(ui, IDC_MOVIE_PANE);
  ASSERT_TRUE(InjectMinimize(ui.dlg->m_hWnd));
  ui.RunPending();
  // Without this check a minimise that did nothing would let the two comparisons below pass.
  ASSERT_TRUE(IsIconic(ui.dlg->m_hWnd));
  ASSERT_TRUE(InjectRestore(ui.dlg->m_hWnd));
  ui.RunPending();
  EXPECT_EQ(PlaceOf(ui, IDC_CUE_TEXT), text);
  EXPECT_EQ(PlaceOf(ui, IDC_MOVIE_PANE), pane);
}

// The pane's frame, from its own rectangles: what the picture cannot use.
SIZE PaneBorder(const DialogDriver& ui) {
  RECT window;
  RECT client;
  GetWindowRect(ui.Item(IDC_MOVIE_PANE), &window);
  GetClientRect(ui.Item(IDC_MOVIE_PANE), &client);
  // The frame's thickness is taken from the live pane, so the expected picture sizes in the tests
  // below do not depend on a fixed border width.
  return SIZE{window.Width() - client.Width(), window.Height() - client.Height()};
}

TEST_F(LayoutTest, AWidePictureGivesALowerPaneAndAShorterColumnCentredVertically) {
  // The picture size is given to the player before the movie is opened, as the fitting happens
  // during the opening.
  ui.players->windowless.width = 1920;
  ui.players->windowless.height = 1080;
  StartAtMinimum(1);
  ASSERT_TRUE(ui.OpenMovieFile(ui.files.Write("wide.mp4", "")));
  const SIZE border = PaneBorder(ui);
  // A pane without a frame would hide whether the frame is taken off the box.
  ASSERT_GT(border.cx, 0);
  const int videoWidth = 320 - border.cx;
  // Multiply first: 1080 / 1920 in whole numbers is 0. With a border of 10, for example, 1080 *
  // 310 / 1920 gives 174.
  const int videoHeight = 1080 * videoWidth / 1920;
  EXPECT_EQ(ui.dlg->videoWidth, videoWidth);
  EXPECT_EQ(ui.dlg->videoHeight, videoHeight);
  EXPECT_EQ(ui.players->CallsOf("PrepareVideo"),
            (std::vector<std::string>{"PrepareVideo " + std::to_string(videoWidth) + " " +
                                      std::to_string(videoHeight)}));
  const int paneHeight = videoHeight + border.cy;
  // 119 is the column without its pane: 77 above it, then a gap of 10 and the 32 pixel volume row.
  // With that same border the pane is 184 high and y0 = 271 - 151 = 120.
  const int y0 = (501 + 42) / 2 - (paneHeight + 119) / 2;
  EXPECT_EQ(PlaceOf(ui, IDC_MOVIE_PANE), (Place{365, y0 + 77, 320, paneHeight}));
  EXPECT_EQ(PlaceOf(ui, IDC_MOVIE_STATUS).y, y0);
  EXPECT_EQ(PlaceOf(ui, IDC_VOLUME).y, y0 + paneHeight + 87);
  EXPECT_TRUE(ui.Visible(IDC_MOVIE_PANE));
}

TEST_F(LayoutTest, ATallPictureGivesANarrowerPaneCentredInTheColumn) {
  ui.players->windowless.width = 1080;
  ui.players->windowless.height = 1920;
  StartAtMinimum(1);
  ASSERT_TRUE(ui.OpenMovieFile(ui.files.Write("tall.mp4", "")));
  const SIZE border = PaneBorder(ui);
  // For a tall picture the height fills the box and the width follows from it. The column keeps
  // its full height, so the pane stays at y = 129 and is centred across: a pane 184 wide would
  // start at 365 + 68 = 433.
  const int videoHeight = 320 - border.cy;
  const int videoWidth = 1080 * videoHeight / 1920;
  EXPECT_EQ(ui.dlg->videoWidth, videoWidth);
  EXPECT_EQ(ui.dlg->videoHeight, videoHeight);
  const int paneWidth = videoWidth + border.cx;
  EXPECT_EQ(PlaceOf(ui, IDC_MOVIE_PANE), (Place{365 + (320 - paneWidth) / 2, 129, paneWidth, 320}));
}

TEST_F(LayoutTest, ANewBoxSizeWithAMovieRefitsThePictureAndTellsThePlayer) {
  ui.players->windowless.width = 1920;
  ui.players->windowless.height = 1080;
  StartAtMinimum(1);
  ASSERT_TRUE(ui.OpenMovieFile(ui.files.Write("wide.mp4", "")));
  // Drops the calls made while opening, so the list below holds what the new box size caused.
  ui.players->ClearCalls();
  ASSERT_TRUE(ui.ChooseMenu(ID_MOVSIZE_FIRST + 2));  // Large, 480
  const SIZE border = PaneBorder(ui);
  const int videoWidth = 480 - border.cx;
  const int videoHeight = 1080 * videoWidth / 1920;
  // The movie is already prepared, so a new box reaches the player as one SetVideoSize with the
  // refitted picture, not as another PrepareVideo.
  EXPECT_EQ(ui.players->CallsOf("SetVideoSize"),
            (std::vector<std::string>{"SetVideoSize " + std::to_string(videoWidth) + " " +
                                      std::to_string(videoHeight)}));
  EXPECT_EQ(PlaceOf(ui, IDC_MOVIE_PANE).width, 480);
  EXPECT_EQ(PlaceOf(ui, IDC_MOVIE_PANE).height, videoHeight + border.cy);
}

}  // namespace
