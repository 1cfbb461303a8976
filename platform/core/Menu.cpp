/*
 * Carries out the menu calls on a table that maps handles to records, each with its list of items.
 * Calls that name an item by position or command id first turn that into a place, a menu and an
 * index, and then read or change the item there. An id search goes down into submenus, so the
 * place's menu can differ from the one passed in, and it is the place's menu that is edited and
 * reported as changed. New items are built and checked before the tree is touched, so a refused
 * call leaves it as it was. Each submenu's record also holds its parent, which must stay in step
 * with the popup item that holds it.
 */
#include "platform/core/Menu.h"

#include <algorithm>
#include <cstring>

#include "platform/core/MenuTable.h"

namespace {

// The item bits a menu keeps; the others only steer a call.
constexpr UINT kItemBits = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_POPUP | MF_MENUBARBREAK |
                           MF_MENUBREAK;
constexpr UINT kEnableBits = MF_GRAYED | MF_DISABLED;

MenuTable& Table() { return MenuTable::Instance(); }

// Where an item lives: the menu that holds it and its index there.
struct ItemPlace {
  HMENU menu = nullptr;
  std::size_t index = 0;
};

// A popup item is searched through but never matched itself, and separators are passed over.
// `place` is written only on success.
bool FindByCommand(HMENU menu, UINT id, ItemPlace* place) {
  MenuRecord* record = Table().Find(menu);
  if (record == nullptr) return false;
  for (std::size_t i = 0; i < record->items.size(); ++i) {
    const MenuItem& item = record->items[i];
    if (item.submenu != nullptr) {
      if (FindByCommand(item.submenu, id, place)) return true;
    } else if ((item.flags & MF_SEPARATOR) == 0 && item.id == id) {
      *place = {menu, i};
      return true;
    }
  }
  return false;
}

bool FindItem(HMENU menu, UINT position, UINT flags, ItemPlace* place) {
  // Without MF_BYPOSITION, `position` is really a command id.
  if ((flags & MF_BYPOSITION) == 0) return FindByCommand(menu, position, place);
  MenuRecord* record = Table().Find(menu);
  if (record == nullptr || position >= record->items.size()) return false;
  *place = {menu, position};
  return true;
}

// Checks nothing, so `place` must come from a search that succeeded. The pointer leads into the
// item list: fetch it again after an insert or erase.
MenuItem* ItemAt(const ItemPlace& place) { return &Table().Find(place.menu)->items[place.index]; }

// Builds the item an insert or modify asks for; false when a popup's submenu
// cannot hang in `into`.
bool MakeItem(HMENU into, UINT flags, UINT_PTR idNewItem, const char* text, HMENU keepSubmenu, MenuItem* item) {
  item->flags = flags & kItemBits;
  if (flags & MF_SEPARATOR) {
    // A separator holds no submenu, so it must not claim to be a popup.
    item->flags &= ~MF_POPUP;
    return true;
  }
  item->caption = text != nullptr ? text : "";
  if ((flags & MF_POPUP) == 0) {
    item->id = static_cast<UINT>(idNewItem);
    return true;
  }
  const HMENU submenu = reinterpret_cast<HMENU>(idNewItem);
  MenuRecord* record = Table().Find(submenu);
  // Hanging a menu inside itself or inside one of its own submenus would make a loop, and walks
  // down the tree would not end.
  if (record == nullptr || Table().IsWithin(into, submenu)) return false;
  // A submenu may hang in one place only. The exception is the submenu the modified item already
  // holds, which lets ModifyMenu change a popup's caption or flags and keep its submenu.
  if (record->parent != nullptr && submenu != keepSubmenu) return false;
  item->submenu = submenu;
  return true;
}

// Records the way up from a popup's submenu. The caller must have had the item accepted by
// MakeItem, since the submenu's record is used unchecked.
void Adopt(HMENU parent, const MenuItem& item) {
  if (item.submenu != nullptr) Table().Find(item.submenu)->parent = parent;
}

BOOL InsertAt(HMENU menu, std::size_t index, MenuItem item) {
  MenuRecord* record = Table().Find(menu);
  // An index past the end appends.
  index = std::min(index, record->items.size());
  Adopt(menu, item);
  record->items.insert(record->items.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
  Table().Changed(menu);
  return TRUE;
}

BOOL TakeOut(HMENU menu, UINT position, UINT flags, bool destroySubmenu) {
  ItemPlace place;
  if (!FindItem(menu, position, flags, &place)) return FALSE;
  MenuRecord* record = Table().Find(place.menu);
  // Read before the erase, which destroys the item.
  const HMENU submenu = record->items[place.index].submenu;
  record->items.erase(record->items.begin() + static_cast<std::ptrdiff_t>(place.index));
  if (MenuRecord* sub = Table().Find(submenu)) {
    // The link is cut in both cases. A removed submenu can then be hung elsewhere, as MakeItem
    // refuses one that still has a parent.
    sub->parent = nullptr;
    if (destroySubmenu) Table().DestroyDetached(submenu);
  }
  Table().Changed(place.menu);
  return TRUE;
}

}  // namespace

HMENU CreateMenu() { return Table().Create(false); }

HMENU CreatePopupMenu() { return Table().Create(true); }

BOOL DestroyMenu(HMENU menu) { return Table().Destroy(menu) ? TRUE : FALSE; }

BOOL IsMenu(HMENU menu) { return Table().Find(menu) != nullptr ? TRUE : FALSE; }

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idNewItem, const char* text) {
  if (Table().Find(menu) == nullptr) return FALSE;
  MenuItem item;
  if (!MakeItem(menu, flags, idNewItem, text, nullptr, &item)) return FALSE;
  return InsertAt(menu, Table().Find(menu)->items.size(), std::move(item));
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, const char* text) {
  MenuRecord* record = Table().Find(menu);
  if (record == nullptr) return FALSE;
  ItemPlace place{menu, record->items.size()};
  if ((flags & MF_BYPOSITION) != 0) {
    // A position of -1 arrives as the largest UINT, so the minimum turns it into an append: index
    // 3 in a menu of 3 items.
    place.index = std::min<std::size_t>(position, record->items.size());
  } else if (!FindByCommand(menu, position, &place)) {
    return FALSE;
  }
  MenuItem item;
  // Checked against the menu that will hold the item, which may be a submenu of `menu`; the loop
  // test would otherwise look at the wrong one.
  if (!MakeItem(place.menu, flags, idNewItem, text, nullptr, &item)) return FALSE;
  return InsertAt(place.menu, place.index, std::move(item));
}

BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, const char* text) {
  ItemPlace place;
  if (!FindItem(menu, position, flags, &place)) return FALSE;
  const HMENU oldSubmenu = ItemAt(place)->submenu;
  MenuItem item;
  if (!MakeItem(place.menu, flags, idNewItem, text, oldSubmenu, &item)) return FALSE;
  // Reached only when the new item is accepted, so a failed call does not cost the old submenu.
  // The new submenu cannot lie inside the old one, because it would then have a parent and be
  // refused.
  if (oldSubmenu != nullptr && oldSubmenu != item.submenu) {
    Table().Find(oldSubmenu)->parent = nullptr;
    Table().DestroyDetached(oldSubmenu);
  }
  Adopt(place.menu, item);
  *ItemAt(place) = std::move(item);
  Table().Changed(place.menu);
  return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) { return TakeOut(menu, position, flags, true); }

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) { return TakeOut(menu, position, flags, false); }

HMENU GetSubMenu(HMENU menu, int position) {
  MenuRecord* record = Table().Find(menu);
  if (record == nullptr || position < 0 || static_cast<std::size_t>(position) >= record->items.size()) return nullptr;
  return record->items[static_cast<std::size_t>(position)].submenu;
}

int GetMenuItemCount(HMENU menu) {
  MenuRecord* record = Table().Find(menu);
  return record == nullptr ? -1 : static_cast<int>(record->items.size());
}

UINT GetMenuItemID(HMENU menu, int position) {
  MenuRecord* record = Table().Find(menu);
  if (record == nullptr || position < 0 || static_cast<std::size_t>(position) >= record->items.size()) {
    return kNoMenuItem;
  }
  const MenuItem& item = record->items[static_cast<std::size_t>(position)];
  // For a popup item the id field is not a command, so the caller gets the same value as for no
  // item.
  return item.submenu != nullptr ? kNoMenuItem : item.id;
}

