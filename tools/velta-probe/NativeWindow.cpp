/*
 * Connects to an X server, maps one plain black window there and gives both up in the destructor,
 * the window before the connection it belongs to. The members hold Xlib's types in neutral ones
 * and are cast back here. A null display means that nothing was opened, and then the destructor
 * and Resize do nothing.
 */
#include "tools/velta-probe/NativeWindow.h"

#include <X11/Xlib.h>

#include <cstdlib>

NativeWindow::~NativeWindow() {
  auto* display = static_cast<Display*>(display_);
  if (display == nullptr) return;
  if (window_ != 0) XDestroyWindow(display, static_cast<Window>(window_));
  XCloseDisplay(display);
}

bool NativeWindow::Open(int width, int height, std::string* problem) {
  const char* name = std::getenv("DISPLAY");
  if (name == nullptr || *name == '\0') {
    *problem = "no display (DISPLAY is not set); run with --headless, or under xvfb-run";
    return false;
  }
  Display* display = XOpenDisplay(name);
  if (display == nullptr) {
    *problem = std::string("cannot open display ") + name + "; run with --headless";
    return false;
  }
  display_ = display;
  const int screen = DefaultScreen(display);
  const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0,
                                            static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                                            BlackPixel(display, screen), BlackPixel(display, screen));
  XStoreName(display, window, "velta-probe");
  XMapWindow(display, window);
  // Xlib queues requests; this waits until the server has handled them, so the window exists there
  // before its id is kept for others to use.
  XSync(display, False);
  window_ = window;
  return true;
}

void NativeWindow::Resize(int width, int height) {
  auto* display = static_cast<Display*>(display_);
  if (display == nullptr || width <= 0 || height <= 0) return;
  XResizeWindow(display, static_cast<Window>(window_), static_cast<unsigned>(width), static_cast<unsigned>(height));
  XSync(display, False);
}
