// Window geometry: client rectangles from styles, coordinates, the minimum
// tracking size, minimise / maximise and the window placement.
#include <gtest/gtest.h>

#include "platform/core/Afx.h"
#include "platform/core/headless/HeadlessBackend.h"
#include "testing/RecordingWindow.h"

namespace {

// One combination of styles and the space its frame takes from a 600 x 400 window. The RECT holds
// four widths here, not a rectangle.
struct InsetCase {
  const char* what;
  DWORD style;
  DWORD exStyle;
  bool menu;
  RECT insets;  // left, top, right, bottom
};

class InsetTest : public ::testing::TestWithParam<InsetCase> {};

TEST_P(InsetTest, ClientRectangleIsTheWindowLessTheStylesInsets) {
  HeadlessBackend backend;
  const InsetCase& c = GetParam();
  const HWND hwnd = CreateWindowEx(c.exStyle, "Window", "", c.style, 100, 100, 600, 400, nullptr, 0);
  ASSERT_NE(hwnd, nullptr);
  // The menu is set after creation and has no items, yet it must still take its row from the
  // client area.
  if (c.menu) SetMenu(hwnd, CreateMenu());
  RECT client;
  GetClientRect(hwnd, &client);
  EXPECT_EQ(client.Width(), 600 - c.insets.left - c.insets.right) << c.what;
  EXPECT_EQ(client.Height(), 400 - c.insets.top - c.insets.bottom) << c.what;
  // The sizes above only prove the sums of opposite insets. Mapping the client origin to the
  // screen checks the left and top insets on their own.
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  EXPECT_EQ(origin.x, 100 + c.insets.left) << c.what;
  EXPECT_EQ(origin.y, 100 + c.insets.top) << c.what;
}

// The insets add up from the outside in. A caption window has 3 + 23 = 26 on top, and the main
// window has 4 + 2 = 6 at the sides and 6 + 23 + 20 = 49 on top, with 20 for the menu. The three
// extended edges take 3 + 2 + 1 = 6. In the last case the result is 3 + 2 = 5, so a plain border
// adds nothing beside a modal frame.
INSTANTIATE_TEST_SUITE_P(
    Styles, InsetTest,
    ::testing::Values(
        InsetCase{"bare popup", WS_POPUP, 0, false, RECT{0, 0, 0, 0}},
        InsetCase{"border", WS_POPUP | WS_BORDER, 0, false, RECT{1, 1, 1, 1}},
        InsetCase{"caption: dialog frame 3, caption 23", WS_POPUP | WS_CAPTION, 0, false, RECT{3, 26, 3, 3}},
        InsetCase{"modal frame dialog", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 0, false, RECT{3, 26, 3, 3}},
        InsetCase{"sizing frame 4", WS_OVERLAPPEDWINDOW, 0, false, RECT{4, 27, 4, 4}},
        InsetCase{"main window: frame, client edge, caption, menu",
                  WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
                  WS_EX_CLIENTEDGE | WS_EX_TOPMOST | WS_EX_APPWINDOW, true, RECT{6, 49, 6, 6}},
        InsetCase{"all three edges", WS_POPUP, WS_EX_DLGMODALFRAME | WS_EX_CLIENTEDGE | WS_EX_STATICEDGE, false,
                  RECT{6, 6, 6, 6}},
        InsetCase{"border inside a modal frame", WS_POPUP | WS_BORDER, WS_EX_DLGMODALFRAME | WS_EX_CLIENTEDGE,
                  false, RECT{5, 5, 5, 5}}));

class GeometryTest : public ::testing::Test {
 protected:
  // As a member it is built before the test body runs and destroyed after the windows declared in
  // that body.
  HeadlessBackend backend;
};

TEST_F(GeometryTest, ChildRectanglesAreInTheParentsClientCoordinates) {
  RecordingWindow parent;
  ASSERT_TRUE(parent.CreateTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 50, 700, 550}));
  RecordingWindow child;
  ASSERT_TRUE(child.CreateChild(&parent, 7, RECT{10, 20, 60, 40}));
  RECT rect;
  child.GetWindowRect(&rect);
  // The parent's client area starts 4 right of and 27 below its window corner, so the child's left
  // edge is 100 + 4 + 10 = 114 and its top 50 + 27 + 20 = 97.
  EXPECT_EQ(rect, (RECT{100 + 4 + 10, 50 + 27 + 20, 100 + 4 + 60, 50 + 27 + 40}));
  POINT point{0, 0};
  child.ClientToScreen(&point);
  // Going through the screen and back into the parent gives the child's own position, because this
  // child has no border to shift its client origin.
  parent.ScreenToClient(&point);
  EXPECT_EQ(point.x, 10);
  EXPECT_EQ(point.y, 20);
}