int GetMenuString(HMENU menu, UINT item, char* buffer, int maxCount, UINT flags) {
  ItemPlace place;
  if (!FindItem(menu, item, flags, &place)) {
    // Leaves an empty string even on failure, so a caller that ignores the result still reads a
    // terminated buffer.
    if (buffer != nullptr && maxCount > 0) buffer[0] = '\0';
    return 0;
  }
  const std::string& caption = ItemAt(place)->caption;
  if (buffer == nullptr || maxCount <= 0) return static_cast<int>(caption.size());
  // One byte is kept for the terminator: "Open" with maxCount 3 gives "Op" and returns 2.
  const std::size_t count = std::min(caption.size(), static_cast<std::size_t>(maxCount - 1));
  std::memcpy(buffer, caption.data(), count);
  buffer[count] = '\0';
  return static_cast<int>(count);
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  ItemPlace place;
  if (!FindItem(menu, item, flags, &place)) return kNoMenuItem;
  const MenuItem* found = ItemAt(place);
  if (found->submenu == nullptr) return found->flags;
  const UINT count = static_cast<UINT>(GetMenuItemCount(found->submenu));
  // A grey popup with 5 items gives 0x0511: the count 5 above MF_POPUP | MF_GRAYED. The cap at 255
  // keeps a larger count inside its byte, and the mask keeps higher flags out of it.
  return (std::min(count, 0xFFu) << 8) | (found->flags & 0xFFu);
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) {
  ItemPlace place;
  // `check` does two jobs: its MF_BYPOSITION bit steers the search and its MF_CHECKED bit is the
  // new state.
  if (!FindItem(menu, item, check, &place)) return kNoMenuItem;
  MenuItem* found = ItemAt(place);
  const UINT previous = found->flags & MF_CHECKED;
  found->flags = (found->flags & ~MF_CHECKED) | (check & MF_CHECKED);
  // Setting the state an item already has is not reported, so callers can repeat the call without
  // causing redraws.
  if (previous != (check & MF_CHECKED)) Table().Changed(place.menu);
  return previous;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable) {
  ItemPlace place;
  if (!FindItem(menu, item, enable, &place)) return -1;
  MenuItem* found = ItemAt(place);
  const UINT previous = found->flags & kEnableBits;
  // Both bits are replaced together, so MF_ENABLED, which is 0, clears grey and disabled alike,
  // and MF_GRAYED on a disabled item leaves it only grey.
  found->flags = (found->flags & ~kEnableBits) | (enable & kEnableBits);
  if (previous != (enable & kEnableBits)) Table().Changed(place.menu);
  return static_cast<BOOL>(previous);
}

// Hands out a copy, caption included, so the result stays usable when the menu changes later.
bool ReadMenuItem(HMENU menu, int position, MenuItemInfo* info) {
  MenuRecord* record = Table().Find(menu);
  if (record == nullptr || position < 0 || static_cast<std::size_t>(position) >= record->items.size()) return false;
  const MenuItem& item = record->items[static_cast<std::size_t>(position)];
  *info = {item.id, item.caption, item.flags, item.submenu};
  return true;
}

bool IsPopupMenu(HMENU menu) {
  MenuRecord* record = Table().Find(menu);
  return record != nullptr && record->popup;
}

HMENU GetMenuRoot(HMENU menu) { return Table().RootOf(menu); }

bool IsMenuCommandEnabled(HMENU root, UINT id) {
  ItemPlace place;
  if (!FindByCommand(root, id, &place)) return false;
  if (ItemAt(place)->flags & kEnableBits) return false;
  // Every popup item on the way up from the item's menu to `root` must be
  // enabled too, or the item cannot be reached.
  for (HMENU menu = place.menu; menu != root;) {
    const HMENU parent = Table().Find(menu)->parent;
    MenuRecord* parentRecord = Table().Find(parent);
    // The top of the tree was reached without meeting `root`.
    if (parentRecord == nullptr) return false;
    for (const MenuItem& item : parentRecord->items) {
      // The flags of a popup sit on the parent's item, not on the submenu, so that item is found
      // by its handle. An enabled Save inside a grey File popup therefore gives false.
      if (item.submenu == menu && (item.flags & kEnableBits)) return false;
    }
    menu = parent;
  }
  return true;
}

MenuChangeObserver SetMenuChangeObserver(MenuChangeObserver observer) {
  return Table().SetObserver(std::move(observer));
}
