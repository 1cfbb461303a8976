/*
 * Offers Win32-style load calls on top of one shared ResourceRegistry. Strings are copied out and
 * menus are built anew on each call, while icons and bitmaps get a shared handle that stands for
 * their id. FindIconImage and FindBitmapImage go the other way, from handle to id to the
 * registered image. Resources must be registered before they are loaded, as a missing id gives an
 * empty result or nullptr.
 */
#include "platform/core/Resources.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Gdi.h"
#include "platform/core/Menu.h"

namespace {

// Appends the template's items to `menu`, making a popup menu for each popup
// item. False (with `menu` partly built) when the menu calls refuse an item.
bool AppendItems(HMENU menu, const std::vector<MenuTemplateItem>& items) {
  for (const MenuTemplateItem& item : items) {
    if ((item.flags & MF_POPUP) == 0) {
      if (!AppendMenu(menu, item.flags, item.id, item.caption.c_str())) return false;
      continue;
    }
    const HMENU submenu = CreatePopupMenu();
    // The submenu is attached before it is filled. If attaching fails, nothing else holds it and
    // it is destroyed here; if filling fails later, cleanup is left to LoadMenu, which destroys
    // the whole bar.
    if (!AppendMenu(menu, item.flags, reinterpret_cast<UINT_PTR>(submenu), item.caption.c_str())) {
      DestroyMenu(submenu);
      return false;
    }
    if (!AppendItems(submenu, item.items)) return false;
  }
  return true;
}

}  // namespace

ResourceRegistry& TheResources() {
  // Made on the first call, so code that registers resources during static initialisation finds it
  // ready.
  static ResourceRegistry registry;
  return registry;
}

const DialogTemplate* FindDialogTemplate(UINT id) { return TheResources().FindDialog(id); }

int LoadString(UINT id, char* buffer, int maxCount) {
  if (buffer == nullptr || maxCount <= 0) return 0;
  const std::string* text = TheResources().FindString(id);
  // One place is held back for the terminator: "Hello" with maxCount 4 copies "Hel" and returns 3,
  // and maxCount 1 writes just the terminator. A missing string gives count 0, so text is not
  // dereferenced below.
  const std::size_t count = text == nullptr ? 0 : std::min(text->size(), static_cast<std::size_t>(maxCount - 1));
  if (count > 0) std::memcpy(buffer, text->data(), count);
  buffer[count] = '\0';
  return static_cast<int>(count);
}

std::string LoadString(UINT id) {
  const std::string* text = TheResources().FindString(id);
  return text == nullptr ? std::string() : *text;
}

HMENU LoadMenu(UINT id) {
  const MenuTemplate* menuTemplate = TheResources().FindMenu(id);
  if (menuTemplate == nullptr) return nullptr;
  const HMENU menu = CreateMenu();
  if (!AppendItems(menu, menuTemplate->items)) {
    DestroyMenu(menu);
    return nullptr;
  }
  return menu;
}

// The registry is asked first, so no handle is given out for an id that has no image.
HICON LoadIcon(UINT id) { return TheResources().FindIcon(id) != nullptr ? SharedIconHandle(id) : nullptr; }

HBITMAP LoadBitmap(UINT id) { return TheResources().FindBitmap(id) != nullptr ? SharedBitmapHandle(id) : nullptr; }

const ImageResource* FindIconImage(HICON icon) {
  const UINT id = IconIdOf(icon);
  return id == 0 ? nullptr : TheResources().FindIcon(id);
}

const ImageResource* FindBitmapImage(HBITMAP bitmap) {
  const UINT id = BitmapIdOf(bitmap);
  return id == 0 ? nullptr : TheResources().FindBitmap(id);
}
