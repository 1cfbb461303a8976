/*
 * Exercises a menu wrapper together with the free menu functions: who owns a handle, how submenu
 * wrappers are handed out, and how a menu is built from a resource template. The tests mix wrapper
 * calls with plain handle calls, so both views of one menu are compared. The resource test empties
 * the shared resource store before and after itself.
 */
#include "platform/core/CMenu.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Menu.h"
#include "platform/core/Resources.h"

namespace {

TEST(CMenu, TheWrapperDestroysItsMenuUnlessDetached) {
  HMENU destroyed = nullptr;
  HMENU kept = nullptr;
  {
    CMenu a;
    CMenu b;
    ASSERT_TRUE(a.CreatePopupMenu());
    ASSERT_TRUE(b.CreateMenu());
    EXPECT_FALSE(a.CreateMenu()) << "already holds a menu";
    // Converting to HMENU leaves the ownership with a, so its menu dies at the end of the scope.
    // Detach hands b's menu to the test, which has to destroy it.
    destroyed = a;
    kept = b.Detach();
  }
  EXPECT_FALSE(IsMenu(destroyed));
  EXPECT_TRUE(IsMenu(kept));
  DestroyMenu(kept);
}

TEST(CMenu, SubmenusComeAsStableWrappersThatDoNotOwn) {
  CMenu bar;
  bar.CreateMenu();
  const HMENU popup = CreatePopupMenu();
  AppendMenu(popup, MF_STRING, 32818, "Open Cue file");
  bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup), "File");

  CMenu* sub = bar.GetSubMenu(0);
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->GetSafeHmenu(), popup);
  EXPECT_EQ(bar.GetSubMenu(0), sub);
  EXPECT_EQ(CMenu::FromHandle(popup), sub);
  EXPECT_EQ(bar.GetSubMenu(1), nullptr);
  EXPECT_EQ(sub->CheckMenuItem(32818, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
  std::string caption;
  EXPECT_EQ(sub->GetMenuString(0, caption, MF_BYPOSITION), 13);
  EXPECT_EQ(caption, "Open Cue file");

  bar.DestroyMenu();
  // The popup went with the bar it was attached to, so the test must not destroy it again.
  EXPECT_FALSE(IsMenu(popup));
  EXPECT_EQ(sub->GetMenuItemCount(), static_cast<UINT>(-1)) << "the wrapper outlives its menu harmlessly";
  EXPECT_FALSE(sub->AppendMenu(MF_STRING, 1, "x"));
}

TEST(CMenu, LoadsAMenuFromTheResources) {
  TheResources().Clear();
  MenuTemplate bar;
  bar.items = {{0, "Display", MF_POPUP, {{0, "Movie size", MF_POPUP, {{32838, " ", MF_STRING, {}}}}}}};
  ASSERT_TRUE(TheResources().AddMenu(129, bar));
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(129));
  EXPECT_EQ(menu.GetSubMenu(0)->GetSubMenu(0)->GetMenuItemID(0), 32838u);
  // For an item with a submenu, the high byte of the state holds the submenu's item count: one
  // item gives 1 << 8.
  EXPECT_EQ(menu.GetSubMenu(0)->GetMenuState(0, MF_BYPOSITION), (1u << 8) | MF_POPUP);
  CMenu missing;
  EXPECT_FALSE(missing.LoadMenu(999));
  EXPECT_EQ(missing.GetSafeHmenu(), nullptr);
  TheResources().Clear();
}

}  // namespace
