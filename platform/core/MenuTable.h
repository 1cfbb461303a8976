// The menus that exist, by handle. A handle is a number handed out once and
// never again, so a handle kept after its menu is destroyed finds nothing and
// every call on it fails harmlessly.
//
// A menu owns the submenus its popup items hold: destroying a menu, or
// deleting a popup item, destroys the submenus under it. Menus belong to the
// user-interface thread; nothing here is locked.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/WinTypes.h"

struct MenuItem {
  UINT id = 0;             // command id; 0 for separators and popups
  std::string caption;     // empty for separators
  UINT flags = 0;          // MF_ state and type bits, see Menu.h
  HMENU submenu = nullptr; // set exactly for MF_POPUP items
};

struct MenuRecord {
  bool popup = false;       // made by CreatePopupMenu rather than CreateMenu
  HMENU parent = nullptr;   // the menu whose popup item holds this one
  std::vector<MenuItem> items;
};

class MenuTable {
 public:
  using Observer = std::function<void(HMENU changed, HMENU root)>;

  static MenuTable& Instance();

  HMENU Create(bool popup);
  MenuRecord* Find(HMENU menu);
  // Destroys the menu and every submenu under it; a menu that hangs in a
  // parent is taken out of the parent first, so no item is left pointing at
  // a destroyed menu.
  bool Destroy(HMENU menu);
  // Destroys a menu that hangs nowhere (just taken out of its parent) with
  // its tree, without telling the observer: the caller reports the change of
  // the parent it took the menu from.
  void DestroyDetached(HMENU menu);

  // The top of the tree `menu` hangs in (the menu itself when it has no
  // parent); nullptr for an unknown handle.
  HMENU RootOf(HMENU menu);
  // True when `menu` is `ancestor` or hangs somewhere below it.
  bool IsWithin(HMENU menu, HMENU ancestor);

  Observer SetObserver(Observer observer);
  // Tells the observer that `menu`'s items changed.
  void Changed(HMENU menu);

 private:
  void DestroyTree(HMENU menu);

  std::uintptr_t lastHandle_ = 0;
  std::unordered_map<std::uintptr_t, std::unique_ptr<MenuRecord>> menus_;
  Observer observer_;
};
