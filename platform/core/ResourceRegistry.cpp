/*
 * Stores resources in one map per kind and hands out pointers to the stored records. The Add
 * methods take their argument by value and move it into the map, after checking it where the kind
 * has rules. The pointers stay good while more resources are added, because map nodes do not move,
 * but Clear ends them all.
 */
#include "platform/core/ResourceRegistry.h"

#include <utility>

namespace {

template <typename Value>
const Value* FindIn(const std::map<UINT, Value>& map, UINT id) {
  const auto it = map.find(id);
  return it == map.end() ? nullptr : &it->second;
}

}  // namespace

bool ResourceRegistry::AddDialog(UINT id, DialogTemplate dialog) {
  // When the id is taken, emplace keeps the first record and second is false, which is the
  // refusal.
  return dialogs_.emplace(id, std::move(dialog)).second;
}

bool ResourceRegistry::AddMenu(UINT id, MenuTemplate menu) {
  if (!IsValidMenuTemplate(menu)) return false;
  return menus_.emplace(id, std::move(menu)).second;
}

bool ResourceRegistry::AddString(UINT id, std::string text) { return strings_.emplace(id, std::move(text)).second; }

bool ResourceRegistry::AddBitmap(UINT id, ImageResource bitmap) {
  // Id 0 is kept free because the image lookups by handle in Resources.cpp take it to mean an
  // unknown handle.
  if (id == 0 || !IsValidImage(bitmap)) return false;
  return bitmaps_.emplace(id, std::move(bitmap)).second;
}

bool ResourceRegistry::AddIcon(UINT id, ImageResource icon) {
  if (id == 0 || !IsValidImage(icon)) return false;
  return icons_.emplace(id, std::move(icon)).second;
}

const DialogTemplate* ResourceRegistry::FindDialog(UINT id) const { return FindIn(dialogs_, id); }

const MenuTemplate* ResourceRegistry::FindMenu(UINT id) const { return FindIn(menus_, id); }

const std::string* ResourceRegistry::FindString(UINT id) const { return FindIn(strings_, id); }

const ImageResource* ResourceRegistry::FindBitmap(UINT id) const { return FindIn(bitmaps_, id); }

const ImageResource* ResourceRegistry::FindIcon(UINT id) const { return FindIn(icons_, id); }

void ResourceRegistry::Clear() {
  dialogs_.clear();
  menus_.clear();
  strings_.clear();
  bitmaps_.clear();
  icons_.clear();
}
