#include "tests/platform/media/testing/XTestWindow.h"

#include <X11/Xlib.h>

namespace media_test {

bool XTestWindow::Open(int width, int height) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0,
                                            static_cast<unsigned>(width), static_cast<unsigned>(height), 0, 0, 0);
  XMapWindow(display, window);
  XSync(display, False);
  display_ = display;
  window_ = window;
  return true;
}

XTestWindow::~XTestWindow() {
  if (display_ == nullptr) return;
  auto* display = static_cast<Display*>(display_);
  XDestroyWindow(display, static_cast<Window>(window_));
  XCloseDisplay(display);
}

}  // namespace media_test