TEST_F(GeometryTest, SetWindowPosSendsTheNewClientSizeOnlyWhenItChanges) {
  RecordingWindow window;
  ASSERT_TRUE(window.CreateTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 400, 300}));
  // Creating the window has already sent messages; they are dropped so that the counts below cover
  // only the two moves.
  window.seen.clear();
  // SWP_NOSIZE makes the two zeros for the size meaningless. The window moves, so WM_MOVE comes
  // without WM_SIZE.
  window.SetWindowPos(nullptr, 50, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_TRUE(window.Of(WM_SIZE).empty());
  EXPECT_EQ(window.Of(WM_MOVE).size(), 1u);
  window.SetWindowPos(nullptr, 0, 0, 500, 320, SWP_NOMOVE | SWP_NOZORDER);
  ASSERT_EQ(window.Of(WM_SIZE).size(), 1u);
  // WM_SIZE carries the client size, not the window size: 500 - 4 - 4 = 492 and 320 - 27 - 4 =
  // 289.
  EXPECT_EQ(window.Of(WM_SIZE)[0].lParam, MAKELPARAM(492, 289));
  RECT rect;
  window.GetWindowRect(&rect);
  // SWP_NOMOVE kept the corner at 50, 60, so the far corner is 50 + 500 and 60 + 320.
  EXPECT_EQ(rect, (RECT{50, 60, 550, 380}));
}

TEST_F(GeometryTest, StyleChangeShowsInTheClientAreaAtTheNextPlacement) {
  RecordingWindow parent;
  ASSERT_TRUE(parent.CreateTopLevel());
  const HWND pane = CreateWindowEx(0, WC_STATIC, "Movie Pane", WS_CHILD | SS_OWNERDRAW, 100, 100, 100, 100,
                                   parent.m_hWnd, 1016);
  // The three edges will take 6 from each side, but the style change alone does not recompute the
  // client area, so its width still reads 100 below.
  ModifyStyleEx(pane, 0, WS_EX_DLGMODALFRAME | WS_EX_CLIENTEDGE | WS_EX_STATICEDGE);
  RECT client;
  GetClientRect(pane, &client);
  EXPECT_EQ(client.Width(), 100);
  SetWindowPos(pane, nullptr, 0, 0, 320, 182, SWP_NOZORDER | SWP_NOMOVE);
  GetClientRect(pane, &client);
  // The new placement brings the edges in: 320 - 12 = 308 and 182 - 12 = 170.
  EXPECT_EQ(client, (RECT{0, 0, 308, 170}));
}

// A sizable window that cannot be dragged below 707 x 567.
class MinimumWindow : public RecordingWindow {
 public:
  void OnGetMinMaxInfo(MINMAXINFO* info) {
    // Only the minimum is written; the other limits in the structure stay as they came in.
    info->ptMinTrackSize = POINT{707, 567};
    CWnd::OnGetMinMaxInfo(info);
  }

 protected:
  const DispatchTable* GetDispatchTable() const override {
    // Built once, on the first call, and then shared by all instances. It is given
    // RecordingWindow's table as its base and adds a single handler.
    static const DispatchTable table(RecordingWindow::GetDispatchTable(),
                                     {WmGetMinMaxInfo(&MinimumWindow::OnGetMinMaxInfo)});
    return &table;
  }
};

TEST_F(GeometryTest, UserResizeIsHeldToTheMinimumTrackingSize) {
  MinimumWindow window;
  ASSERT_TRUE(window.CreateTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{10, 10, 900, 700}));
  ASSERT_TRUE(InjectUserResize(window.m_hWnd, 300, 800));
  // The injected resize is handled here, so the rectangle is read only afterwards.
  backend.RunPending();
  RECT rect;
  window.GetWindowRect(&rect);
  // Width and height are limited separately: 300 is raised to 707 while 800 is kept. The second
  // resize does the reverse, keeping 1000 and raising 100 to 567.
  EXPECT_EQ(rect, (RECT{10, 10, 10 + 707, 10 + 800}));
  InjectUserResize(window.m_hWnd, 1000, 100);
  backend.RunPending();
  window.GetWindowRect(&rect);
  EXPECT_EQ(rect, (RECT{10, 10, 10 + 1000, 10 + 567}));
}

