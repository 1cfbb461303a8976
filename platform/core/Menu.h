// Menus: menu bars and popup menus made of items with a command id, a
// caption and state flags, with the Win32 calls the rest of Velta uses.
//
// Items are found by position (MF_BYPOSITION, counted from 0) or by command
// id (MF_BYCOMMAND), which searches the submenus too, depth first in item
// order, and takes the first match. Calls on a destroyed or unknown handle
// fail harmlessly with the failure value each call documents. Menus belong to
// the user-interface thread.
#pragma once

#include <functional>
#include <string>

#include "platform/core/WinTypes.h"

// Flag values as on Win32, where code could depend on them.
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_MENUBARBREAK = 0x0020;
constexpr UINT MF_MENUBREAK = 0x0040;

// What GetMenuState, GetMenuItemID and CheckMenuItem return for an item that
// is not there; EnableMenuItem returns -1.
constexpr UINT kNoMenuItem = 0xFFFFFFFFu;

HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the menu with its submenus. A submenu still hanging in a popup
// item is taken out of its parent menu first.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);

// `idNewItem` is the command id, or for MF_POPUP the submenu's handle cast to
// UINT_PTR; the menu then owns that submenu. A submenu must be a menu that
// hangs nowhere yet and does not hold `menu` itself (no loops). `text` is
// ignored for separators.
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idNewItem, const char* text);
// Inserts before the item at `position` (MF_BYPOSITION; -1 or a position past
// the end appends) or before the item with command id `position`
// (MF_BYCOMMAND, into whichever submenu holds it).
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, const char* text);
// Replaces the item's id, caption and flags (a popup item's old submenu is
// destroyed unless it is kept as the new one).
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, const char* text);
// Deletes the item; a popup item's submenu is destroyed with it.
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
// Takes the item out; a popup item's submenu survives, hanging nowhere, and
// the caller now owns it.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);

HMENU GetSubMenu(HMENU menu, int position);  // nullptr unless the item is a popup
int GetMenuItemCount(HMENU menu);             // -1 for an unknown handle
// The command id; kNoMenuItem for a popup item or no item; 0 for a separator.
UINT GetMenuItemID(HMENU menu, int position);
// Copies at most maxCount - 1 characters and a terminator; returns the number
// copied, or with a null buffer (or maxCount 0) the caption's length; 0 when
// there is no such item.
int GetMenuString(HMENU menu, UINT item, char* buffer, int maxCount, UINT flags);
// The item's flags (MF_CHECKED, MF_GRAYED, MF_DISABLED, MF_SEPARATOR,
// MF_POPUP...); for a popup item the submenu's item count in the high byte
// of the low word. kNoMenuItem when there is no such item.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
// Sets or clears the check mark (`check` holds MF_CHECKED or MF_UNCHECKED and
// MF_BYCOMMAND or MF_BYPOSITION); returns the previous MF_CHECKED bit, or
// kNoMenuItem (-1 as a DWORD) when there is no such item.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT check);
// Sets MF_ENABLED, MF_GRAYED or MF_DISABLED; returns the previous state
// (MF_ENABLED, MF_GRAYED, MF_DISABLED, or both bits), or -1 when there is no
// such item.
BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable);

// ---- For the window layer and the backend (no Win32 counterpart).

// One item as the backend draws it.
struct MenuItemInfo {
  UINT id = 0;
  std::string caption;
  UINT flags = 0;
  HMENU submenu = nullptr;
};
bool ReadMenuItem(HMENU menu, int position, MenuItemInfo* info);
// True for menus made by CreatePopupMenu, false for menu bars and unknown ones.
bool IsPopupMenu(HMENU menu);
// The top of the tree `menu` hangs in (itself when it hangs nowhere);
// nullptr for an unknown handle.
HMENU GetMenuRoot(HMENU menu);
// True when the item with command id `id` exists in `root` or below and is
// neither grey nor disabled, nor inside a grey or disabled popup: only such
// an item can send its command.
bool IsMenuCommandEnabled(HMENU root, UINT id);

// Called after every change to a menu's items (insert, delete, modify, a
// check mark or enabled state that changes, destruction), with the menu that
// changed and the root of its tree, so that the backend can redraw the
// window whose menu or system menu that root is. When a whole tree is
// destroyed both handles are already stale. Returns the previous observer.
using MenuChangeObserver = std::function<void(HMENU changed, HMENU root)>;
MenuChangeObserver SetMenuChangeObserver(MenuChangeObserver observer);
