/*
 * Ties menus to the windows that show them and reports their changes to the backend through
 * NotifyChanged. A window record holds the menu bar given to SetMenu and the system menu that
 * GetSystemMenu makes on demand. Both calls install the menu observer before storing a handle, so
 * later edits to either menu tree reach ForwardMenuChange and are matched to a window by root
 * menu. ReleaseWindowResources ends the ownership.
 */
#include "platform/core/WindowMenus.h"

#include "platform/core/Backend.h"
#include "platform/core/Gdi.h"
#include "platform/core/Menu.h"
#include "platform/core/SystemMenu.h"
#include "platform/core/WinMessages.h"
#include "platform/core/WinStyles.h"
#include "platform/core/Window.h"
#include "platform/core/WindowGeometry.h"
#include "platform/core/WindowInternals.h"
#include "platform/core/WindowTable.h"

namespace {

SystemMenuShape ShapeOf(const WindowRecord& record) {
  SystemMenuShape shape;
  shape.sizable = (record.style & WS_THICKFRAME) != 0;
  shape.minimizable = (record.style & WS_MINIMIZEBOX) != 0;
  shape.maximizable = (record.style & WS_MAXIMIZEBOX) != 0;
  return shape;
}

// The menu whose tree changed belongs to at most a few windows: find them.
void ForwardMenuChange(HMENU, HMENU root) {
  for (HWND hwnd : WindowTable::Instance().WindowsOfThisThread()) {
    WindowRecord* record = FindWindowRecord(hwnd);
    // Windows without a menu hold null handles, so a null root would match them all.
    if (record != nullptr && root != nullptr && (record->menu == root || record->systemMenu == root)) {
      NotifyChanged(hwnd, WindowChangeMenu);
    }
  }
}

}  // namespace

void WatchMenusForWindows() {
  // The static initialiser runs once, so repeated calls install nothing further.
  static const bool installed = [] {
    SetMenuChangeObserver(ForwardMenuChange);
    return true;
  }();
  (void)installed;
}

void RefreshSystemMenuState(HWND hwnd) {
  WindowRecord* record = FindWindowRecord(hwnd);
  // Skipping a menu not yet made loses nothing: GetSystemMenu refreshes a new one from the current
  // state.
  if (record == nullptr || record->systemMenu == nullptr) return;
  UpdateSystemMenuState(record->systemMenu, ShapeOf(*record), record->showState == ShowState::Minimized,
                        record->showState == ShowState::Maximized);
}

void ReleaseWindowResources(WindowRecord& record) {
  const HMENU menu = record.menu;
  const HMENU systemMenu = record.systemMenu;
  // The handles leave the record before the menus are destroyed, so a change reported meanwhile
  // cannot match this window.
  record.menu = nullptr;
  record.systemMenu = nullptr;
  if (menu != nullptr) DestroyMenu(menu);
  if (systemMenu != nullptr) DestroyMenu(systemMenu);
  // Only the owned font is deleted; font may name one that belongs to someone else.
  if (record.ownedFont != nullptr) DeleteObject(record.ownedFont);
  record.ownedFont = nullptr;
  record.font = nullptr;
  ForgetPaintRecord(record.handle);
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (record == nullptr || !IsTopLevel(*record)) return FALSE;
  if (menu != nullptr && !IsMenu(menu)) return FALSE;
  WatchMenusForWindows();
  // The previous menu is unlinked, not destroyed, and stays with the caller. Null removes the bar.
  record->menu = menu;
  NotifyChanged(hwnd, WindowChangeMenu);
  // The menu bar takes its height from the client area; the window keeps its size.
  PlaceWindow(hwnd, record->rect, SizeTypeOf(*record));
  return TRUE;
}

HMENU GetMenu(HWND hwnd) {
  WindowRecord* record = FindWindowRecord(hwnd);
  return record != nullptr ? record->menu : nullptr;
}

HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (record == nullptr || (record->style & WS_SYSMENU) == 0) return nullptr;
  WatchMenusForWindows();
  if (revert) {
    // Handles obtained earlier die here; the next call without revert builds a new menu.
    if (record->systemMenu != nullptr) DestroyMenu(record->systemMenu);
    record->systemMenu = nullptr;
    NotifyChanged(hwnd, WindowChangeMenu);
    return nullptr;
  }
  if (record->systemMenu == nullptr) {
    record->systemMenu = CreateSystemMenu(ShapeOf(*record));
    // Must follow the store, because the refresh finds the menu through the record.
    RefreshSystemMenuState(hwnd);
    NotifyChanged(hwnd, WindowChangeMenu);
  }
  return record->systemMenu;
}

BOOL DrawMenuBar(HWND hwnd) {
  if (GetMenu(hwnd) == nullptr) return FALSE;
  NotifyChanged(hwnd, WindowChangeMenu);
  return TRUE;
}
