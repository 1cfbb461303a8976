// A window's menus in Qt: the menu bar (the model's HMENU, with its
// submenus, check marks and grey items, kept up to date item by item so that
// an open menu stays open) and the system menu. Linux gives a program no
// access to the window manager's own menu, so the system menu (with the
// program's own items such as "About Velta...") is offered where a user looks
// for it: a button with the window's icon at the right end of the menu bar,
// the menu bar's context menu, and Alt+Space. The model's menus keep their
// positions: nothing is inserted among them.
//
// A chosen item goes to the model as the user's command (InjectMenuCommand,
// InjectSysCommand); the model decides, so checks and greying are always
// the model's (Qt's own toggling of a checked item is undone at the next
// safe point).
#pragma once

#include <QIcon>
#include <QPoint>
#include <functional>

#include "platform/core/WinTypes.h"

class QMenu;
class QMenuBar;
class QToolButton;
class QWidget;

class MenuBarView {
 public:
  // chosen: called after an item went to the model.
  MenuBarView(HWND hwnd, QWidget* window, std::function<void()> chosen);
  ~MenuBarView();
  MenuBarView(const MenuBarView&) = delete;
  MenuBarView& operator=(const MenuBarView&) = delete;

  void Sync(HMENU menuBar, HMENU systemMenu);
  void SetIcon(const QIcon& icon);
  bool HasBar() const { return hasBar_; }
  // The bar's height; 0 without a menu bar.
  int Height() const;
  QMenuBar* Bar() const { return bar_; }
  QMenu* SystemMenu() const { return systemMenu_; }
  // Opens the system menu below its button, or at the window's top left.
  void PopupSystemMenu();

 private:
  HWND hwnd_;
  QWidget* window_;
  QMenuBar* bar_;
  QToolButton* systemButton_;
  QMenu* systemMenu_;
  std::function<void()> chosen_;
  bool hasBar_ = false;
};
