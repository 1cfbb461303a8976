// A plain X11 window standing in for the program's movie pane, on the display
// named by DISPLAY. Keeps Xlib's macros out of the tests.
#pragma once

#include <cstdint>

namespace media_test {

class XTestWindow {
 public:
  XTestWindow() = default;
  ~XTestWindow();
  XTestWindow(const XTestWindow&) = delete;
  XTestWindow& operator=(const XTestWindow&) = delete;

  // Opens the display and maps a window of the size; false without a display.
  bool Open(int width, int height);
  std::uintptr_t Id() const { return window_; }
  // Top-level windows shown on the display (this one included): a sink that
  // opened a window of its own instead of drawing into this one adds one.
  int ShownTopLevelWindows() const;
  // The input events (keys, buttons, pointer motion, entering and leaving)
  // that any client selects on this window or on a window inside it. The
  // test selects none, so whatever is there a sink selected.
  long InputSelected() const;
  // The place of the first window inside this one (the sink's own drawing
  // window, where it makes one); false when there is none.
  bool ChildPlace(int* x, int* y, int* width, int* height) const;
  // The number a counter movie (FrameCounter.h) shows on screen in this
  // window, its picture filling the window: read from the screen's pixels
  // (whatever a sink's own window inside it shows included); -1 when the
  // top of the window holds no counter.
  int ShownCounter() const;

 private:
  void* display_ = nullptr;
  std::uintptr_t window_ = 0;
};

}  // namespace media_test