TEST_F(GeometryTest, NewTopLevelWindowStartsNoSmallerThanItsMinimum) {
  MinimumWindow window;
  // The limit applies at creation as well as to dragging: 596 x 441 is below the minimum both ways
  // and comes out as 707 x 567.
  ASSERT_TRUE(window.CreateTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 596, 441}));
  RECT rect;
  window.GetWindowRect(&rect);
  EXPECT_EQ(rect.Width(), 707);
  EXPECT_EQ(rect.Height(), 567);
}

TEST_F(GeometryTest, WindowWithoutSizingFrameTakesNoUserResize) {
  RecordingWindow window;
  // WS_CAPTION gives a frame but not the sizing one, so the resize is refused at once and nothing
  // needs to be run.
  ASSERT_TRUE(window.CreateTopLevel(WS_POPUP | WS_CAPTION | WS_VISIBLE));
  EXPECT_FALSE(InjectUserResize(window.m_hWnd, 800, 800));
}

TEST_F(GeometryTest, MaximisedWindowKeepsItsRestoredRectangleInThePlacement) {
  RecordingWindow window;
  ASSERT_TRUE(window.CreateTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 100, 700, 500}));
  window.seen.clear();
  ASSERT_TRUE(InjectMaximize(window.m_hWnd));
  backend.RunPending();
  EXPECT_TRUE(window.IsZoomed());
  RECT rect;
  window.GetWindowRect(&rect);
  EXPECT_EQ(rect, (RECT{-4, -4, 1284, 1028}));  // the sizing frame off the 1280 x 1024 screen
  ASSERT_EQ(window.Of(WM_SIZE).size(), 1u);
  EXPECT_EQ(window.Of(WM_SIZE)[0].wParam, SIZE_MAXIMIZED);
  // The frame lies outside the screen, so the client area has the full 1280 width and loses only
  // the caption's 23 in height.
  EXPECT_EQ(window.Of(WM_SIZE)[0].lParam, MAKELPARAM(1280, 1024 - 23));
  WINDOWPLACEMENT placement;
  ASSERT_TRUE(window.GetWindowPlacement(&placement));
  // Three 4-byte fields, two points and one rectangle: 12 + 16 + 16 = 44.
  EXPECT_EQ(placement.length, 44u);
  EXPECT_EQ(placement.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));
  // While the window is maximised, the placement reports the rectangle it will return to, not the
  // one it covers now.
  EXPECT_EQ(placement.rcNormalPosition, (RECT{100, 100, 700, 500}));
  InjectRestore(window.m_hWnd);
  backend.RunPending();
  window.GetWindowRect(&rect);
  EXPECT_EQ(rect, (RECT{100, 100, 700, 500}));
  EXPECT_FALSE(window.IsZoomed());
}

TEST_F(GeometryTest, SystemCommandsThatDoNotApplyNowAreRefused) {
  RecordingWindow window;
  ASSERT_TRUE(window.CreateTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 100, 700, 500}));
  EXPECT_FALSE(InjectRestore(window.m_hWnd));  // already normal
  EXPECT_TRUE(InjectMaximize(window.m_hWnd));
  backend.RunPending();
  // Refused because the window is already maximised; the pending command had to run first for that
  // state to be in force.
  EXPECT_FALSE(InjectMaximize(window.m_hWnd));
  // Minimising is accepted from the maximised state. This command and the close are both queued
  // before the next run.
  EXPECT_TRUE(InjectMinimize(window.m_hWnd));
  EXPECT_TRUE(InjectClose(window.m_hWnd));
  backend.RunPending();
  EXPECT_EQ(window.m_hWnd, nullptr);  // the default WM_CLOSE destroys a plain window
}

