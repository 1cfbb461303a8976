// An owner-drawn static (SS_OWNERDRAW): the movie pane. Its frame (the
// window's non-client edges) is drawn here, sunken; its client area is a
// native child window of its own (Qt::WA_NativeWindow), which the program
// paints through the core: when Qt asks for a paint, the window is marked for
// painting and the core sends WM_PAINT, which the movie pane answers by
// having its player repaint the picture. The native window's id is what a
// video sink draws into.
#pragma once

#include <cstdint>

#include "platform/qt/WindowView.h"

class PaneFrame;
class PaneSurface;

class PaneView : public WindowView {
 public:
  PaneView(HWND hwnd, ViewHost& host, QWidget* parent);

  // The native window of the client area (made on first use).
  std::uintptr_t NativeWindowId();
  QWidget* Surface() const;

 protected:
  void ApplyGeometry(const WindowRecord& record) override;
  void ApplyEnabled(const WindowRecord& record) override;
  void ApplyVisible(const WindowRecord& record) override;

 private:
  void RepaintPicture();

  PaneFrame* frame_;
  PaneSurface* surface_;
};
