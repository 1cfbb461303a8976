/*
 * Opens a window on an X display and then answers questions about it by asking the X server, from
 * window trees and event masks to the pixels on screen. Open must succeed first: until then
 * display_ stays null, and the queries give zero, false or -1. The queries share that one
 * connection and keep no results, so every call sees the display as it is at that moment.
 */
#include "tests/platform/media/testing/XTestWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace media_test {

bool XTestWindow::Open(int width, int height) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0,
                                            static_cast<unsigned>(width), static_cast<unsigned>(height), 0, 0, 0);
  XMapWindow(display, window);
  // Waits until the server has handled the create and map requests, so that another connection can
  // use the window's id as soon as Open returns.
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
  // Only direct children of the root are looked at, so windows nested inside them do not raise the
  // count.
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
  // all_event_masks joins what every client selects, where your_event_mask would show only this
  // connection's own choice.
  long selected = attributes.all_event_masks & kInputEvents;
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return selected;
  // A call returns the events of a whole subtree, so joining the results covers windows at any
  // depth.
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
  // The server lists children from the bottom of the stack up, so of several this is the lowest.
  // Its position is relative to this window, and the outputs stay untouched on failure.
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

int XTestWindow::ShownCounter() const {
  auto* display = static_cast<Display*>(display_);
  if (display == nullptr) return -1;
  XSync(display, False);
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, static_cast<Window>(window_), &attributes) == 0) return -1;
  // The screen under the window: from the root, so that the sinks' own
  // windows inside it count as shown, whatever their visual.
  int x = 0;
  int y = 0;
  Window child = 0;
  XTranslateCoordinates(display, static_cast<Window>(window_), DefaultRootWindow(display), 0, 0, &x, &y, &child);
  const int row = attributes.height / 8;  // the middle of the counter's quarter
  XImage* image = XGetImage(display, DefaultRootWindow(display), x, y + row, static_cast<unsigned>(attributes.width),
                            1, AllPlanes, ZPixmap);
  if (image == nullptr) return -1;
  constexpr int kBlocks = 16;
  int number = 0;
  for (int block = 0; block < kBlocks && number >= 0; ++block) {
    // Samples the middle of a block: at a width of 320, block 0 is read at column 10, block 1 at
    // 30 and block 15 at 310.
    const unsigned long pixel = XGetPixel(image, (2 * block + 1) * attributes.width / (2 * kBlocks), 0);
    const int green = static_cast<int>((pixel >> 8) & 0xFF);  // grey: every channel alike
    // The leftmost block is the lowest bit, so bright blocks 0 and 2 alone give 5. A green of 80
    // to 170 is neither dark nor bright: it means no counter and ends the loop.
    if (green > 170) {
      number |= 1 << block;
    } else if (green >= 80) {
      number = -1;
    }
  }
  XDestroyImage(image);
  return number;
}

}  // namespace media_test