TEST_F(GeometryTest, PointsMapBetweenClientAreas) {
  RecordingWindow parent;
  ASSERT_TRUE(parent.CreateTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 50, 700, 550}));
  RecordingWindow child;
  ASSERT_TRUE(child.CreateChild(&parent, 7, RECT{10, 20, 60, 40}, WS_CHILD | WS_VISIBLE | WS_BORDER));
  POINT points[2] = {{0, 0}, {5, 5}};
  MapWindowPoints(child.m_hWnd, parent.m_hWnd, points, 2);
  // The child's border of 1 moves its client origin, so 0, 0 maps to 10 + 1 and 20 + 1, and the
  // second point to 10 + 1 + 5 = 16.
  EXPECT_EQ(points[0].x, 11);
  EXPECT_EQ(points[0].y, 21);
  EXPECT_EQ(points[1].x, 16);
  RECT inParent;
  ASSERT_TRUE(GetWindowRectInParent(child.m_hWnd, &inParent));
  // This is the outer rectangle, border included, so it equals the one given at creation.
  EXPECT_EQ(inParent, (RECT{10, 20, 60, 40}));
}

TEST_F(GeometryTest, PlacementWrittenWhileMaximisedIsWhereRestoreGoes) {
  RecordingWindow window;
  ASSERT_TRUE(window.CreateTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 100, 700, 500}));
  window.ShowWindow(SW_MAXIMIZE);
  WINDOWPLACEMENT placement;
  window.GetWindowPlacement(&placement);
  placement.rcNormalPosition = RECT{20, 30, 820, 630};
  // The show command read above is written back unchanged, so the window stays maximised and only
  // the rectangle for a later restore is replaced.
  ASSERT_TRUE(window.SetWindowPlacement(&placement));
  EXPECT_TRUE(window.IsZoomed());
  window.ShowWindow(SW_RESTORE);
  RECT rect;
  window.GetWindowRect(&rect);
  EXPECT_EQ(rect, (RECT{20, 30, 820, 630}));
}

TEST_F(GeometryTest, PlacementOfAHiddenWindowMovesItAndLeavesItHidden) {
  RecordingWindow window;
  ASSERT_TRUE(window.CreateTopLevel(WS_OVERLAPPEDWINDOW, RECT{0, 0, 400, 300}));
  WINDOWPLACEMENT placement;
  window.GetWindowPlacement(&placement);
  // A hidden window reports SW_HIDE. Writing the placement back with that value moves the window
  // without showing it.
  EXPECT_EQ(placement.showCmd, static_cast<UINT>(SW_HIDE));
  placement.rcNormalPosition = RECT{50, 50, 650, 550};
  ASSERT_TRUE(window.SetWindowPlacement(&placement));
  EXPECT_FALSE(window.IsWindowVisible());
  RECT rect;
  window.GetWindowRect(&rect);
  EXPECT_EQ(rect, (RECT{50, 50, 650, 550}));
  // The length must match the structure's size of 44; any caller that changes it gets a refusal.
  placement.length = 40;
  EXPECT_FALSE(window.SetWindowPlacement(&placement));
}

TEST_F(GeometryTest, MinimisedFromMaximisedRestoresToMaximised) {
  RecordingWindow window;
  ASSERT_TRUE(window.CreateTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 100, 700, 500}));
  window.ShowWindow(SW_MAXIMIZE);
  window.ShowWindow(SW_MINIMIZE);
  EXPECT_TRUE(window.IsIconic());
  RECT client;
  window.GetClientRect(&client);
  // A minimised window has an empty client area, so layout code must cope with a width and height
  // of zero.
  EXPECT_EQ(client, (RECT{0, 0, 0, 0}));
  WINDOWPLACEMENT placement;
  window.GetWindowPlacement(&placement);
  EXPECT_EQ(placement.rcNormalPosition, (RECT{100, 100, 700, 500}));
  // Restoring undoes one step at a time: first from minimised to maximised, and with the second
  // call to the normal rectangle.
  window.ShowWindow(SW_RESTORE);
  EXPECT_TRUE(window.IsZoomed());
  window.ShowWindow(SW_RESTORE);
  EXPECT_FALSE(window.IsZoomed());
}

TEST_F(GeometryTest, VisibleOnlyWhenTheWindowAndEveryAncestorAre) {
  RecordingWindow parent;
  ASSERT_TRUE(parent.CreateTopLevel(WS_OVERLAPPEDWINDOW));
  RecordingWindow child;
  ASSERT_TRUE(child.CreateChild(&parent, 1));
  // The child is not hidden itself; it is the hidden parent that makes it invisible, since showing
  // the parent alone changes the answer.
  EXPECT_FALSE(child.IsWindowVisible());
  parent.ShowWindow(SW_SHOW);
  EXPECT_TRUE(child.IsWindowVisible());
  child.ShowWindow(SW_HIDE);
  EXPECT_FALSE(child.IsWindowVisible());
}

