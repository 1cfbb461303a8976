// Readings of the main window that the dialog driver does not give: places
// of controls in the dialog's client area, the window's own rectangles, menu
// states by position.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Menu.h"
#include "platform/core/Window.h"
#include "platform/core/WindowGeometry.h"
#include "tests/testing/DialogDriver.h"

// A control's window rectangle in the dialog's client coordinates, as
// x, y, width, height.
struct Place {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const Place&, const Place&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const Place& p) {
  return out << "(" << p.x << ", " << p.y << ", " << p.width << " x " << p.height << ")";
}

inline Place PlaceOf(const DialogDriver& ui, int id) {
  RECT rect;
  GetWindowRect(ui.Item(id), &rect);
  POINT topLeft{rect.left, rect.top};
  ScreenToClient(ui.dlg->m_hWnd, &topLeft);
  return Place{topLeft.x, topLeft.y, rect.Width(), rect.Height()};
}

inline SIZE ClientSize(const DialogDriver& ui) {
  RECT rect;
  GetClientRect(ui.dlg->m_hWnd, &rect);
  return SIZE{rect.Width(), rect.Height()};
}

inline RECT WindowRect(const DialogDriver& ui) {
  RECT rect;
  GetWindowRect(ui.dlg->m_hWnd, &rect);
  return rect;
}

inline HMENU SubMenuOf(const DialogDriver& ui, int top, int sub) {
  return GetSubMenu(GetSubMenu(GetMenu(ui.dlg->m_hWnd), top), sub);
}

// For each item of a submenu, by position: ticked?
inline std::vector<bool> Ticks(const DialogDriver& ui, int top, int sub) {
  std::vector<bool> ticks;
  const HMENU menu = SubMenuOf(ui, top, sub);
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    ticks.push_back((GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED) != 0);
  }
  return ticks;
}

// For each item of a submenu, by position: grey?
inline std::vector<bool> Greyed(const DialogDriver& ui, int top, int sub) {
  std::vector<bool> grey;
  const HMENU menu = SubMenuOf(ui, top, sub);
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    grey.push_back((GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED) != 0);
  }
  return grey;
}

// The ids of a submenu's items, by position.
inline std::vector<UINT> ItemIds(const DialogDriver& ui, int top, int sub) {
  std::vector<UINT> ids;
  const HMENU menu = SubMenuOf(ui, top, sub);
  for (int i = 0; i < GetMenuItemCount(menu); ++i) ids.push_back(GetMenuItemID(menu, i));
  return ids;
}
