/*
 * Builds a window's system menu, updates it for the window's state and checks which commands are
 * grey. The menu's items come from CreateSystemMenu and their greying from UpdateSystemMenuState,
 * which needs the same shape plus the minimised and maximised flags. Each test destroys the menu
 * it created.
 */
#include "platform/core/SystemMenu.h"

#include <gtest/gtest.h>

#include "platform/core/Menu.h"
#include "platform/core/SysCommand.h"

namespace {

// Tests the one bit, so other state flags on the item do not matter.
bool Grey(HMENU menu, UINT command) { return (GetMenuState(menu, command, MF_BYCOMMAND) & MF_GRAYED) != 0; }

TEST(SystemMenu, HoldsTheStandardItemsInOrder) {
  const HMENU menu = CreateSystemMenu({true, true, true});
  // The 0 stands for the separator at position 5, which has no command.
  const UINT expected[] = {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, 0, SC_CLOSE};
  ASSERT_EQ(GetMenuItemCount(menu), 7);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(GetMenuItemID(menu, i), expected[i]) << i;
  EXPECT_EQ(GetMenuState(menu, 5, MF_BYPOSITION), MF_SEPARATOR);
  EXPECT_TRUE(IsPopupMenu(menu));
  DestroyMenu(menu);
}

struct StateCase {
  const char* what;
  SystemMenuShape shape;
  bool minimised, maximised;
  bool restore, move, size, minimize, maximize;  // true: grey
};

TEST(SystemMenu, GreysWhatTheWindowCannotDoNow) {
  const SystemMenuShape full{true, true, true};
  // A maximised window can be neither moved nor sized, a minimised one can be moved but not sized,
  // and Restore is live in just these two states. Close is never grey here.
  const StateCase cases[] = {
      {"normal", full, false, false, true, false, false, false, false},
      {"maximised", full, false, true, false, true, true, false, true},
      {"minimised", full, true, false, false, false, true, true, false},
      {"fixed frame, no boxes", {false, false, false}, false, false, true, false, true, true, true},
  };
  for (const StateCase& c : cases) {
    const HMENU menu = CreateSystemMenu(c.shape);
    UpdateSystemMenuState(menu, c.shape, c.minimised, c.maximised);
    EXPECT_EQ(Grey(menu, SC_RESTORE), c.restore) << c.what;
    EXPECT_EQ(Grey(menu, SC_MOVE), c.move) << c.what;
    EXPECT_EQ(Grey(menu, SC_SIZE), c.size) << c.what;
    EXPECT_EQ(Grey(menu, SC_MINIMIZE), c.minimize) << c.what;
    EXPECT_EQ(Grey(menu, SC_MAXIMIZE), c.maximize) << c.what;
    EXPECT_FALSE(Grey(menu, SC_CLOSE)) << c.what;
    DestroyMenu(menu);
  }
}

TEST(SystemMenu, ItemsTheApplicationAddsKeepTheirState) {
  const SystemMenuShape shape{true, true, true};
  const HMENU menu = CreateSystemMenu(shape);
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING | MF_GRAYED, 0x0010, "About Velta...");
  // The maximised state changes several standard items, but the added one must stay grey.
  UpdateSystemMenuState(menu, shape, false, true);
  EXPECT_TRUE(Grey(menu, 0x0010));
  // Seven standard items plus the separator and the added command.
  EXPECT_EQ(GetMenuItemCount(menu), 9);
  DestroyMenu(menu);
}

}  // namespace