TEST_F(GeometryTest, CallsOnAStaleHandleFailHarmlessly) {
  RecordingWindow window;
  ASSERT_TRUE(window.CreateTopLevel());
  // Copied first, because destroying the window clears the handle in the object.
  const HWND stale = window.m_hWnd;
  window.DestroyWindow();
  // Distinct values, so that a failed call which still wrote to the rectangle would be noticed.
  RECT rect{1, 2, 3, 4};
  WINDOWPLACEMENT placement;
  EXPECT_FALSE(IsWindow(stale));
  EXPECT_FALSE(GetWindowRect(stale, &rect));
  EXPECT_EQ(rect, (RECT{1, 2, 3, 4}));
  EXPECT_FALSE(SetWindowText(stale, "x"));
  EXPECT_FALSE(ShowWindow(stale, SW_SHOW));
  EXPECT_FALSE(SetWindowPos(stale, nullptr, 0, 0, 1, 1, 0));
  EXPECT_FALSE(GetWindowPlacement(stale, &placement));
  EXPECT_FALSE(DestroyWindow(stale));
  EXPECT_EQ(GetDlgItem(stale, 1), nullptr);
  EXPECT_EQ(CWnd::FromHandle(stale), nullptr);
  // A new window never gets the old handle.
  RecordingWindow next;
  ASSERT_TRUE(next.CreateTopLevel());
  EXPECT_NE(next.m_hWnd, stale);
}

// Writes its name to a shared log when it is destroyed, which makes the order of destruction
// visible. The log is borrowed, so it must be declared before the windows that write to it.
class DestroyLogger : public RecordingWindow {
 public:
  explicit DestroyLogger(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
  void OnDestroy() {
    log_->push_back(name_);
    CWnd::OnDestroy();
  }

 protected:
  const DispatchTable* GetDispatchTable() const override {
    // Adds the destroy handler to RecordingWindow's table; as a static it is built only once.
    static const DispatchTable table(RecordingWindow::GetDispatchTable(), {WmDestroy(&DestroyLogger::OnDestroy)});
    return &table;
  }

 private:
  std::vector<std::string>* log_;
  std::string name_;
};

TEST_F(GeometryTest, DestroyingAParentDestroysItsChildrenFirstAndKillsTheirTimers) {
  std::vector<std::string> log;
  DestroyLogger parent(&log, "parent");
  ASSERT_TRUE(parent.CreateTopLevel());
  DestroyLogger child(&log, "child");
  ASSERT_TRUE(child.CreateChild(&parent, 1));
  // The only timer in this test. Nothing kills it by hand, so the infinite wait at the end shows
  // that it went with its window.
  child.SetTimer(1, 10);
  const HWND childHandle = child.m_hWnd;
  parent.DestroyWindow();
  EXPECT_EQ(log, (std::vector<std::string>{"child", "parent"}));
  EXPECT_FALSE(IsWindow(childHandle));
  // Destroying the parent also clears the handle held in the child's object, not just the window
  // behind it.
  EXPECT_EQ(child.m_hWnd, nullptr);
  EXPECT_EQ(MillisecondsToNextTimer(), INFINITE);
}

struct MulDivCase {
  int number, numerator, denominator, result;
};

class MulDivTest : public ::testing::TestWithParam<MulDivCase> {};

TEST_P(MulDivTest, RoundsHalfAwayFromZero) {
  const MulDivCase& c = GetParam();
  EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.result);
}

// Halves go away from zero: 389 * 6 / 4 = 583.5 gives 584 and -10.5 gives -11, while 112.125 goes
// down to 112. A zero denominator gives -1, and so does 2000000000 * 3 / 2, because 3000000000
// does not fit an int.
INSTANTIATE_TEST_SUITE_P(Cases, MulDivTest,
                         ::testing::Values(MulDivCase{389, 6, 4, 584}, MulDivCase{225, 13, 8, 366},
                                           MulDivCase{7, 6, 4, 11}, MulDivCase{69, 13, 8, 112},
                                           MulDivCase{-7, 6, 4, -11}, MulDivCase{1, 1, 0, -1},
                                           MulDivCase{2000000000, 3, 2, -1}));

}  // namespace
