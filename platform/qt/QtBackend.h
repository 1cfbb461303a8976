// The Qt 6 backend: the window core drawn with Qt Widgets and fed with real
// input (QtWindowSystem.h has the how). Make one, on the thread that runs the
// core's loop and before any window exists: it makes the QApplication
// (unless there is one), installs itself as the core's backend and hooks the
// built-in window classes; destroying it puts the previous backend back.
// No Qt header comes with this one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Backend.h"

class QWidget;
class QtWindowSystem;

class QtBackend : public Backend {
 public:
  QtBackend(int& argc, char** argv);
  ~QtBackend() override;
  QtBackend(const QtBackend&) = delete;
  QtBackend& operator=(const QtBackend&) = delete;

  // ---- Backend ----
  DWORD TickCount() override;
  void WaitForWork(DWORD timeoutMs) override;
  void Wake() override;
  void ProcessEventsExceptInput() override;
  SIZE ScreenSize() override;
  std::vector<ScreenInfo> Screens() override;
  void WindowCreated(HWND hwnd) override;
  void WindowDestroyed(HWND hwnd) override;
  void WindowChanged(HWND hwnd, UINT changes) override;
  int RunMessageBox(const MessageBoxRequest& request) override;
  bool RunFileDialog(const FileDialogRequest& request, std::string* path) override;

  // The X11 window a video sink may draw into for a window (the movie pane's
  // client area); 0 when it has none or the display is not X11. What the
  // media layer's native-window resolver answers.
  std::uintptr_t NativeWindowId(HWND hwnd);
  // The widget drawing a window, and the one taking its keyboard focus;
  // nullptr for a window Qt does not draw. For tests and tools.
  QWidget* WidgetOf(HWND hwnd);
  QWidget* FocusWidgetOf(HWND hwnd);
  // The name the desktop knows the program by (its .desktop file, without
  // the extension), for the window manager's icon and grouping.
  void SetDesktopFileName(const std::string& name);

 private:
  std::unique_ptr<QtWindowSystem> system_;
  Backend* previous_ = nullptr;
};
