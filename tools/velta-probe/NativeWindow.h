// An X11 window for the video when velta-probe runs on a display: the movie
// pane's native window in the program. Keeps Xlib's macros out of the rest.
#pragma once

#include <cstdint>
#include <string>

class NativeWindow {
 public:
  NativeWindow() = default;
  ~NativeWindow();
  NativeWindow(const NativeWindow&) = delete;
  NativeWindow& operator=(const NativeWindow&) = delete;

  // Opens the display named by DISPLAY and maps a window; false with a reason
  // when there is no display.
  bool Open(int width, int height, std::string* problem);
  void Resize(int width, int height);
  std::uintptr_t Id() const { return window_; }

 private:
  void* display_ = nullptr;
  std::uintptr_t window_ = 0;
};
