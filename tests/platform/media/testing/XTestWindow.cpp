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

int XTestWindow::ShownTopLevelWindows() const {
  auto* display = static_cast<Display*>(display_);
  if (display == nullptr) return 0;
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) return 0;
  int shown = 0;
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, children[i], &attributes) != 0 && attributes.map_state == IsViewable) {
      ++shown;
    }
  }
  if (children != nullptr) XFree(children);
  return shown;
}

}  // namespace media_test
