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

namespace {

constexpr long kInputEvents = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                              PointerMotionMask | ButtonMotionMask | EnterWindowMask | LeaveWindowMask;

long InputSelectedFrom(Display* display, Window window) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) == 0) return 0;
  long selected = attributes.all_event_masks & kInputEvents;
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return selected;
  for (unsigned i = 0; i < count; ++i) selected |= InputSelectedFrom(display, children[i]);
  if (children != nullptr) XFree(children);
  return selected;
}

}  // namespace

long XTestWindow::InputSelected() const {
  auto* display = static_cast<Display*>(display_);
  if (display == nullptr) return 0;
  XSync(display, False);
  return InputSelectedFrom(display, static_cast<Window>(window_));
}

bool XTestWindow::ChildPlace(int* x, int* y, int* width, int* height) const {
  auto* display = static_cast<Display*>(display_);
  if (display == nullptr) return false;
  XSync(display, False);
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, static_cast<Window>(window_), &root, &parent, &children, &count) == 0) return false;
  bool found = false;
  XWindowAttributes attributes;
  if (count > 0 && XGetWindowAttributes(display, children[0], &attributes) != 0) {
    *x = attributes.x;
    *y = attributes.y;
    *width = attributes.width;
    *height = attributes.height;
    found = true;
  }
  if (children != nullptr) XFree(children);
  return found;
}

}  // namespace media_test
