// The Qt backend on a real X server (run under xvfb-run, which has no window
// manager): the movie pane's native window, and the window system resizing
// the main window.
#include <QDeadlineTimer>
#include <QMenu>
#include <QTest>
#include <QWidget>

#include "platform/core/Afx.h"
#include "testing/ControlsDialog.h"
#include "testing/QtBackendTest.h"

// Last: Xlib's macros would clash with the headers above.
#include <X11/Xlib.h>

namespace {

class X11Test : public QtBackendTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dialog.CreateShown());
    Settle();
    display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
  }
  void TearDown() override {
    if (display != nullptr) XCloseDisplay(display);
    QtBackendTest::TearDown();
  }

  // Runs Qt and the core until `done` holds; false after five seconds (the X
  // server answers asynchronously).
  bool RunUntil(const std::function<bool()>& done) {
    QDeadlineTimer deadline(5000);
    while (!done()) {
      if (deadline.hasExpired()) return false;
      Backend().WaitForWork(10);
      PumpWaitingMessages();
    }
    return true;
  }

  SIZE WindowSize() {
    RECT window;
    GetWindowRect(dialog.m_hWnd, &window);
    return SIZE{window.Width(), window.Height()};
  }

  // Where a native window is inside the main window, on the X server.
  QRect PlaceInMainWindow(std::uintptr_t native) {
    Window child = 0;
    int x = 0;
    int y = 0;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, native, &attributes) == 0) return {};
    XTranslateCoordinates(display, native, Backend().WidgetOf(dialog.m_hWnd)->winId(), 0, 0, &x, &y, &child);
    return QRect(x, y, attributes.width, attributes.height);
  }

  ControlsResources resources;
  ControlsDialog dialog;
  Display* display = nullptr;
};

// The pane's client area is an X window inside the pane's frame, itself an X
// child of the main window (so that the client area moves with the frame).
TEST_F(X11Test, ThePanesNativeWindowIsAnXChildOfThePanesFrameInTheMainWindow) {
  const std::uintptr_t pane = Backend().NativeWindowId(dialog.Item(kPane));
  ASSERT_NE(pane, 0u);
  const auto parentOf = [this](Window window) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return Window{0};
    if (children != nullptr) XFree(children);
    return parent;
  };
  const Window frame = parentOf(pane);
  EXPECT_EQ(frame, Backend().WidgetOf(dialog.Item(kPane))->winId());
  EXPECT_EQ(parentOf(frame), Backend().WidgetOf(dialog.m_hWnd)->winId());
  XWindowAttributes attributes;
  ASSERT_NE(XGetWindowAttributes(display, pane, &attributes), 0);
  EXPECT_EQ(attributes.width, 320 - 12);
  EXPECT_EQ(attributes.height, 242 - 12);
}

// The video sinks draw into the pane's native window: whatever moves or
// sizes the pane moves and sizes that window with it, at once.
TEST_F(X11Test, ThePanesNativeWindowFollowsEveryMoveAndResizeOfThePane) {
  const std::uintptr_t pane = Backend().NativeWindowId(dialog.Item(kPane));
  ASSERT_NE(pane, 0u);
  const int menu = Backend().FocusWidgetOf(dialog.m_hWnd)->mapTo(Backend().WidgetOf(dialog.m_hWnd), QPoint()).y();
  // Moves that keep the size (the window widened, maximised or restored)
  // as well as new sizes (a movie opened, a movie size chosen).
  const RECT places[] = {{260, 120, 580, 305}, {300, 40, 620, 225}, {10, 10, 330, 195},
                         {300, 20, 482, 340}, {400, 60, 582, 380}};
  for (const RECT& place : places) {
    SCOPED_TRACE(place.left);
    ::SetWindowPos(dialog.Item(kPane), nullptr, place.left, place.top, place.Width(), place.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE);
    // The pane's client area is 6 pixels inside its frame on each side.
    const QRect wanted(place.left + 6, place.top + 6 + menu, place.Width() - 12, place.Height() - 12);
    EXPECT_TRUE(RunUntil([&] { return PlaceInMainWindow(pane) == wanted; }))
        << "at " << PlaceInMainWindow(pane).x() << "," << PlaceInMainWindow(pane).y() << " "
        << PlaceInMainWindow(pane).width() << "x" << PlaceInMainWindow(pane).height();
  }
}

TEST_F(X11Test, AResizeByTheWindowSystemIsTheUsersResizeOfTheModel) {
  QWidget* window = Backend().WidgetOf(dialog.m_hWnd);
  const SIZE before = WindowSize();
  XResizeWindow(display, window->winId(), window->width() + 60, window->height() + 40);
  XFlush(display);
  ASSERT_TRUE(RunUntil([&] { return WindowSize().cx == before.cx + 60; }));
  EXPECT_EQ(WindowSize().cy, before.cy + 40);
  ASSERT_FALSE(dialog.sizes.empty());
  RECT client;
  GetClientRect(dialog.m_hWnd, &client);
  EXPECT_EQ(dialog.sizes.back().cx, client.right);
}

TEST_F(X11Test, AResizeBelowTheMinimumIsHeldToItAndTheWindowFollows) {
  QWidget* window = Backend().WidgetOf(dialog.m_hWnd);
  XResizeWindow(display, window->winId(), 200, 150);
  XFlush(display);
  // From 700 x 500 the window can only shrink to the 600 x 400 minimum.
  ASSERT_TRUE(RunUntil([&] { return WindowSize().cx == dialog.minTrackSize.x; }));
  Settle();
  EXPECT_EQ(WindowSize().cy, dialog.minTrackSize.y);
  RECT client;
  GetClientRect(dialog.m_hWnd, &client);
  EXPECT_EQ(Backend().FocusWidgetOf(dialog.m_hWnd)->size(), QSize(client.right, client.bottom));
}

TEST_F(X11Test, AltSpaceOpensTheSystemMenu) {
  ::SetFocus(dialog.Item(kTimeEdit));
  Settle();
  QWidget* window = Backend().WidgetOf(dialog.m_hWnd);
  auto* menu = window->findChild<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_NE(menu, nullptr);
  QTest::keyClick(Backend().FocusWidgetOf(dialog.Item(kTimeEdit)), Qt::Key_Space, Qt::AltModifier);
  ASSERT_TRUE(RunUntil([&] { return menu->isVisible(); }));
  menu->hide();
}

}  // namespace
