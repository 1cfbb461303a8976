// The framework's menu wrapper over an HMENU (Menu.h). The menu is destroyed
// with the wrapper unless detached first: a menu handed to a window with
// SetMenu must be detached, the window destroys it.
#pragma once

#include <string>

#include "platform/core/WinTypes.h"

class CMenu {
 public:
  CMenu() = default;
  virtual ~CMenu();
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  // A wrapper that does not own `menu` (see TemporaryWrappers.h); nullptr
  // for a null handle.
  static CMenu* FromHandle(HMENU menu);

  HMENU GetSafeHmenu() const { return m_hMenu; }
  operator HMENU() const { return m_hMenu; }
  // Fails when the wrapper already holds a menu or `menu` is null.
  BOOL Attach(HMENU menu);
  HMENU Detach();

  // These fail when the wrapper already holds a menu.
  BOOL CreateMenu();
  BOOL CreatePopupMenu();
  BOOL LoadMenu(UINT resourceId);
  // Destroys the held menu; FALSE when there is none.
  BOOL DestroyMenu();

  // The calls of Menu.h on the held menu.
  CMenu* GetSubMenu(int position) const;
  UINT GetMenuItemCount() const;  // (UINT)-1 for a stale menu
  UINT GetMenuItemID(int position) const;
  UINT GetMenuState(UINT item, UINT flags) const;
  int GetMenuString(UINT item, char* buffer, int maxCount, UINT flags) const;
  int GetMenuString(UINT item, std::string& text, UINT flags) const;
  BOOL AppendMenu(UINT flags, UINT_PTR idNewItem = 0, const char* text = nullptr);
  BOOL InsertMenu(UINT position, UINT flags, UINT_PTR idNewItem = 0, const char* text = nullptr);
  BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR idNewItem = 0, const char* text = nullptr);
  BOOL DeleteMenu(UINT position, UINT flags);
  BOOL RemoveMenu(UINT position, UINT flags);
  UINT CheckMenuItem(UINT item, UINT check);
  UINT EnableMenuItem(UINT item, UINT enable);

  HMENU m_hMenu = nullptr;
};
