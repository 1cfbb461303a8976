// A top-level window of the model (the main dialog, a dialog box) as a Qt
// window: caption, icon, menus, always-on-top (WS_EX_TOPMOST), sizable
// (WS_THICKFRAME) down to the model's minimum tracking size
// (WM_GETMINMAXINFO), placed so that its client area is where the model's
// is (TopLevelGeometry.h), minimised and maximised with the model. An owned
// window stays above its owner; a dialog in a modal loop is modal.
//
// What the user does to the window goes to the model first: a resize as the
// user's resize (held to the minimum there), the close box as the user's
// close, minimise/maximise/restore as the user's system commands. A move,
// and the size a window manager gives a maximised window, are taken over at
// the next safe point.
#pragma once

#include <QIcon>
#include <memory>

#include "platform/qt/WindowView.h"

class MenuBarView;
class TopLevelWindow;

class TopLevelView : public WindowView {
 public:
  TopLevelView(HWND hwnd, ViewHost& host);
  ~TopLevelView() override;

  QWidget* ChildArea() const override;
  QWidget* FocusWidget() const override;
  bool IsTopLevel() const override { return true; }
  void Refresh() override;
  void Recheck() override;
  MenuBarView& Menus() const { return *menus_; }

  // From the Qt window.
  void UserResized();
  void UserMoved();
  void UserClosed();
  void UserChangedState(Qt::WindowStates states);
  int MenuHeight() const;

  // The model's system commands that only the window manager can carry out.
  void StartUserMove();
  void StartUserResize();

 protected:
  void ApplyStyle(const WindowRecord& record) override;
  void ApplyGeometry(const WindowRecord& record) override;
  void ApplyVisible(const WindowRecord& record) override;
  void ApplyEnabled(const WindowRecord& record) override;
  void ApplyText(const WindowRecord& record) override;
  void ApplyOther(const WindowRecord& record, UINT changes) override;
  void ApplyColors(const ControlColors& colors) override;

 private:
  void ApplyMenus(const WindowRecord& record);
  void ApplyShowState(const WindowRecord& record);
  void ApplyMinimumSize(const WindowRecord& record);
  void ApplyOwner(const WindowRecord& record);
  void PlaceAtModel(const WindowRecord& record);
  void ReturnToOwnerOf(const WindowRecord* record);
  void TakeOverMaximizedSizeLater();

  TopLevelWindow* window_;
  std::unique_ptr<MenuBarView> menus_;
};
