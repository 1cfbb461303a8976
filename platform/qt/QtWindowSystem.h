// Everything the Qt backend keeps: the QApplication, one view per window of
// the model, the event pump, the keyboard and focus bridges, and the work
// left for the next safe point. QtBackend forwards the core's calls here.
//
// Changes of the model reach the views at once (WindowChanged), so a widget
// is always what the model says when Qt next paints. What needs the program's
// answers (colours, the minimum size) or changes the model (what the user and
// the window manager did) waits for the safe point: the moment the core has
// nothing to run and is about to wait, or has just run its messages inside a
// Qt modal loop.
#pragma once

#include <QApplication>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "platform/core/Backend.h"
#include "platform/qt/ClassHooks.h"
#include "platform/qt/ViewHost.h"

class EventPump;
class FocusBridge;
class KeyRouter;
class WindowView;

class QtWindowSystem : public ViewHost, public ClassHookTarget {
 public:
  QtWindowSystem(int& argc, char** argv);
  ~QtWindowSystem() override;
  QtWindowSystem(const QtWindowSystem&) = delete;
  QtWindowSystem& operator=(const QtWindowSystem&) = delete;

  EventPump& Pump() { return *pump_; }
  void WindowCreated(HWND hwnd);
  void WindowDestroyed(HWND hwnd);
  void WindowChanged(HWND hwnd, UINT changes);
  int RunMessageBox(const MessageBoxRequest& request);
  bool RunFileDialog(const FileDialogRequest& request, std::string* path);
  SIZE ScreenSize() const;
  // The desktop's screens, primary first (or VELTA_SCREENS, ScreenList.h).
  std::vector<ScreenInfo> Screens() const;
  std::uintptr_t NativeWindowId(HWND hwnd);
  // The safe point; true when it handed the core work.
  bool CatchUp();
  // Inside a busy wait (the core in the middle of a call): the views follow
  // the model and Qt draws them; the user's input, and the work views hand
  // the core at the safe point, wait for the call to end.
  void DrawWhileBusy();

  // ---- ViewHost ----
  WindowView* FindView(HWND hwnd) override;
  bool Syncing() const override { return syncDepth_ > 0; }
  void RecheckLater(HWND hwnd) override { recheck_.insert(hwnd); }
  void AtSafePoint(std::function<void()> task) override;
  void WakeCore() override;
  void UserTyped(HWND edit, const std::string& text) override;

  // ---- ClassHookTarget ----
  bool DrawsWindow(HWND hwnd) override { return views_.count(hwnd) != 0; }
  bool HandKeyOn(HWND hwnd, UINT message, WPARAM virtualKey) override;
  void ShowSystemMenu(HWND topLevel) override;
  void StartUserMove(HWND topLevel) override;
  void StartUserResize(HWND topLevel) override;
  void UserEditing(HWND edit, bool editing) override { userEditing_ = editing ? edit : nullptr; }

 private:
  class SyncScope;
  void RefreshViews();
  void MarkStale(HWND hwnd, bool withChildren);
  QWidget* OwnerWidget(HWND owner);

  std::unique_ptr<QApplication> application_;
  std::map<HWND, std::unique_ptr<WindowView>> views_;
  std::unique_ptr<EventPump> pump_;
  std::unique_ptr<KeyRouter> keys_;
  std::unique_ptr<FocusBridge> focus_;
  std::set<HWND> stale_;
  std::set<HWND> recheck_;
  std::deque<std::function<void()>> tasks_;
  int syncDepth_ = 0;
  HWND userEditing_ = nullptr;
};
