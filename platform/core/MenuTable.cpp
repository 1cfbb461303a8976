/*
 * Keeps every menu as a record in one process-wide map, under a number that serves as its handle.
 * The tree is stored twice, as a submenu handle in the parent's item and as a parent handle in the
 * child's record, so code that moves a menu has to keep both in step. Destroying or reporting a
 * change ends in the observer, which gets the changed menu and the root of its tree.
 */
#include "platform/core/MenuTable.h"

#include <algorithm>
#include <utility>

namespace {

std::uintptr_t Key(HMENU menu) { return reinterpret_cast<std::uintptr_t>(menu); }

}  // namespace

MenuTable& MenuTable::Instance() {
  static MenuTable table;
  return table;
}

HMENU MenuTable::Create(bool popup) {
  auto record = std::make_unique<MenuRecord>();
  record->popup = popup;
  const std::uintptr_t key = ++lastHandle_;
  menus_.emplace(key, std::move(record));
  return reinterpret_cast<HMENU>(key);
}

MenuRecord* MenuTable::Find(HMENU menu) {
  if (menu == nullptr) return nullptr;
  const auto it = menus_.find(Key(menu));
  return it == menus_.end() ? nullptr : it->second.get();
}

bool MenuTable::Destroy(HMENU menu) {
  MenuRecord* record = Find(menu);
  if (record == nullptr) return false;
  const HMENU parent = record->parent;
  // The root is looked up while the record still exists; after DestroyTree the handle would find
  // nothing and the observer would get nullptr.
  const HMENU root = RootOf(menu);
  if (MenuRecord* parentRecord = Find(parent)) {
    auto& items = parentRecord->items;
    items.erase(std::remove_if(items.begin(), items.end(), [menu](const MenuItem& i) { return i.submenu == menu; }),
                items.end());
  }
  DestroyTree(menu);
  if (observer_) observer_(parent != nullptr ? parent : menu, root);
  return true;
}

void MenuTable::DestroyDetached(HMENU menu) { DestroyTree(menu); }

void MenuTable::DestroyTree(HMENU menu) {
  const auto it = menus_.find(Key(menu));
  if (it == menus_.end()) return;
  // The record leaves the map before its submenus are visited, so the recursive erasures cannot
  // touch the items being walked.
  std::unique_ptr<MenuRecord> record = std::move(it->second);
  menus_.erase(it);
  for (const MenuItem& item : record->items) {
    if (item.submenu != nullptr) DestroyTree(item.submenu);
  }
}

HMENU MenuTable::RootOf(HMENU menu) {
  MenuRecord* record = Find(menu);
  if (record == nullptr) return nullptr;
  while (record->parent != nullptr) {
    MenuRecord* parent = Find(record->parent);
    if (parent == nullptr) break;
    menu = record->parent;
    record = parent;
  }
  return menu;
}

bool MenuTable::IsWithin(HMENU menu, HMENU ancestor) {
  for (MenuRecord* record = Find(menu); record != nullptr; record = Find(record->parent)) {
    if (menu == ancestor) return true;
    menu = record->parent;
  }
  return false;
}

MenuTable::Observer MenuTable::SetObserver(Observer observer) { return std::exchange(observer_, std::move(observer)); }

void MenuTable::Changed(HMENU menu) {
  if (observer_) observer_(menu, RootOf(menu));
}
