/*
 * Owns one menu handle and forwards calls on it to the Menu functions. Creating and loading go
 * through Attach, destroying goes through Detach, so a wrapper holds one menu or none and destroys
 * it once.
 */
#include "platform/core/CMenu.h"

#include <utility>

#include "platform/core/Menu.h"
#include "platform/core/Resources.h"
#include "platform/core/TemporaryWrappers.h"

CMenu::~CMenu() { DestroyMenu(); }

CMenu* CMenu::FromHandle(HMENU menu) {
  // One set of wrappers serves all calls, so it lives as long as the program.
  static TemporaryWrappers<CMenu, HMENU> wrappers;
  return wrappers.For(menu);
}

BOOL CMenu::Attach(HMENU menu) {
  if (m_hMenu != nullptr || menu == nullptr) return FALSE;
  m_hMenu = menu;
  return TRUE;
}

HMENU CMenu::Detach() { return std::exchange(m_hMenu, nullptr); }

BOOL CMenu::CreateMenu() {
  // Tested before the call although Attach tests too: by then a new menu would exist that no
  // wrapper owns. The same holds for CreatePopupMenu and LoadMenu.
  if (m_hMenu != nullptr) return FALSE;
  return Attach(::CreateMenu());
}

BOOL CMenu::CreatePopupMenu() {
  if (m_hMenu != nullptr) return FALSE;
  return Attach(::CreatePopupMenu());
}

BOOL CMenu::LoadMenu(UINT resourceId) {
  if (m_hMenu != nullptr) return FALSE;
  return Attach(::LoadMenu(resourceId));
}

BOOL CMenu::DestroyMenu() {
  if (m_hMenu == nullptr) return FALSE;
  // The argument is evaluated first, so m_hMenu is null before the menu is destroyed.
  return ::DestroyMenu(Detach());
}

// The wrapper does not own the submenu, so callers must not delete it or keep it as their own.
CMenu* CMenu::GetSubMenu(int position) const { return FromHandle(::GetSubMenu(m_hMenu, position)); }

UINT CMenu::GetMenuItemCount() const { return static_cast<UINT>(::GetMenuItemCount(m_hMenu)); }

UINT CMenu::GetMenuItemID(int position) const { return ::GetMenuItemID(m_hMenu, position); }

UINT CMenu::GetMenuState(UINT item, UINT flags) const { return ::GetMenuState(m_hMenu, item, flags); }

int CMenu::GetMenuString(UINT item, char* buffer, int maxCount, UINT flags) const {
  return ::GetMenuString(m_hMenu, item, buffer, maxCount, flags);
}

// Calls twice: once without a buffer for the length, once for the text.
int CMenu::GetMenuString(UINT item, std::string& text, UINT flags) const {
  const int length = ::GetMenuString(m_hMenu, item, nullptr, 0, flags);
  // Room for the terminator: "Open" gives length 4 and a buffer of 5, then the resize drops the
  // extra character. A length of 0 still gives a valid buffer of 1.
  text.assign(static_cast<std::size_t>(length) + 1, '\0');
  const int copied = ::GetMenuString(m_hMenu, item, text.data(), length + 1, flags);
  text.resize(static_cast<std::size_t>(copied));
  return copied;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idNewItem, const char* text) {
  return ::AppendMenu(m_hMenu, flags, idNewItem, text);
}

BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR idNewItem, const char* text) {
  return ::InsertMenu(m_hMenu, position, flags, idNewItem, text);
}

BOOL CMenu::ModifyMenu(UINT position, UINT flags, UINT_PTR idNewItem, const char* text) {
  return ::ModifyMenu(m_hMenu, position, flags, idNewItem, text);
}

BOOL CMenu::DeleteMenu(UINT position, UINT flags) { return ::DeleteMenu(m_hMenu, position, flags); }

BOOL CMenu::RemoveMenu(UINT position, UINT flags) { return ::RemoveMenu(m_hMenu, position, flags); }

UINT CMenu::CheckMenuItem(UINT item, UINT check) { return ::CheckMenuItem(m_hMenu, item, check); }

UINT CMenu::EnableMenuItem(UINT item, UINT enable) {
  // A negative answer, -1 for an unknown item, becomes the largest UINT, so compare with (UINT)-1.
  return static_cast<UINT>(::EnableMenuItem(m_hMenu, item, enable));
}
