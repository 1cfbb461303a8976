/*
 * Checks menus as trees of handles: building them, finding items by position or command, changing
 * their state, and taking them apart. Most tests share a fixture that builds one menu bar with
 * nested popups and destroys it from the top. A submenu belongs to the menu it hangs in, so
 * destroying or deleting its parent item ends it too, while removing the item only sets it free.
 * Changes are reported to one observer for the whole program, which a test has to put back when it
 * is done. Calls on handles that are gone fail with a value and do nothing else.
 */
#include "platform/core/Menu.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Captions longer than 63 characters would be cut. An item that is not found gives an empty
// string, because GetMenuString still ends the buffer.
std::string Caption(HMENU menu, UINT item, UINT flags) {
  char buffer[64];
  GetMenuString(menu, item, buffer, sizeof buffer, flags);
  return buffer;
}

// Lists the items in position order, without going into submenus.
std::vector<UINT> Ids(HMENU menu) {
  std::vector<UINT> ids;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) ids.push_back(GetMenuItemID(menu, i));
  return ids;
}

// A menu bar shaped like the main window's: File > (Cue file, Movie file,
// Delimiter), Timing > Countdown.
class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bar = CreateMenu();
    file = CreatePopupMenu();
    cueFile = CreatePopupMenu();
    movieFile = CreatePopupMenu();
    delimiter = CreatePopupMenu();
    timing = CreatePopupMenu();
    countdown = CreatePopupMenu();
    AppendMenu(cueFile, MF_STRING, 32818, "Open Cue file");
    AppendMenu(cueFile, MF_STRING, 32820, "Shut Cue file");
    AppendMenu(movieFile, MF_STRING, 32824, "Open movie");
    AppendMenu(movieFile, MF_STRING, 32825, "Shut movie");
    AppendMenu(delimiter, MF_STRING, 32780, " ");
    AppendMenu(countdown, MF_STRING, 32791, " ");
    // With MF_POPUP the argument that normally holds the command id carries the submenu's handle
    // instead.
    AppendMenu(file, MF_POPUP, reinterpret_cast<UINT_PTR>(cueFile), "Cue file");
    AppendMenu(file, MF_POPUP, reinterpret_cast<UINT_PTR>(movieFile), "Movie file");
    AppendMenu(file, MF_POPUP, reinterpret_cast<UINT_PTR>(delimiter), "Delimiter");
    AppendMenu(timing, MF_POPUP, reinterpret_cast<UINT_PTR>(countdown), "Countdown");
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "File");
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(timing), "Timing");
  }
  // Destroying the bar destroys all that still hangs in it. A test that takes a submenu out must
  // hang it back or destroy it itself.
  void TearDown() override { DestroyMenu(bar); }

  HMENU bar, file, cueFile, movieFile, delimiter, timing, countdown;
};

TEST_F(MenuTest, SubmenusAreFoundByPosition) {
  EXPECT_EQ(GetMenuItemCount(bar), 2);
  EXPECT_EQ(GetSubMenu(bar, 0), file);
  EXPECT_EQ(GetSubMenu(GetSubMenu(bar, 0), 2), delimiter);
  EXPECT_EQ(GetSubMenu(GetSubMenu(bar, 1), 0), countdown);
  EXPECT_EQ(GetSubMenu(cueFile, 0), nullptr) << "a command item has no submenu";
  EXPECT_EQ(GetSubMenu(bar, 2), nullptr);
  EXPECT_EQ(GetSubMenu(bar, -1), nullptr);
  // The root is found by climbing through the parents, here from Cue file through File to the bar.
  EXPECT_EQ(GetMenuRoot(cueFile), bar);
  EXPECT_FALSE(IsPopupMenu(bar));
  EXPECT_TRUE(IsPopupMenu(file));
}

TEST_F(MenuTest, ByCommandReachesItemsInNestedSubmenus) {
  EXPECT_EQ(EnableMenuItem(bar, 32820, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
  // The call returns the state before the change, so only the second one reports the item as grey.
  EXPECT_EQ(EnableMenuItem(bar, 32820, MF_BYCOMMAND | MF_GRAYED), MF_GRAYED);
  // Asking the submenu directly by position confirms that the change made through the bar reached
  // the nested item.
  EXPECT_EQ(GetMenuState(cueFile, 1, MF_BYPOSITION), MF_GRAYED);
  EXPECT_EQ(CheckMenuItem(bar, 32825, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
  EXPECT_EQ(CheckMenuItem(bar, 32825, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
  EXPECT_EQ(Caption(bar, 32824, MF_BYCOMMAND), "Open movie");
}

TEST_F(MenuTest, AnItemThatIsNotThereGivesMinusOne) {
  // Both results mean minus one: this call returns an unsigned value, while EnableMenuItem returns
  // a signed one.
  EXPECT_EQ(CheckMenuItem(bar, 40000, MF_BYCOMMAND | MF_CHECKED), 0xFFFFFFFFu);
  EXPECT_EQ(EnableMenuItem(bar, 40000, MF_BYCOMMAND | MF_GRAYED), -1);
  EXPECT_EQ(GetMenuState(bar, 40000, MF_BYCOMMAND), 0xFFFFFFFFu);
  // The menu has two items, so position 2 is the first one past its end.
  EXPECT_EQ(CheckMenuItem(cueFile, 2, MF_BYPOSITION | MF_CHECKED), 0xFFFFFFFFu);
  EXPECT_EQ(EnableMenuItem(cueFile, 5, MF_BYPOSITION), -1);
  EXPECT_FALSE(DeleteMenu(bar, 40000, MF_BYCOMMAND));
  // An unknown command gives no place to insert at, so nothing is added. A position past the end
  // is different: there the item is appended.
  EXPECT_FALSE(InsertMenu(bar, 40000, MF_BYCOMMAND, 1, "x"));
  EXPECT_EQ(GetMenuItemCount(bar), 2);
}

// The run-time submenus are emptied last position first, refilled by
// position and ticked by position.
TEST_F(MenuTest, ASubmenuRebuiltByPositionHoldsItsNewItemsInOrder) {
  // Deleting an item moves the later ones up, so going from the last to the first keeps the
  // remaining positions valid.
  for (int i = GetMenuItemCount(delimiter) - 1; i >= 0; --i) DeleteMenu(delimiter, i, MF_BYPOSITION);
  const char* captions[] = {"|", "#", "~", "^", "%", "\xA3", "$", "*", "@", "["};
  for (UINT i = 0; i < 10; ++i) InsertMenu(delimiter, i, MF_BYPOSITION | MF_STRING, 32780 + i, captions[i]);
  // Every item is set, ticked or not, so that only position 3 ends up with a tick.
  for (UINT i = 0; i < 10; ++i) CheckMenuItem(delimiter, i, MF_BYPOSITION | (i == 3 ? MF_CHECKED : MF_UNCHECKED));

  ASSERT_EQ(GetMenuItemCount(delimiter), 10);
  for (UINT i = 0; i < 10; ++i) {
    EXPECT_EQ(GetMenuItemID(delimiter, static_cast<int>(i)), 32780 + i);
    EXPECT_EQ(Caption(delimiter, i, MF_BYPOSITION), captions[i]);
    EXPECT_EQ(GetMenuState(delimiter, i, MF_BYPOSITION) & MF_CHECKED, i == 3 ? MF_CHECKED : 0u) << i;
  }
}

TEST_F(MenuTest, InsertPlacesTheItemBeforeThePositionOrCommand) {
  InsertMenu(cueFile, 1, MF_BYPOSITION, 1, "between");
  InsertMenu(cueFile, 99, MF_BYPOSITION, 2, "past the end");
  InsertMenu(cueFile, static_cast<UINT>(-1), MF_BYPOSITION, 3, "minus one");
  InsertMenu(bar, 32825, MF_BYCOMMAND, 4, "before Shut movie");  // lands in Movie file
  // Item 1 goes in before 32820, which was at position 1. Both 99 and minus one mean the end, so 2
  // and 3 follow in the order they were inserted.
  EXPECT_EQ(Ids(cueFile), (std::vector<UINT>{32818, 1, 32820, 2, 3}));
  EXPECT_EQ(Ids(movieFile), (std::vector<UINT>{32824, 4, 32825}));
}

TEST_F(MenuTest, ItemStateReportsKindCheckAndGrey) {
  // The fixture already put one item into Countdown, so the separator lands at position 1 and the
  // next item at 2.
  AppendMenu(countdown, MF_SEPARATOR, 0, nullptr);
  AppendMenu(countdown, MF_STRING | MF_CHECKED | MF_GRAYED, 32792, "5");
  EXPECT_EQ(GetMenuState(countdown, 1, MF_BYPOSITION), MF_SEPARATOR);
  EXPECT_EQ(GetMenuState(countdown, 2, MF_BYPOSITION), MF_CHECKED | MF_GRAYED);
  // Cue file has two items, hence the 2 in the high byte. Code that tests state flags must expect
  // this count on a popup.
  EXPECT_EQ(GetMenuState(file, 0, MF_BYPOSITION), (2u << 8) | MF_POPUP) << "popup: item count in the high byte";
  // A separator reports id 0, unlike a popup or a missing position, which both report minus one.
  EXPECT_EQ(GetMenuItemID(countdown, 1), 0u) << "separator";
  EXPECT_EQ(GetMenuItemID(file, 0), 0xFFFFFFFFu) << "popup";
  EXPECT_EQ(GetMenuItemID(countdown, 3), 0xFFFFFFFFu) << "past the end";
}

TEST_F(MenuTest, MenuStringsAreCutToTheBuffer) {
  char small[5] = "xxxx";
  // The size includes the closing zero, so five bytes hold four characters and the result is 4.
  EXPECT_EQ(GetMenuString(bar, 32818, small, sizeof small, MF_BYCOMMAND), 4);
  EXPECT_STREQ(small, "Open");
  EXPECT_EQ(GetMenuString(bar, 32818, nullptr, 0, MF_BYCOMMAND), 13) << "null buffer: the caption's length";
  char missing[8] = "xxxxxxx";
  EXPECT_EQ(GetMenuString(bar, 1, missing, sizeof missing, MF_BYCOMMAND), 0);
  // The buffer was filled with other text first, so the empty string proves that the call wrote to
  // it even though it found nothing.
  EXPECT_STREQ(missing, "");
}

TEST_F(MenuTest, DeleteDestroysAPopupsSubmenuAndRemoveKeepsIt) {
  ASSERT_TRUE(DeleteMenu(file, 0, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(cueFile));
  ASSERT_TRUE(RemoveMenu(file, 0, MF_BYPOSITION));  // Movie file, now at 0
  EXPECT_TRUE(IsMenu(movieFile));
  EXPECT_EQ(GetMenuRoot(movieFile), movieFile) << "a removed submenu hangs nowhere";
  EXPECT_EQ(GetMenuItemCount(file), 1);
  // Once removed, the submenu is free to hang elsewhere. Here it also comes back under the bar, so
  // TearDown destroys it.
  ASSERT_TRUE(AppendMenu(timing, MF_POPUP, reinterpret_cast<UINT_PTR>(movieFile), "Movie file"));
  EXPECT_EQ(GetMenuRoot(movieFile), bar);
}

TEST_F(MenuTest, DestroyingAMenuDestroysItsTreeAndLeavesItsParentWhole) {
  ASSERT_TRUE(DestroyMenu(movieFile));
  EXPECT_EQ(GetMenuItemCount(file), 2) << "the popup item is taken out of its parent";
  // With Movie file gone, Delimiter has moved up from position 2 to 1.
  EXPECT_EQ(GetSubMenu(file, 1), delimiter);
  ASSERT_TRUE(DestroyMenu(file));
  EXPECT_FALSE(IsMenu(cueFile));
  EXPECT_FALSE(IsMenu(delimiter));
  EXPECT_EQ(GetMenuItemCount(bar), 1);
  EXPECT_EQ(GetSubMenu(bar, 0), timing);
}

TEST_F(MenuTest, APopupThatWouldLoopOrIsTakenIsRefused) {
  const HMENU stale = CreatePopupMenu();
  DestroyMenu(stale);
  // Each pair is the menu to append to and the submenu offered. A loop would leave the tree
  // without a root, and a second parent would leave the submenu with two owners.
  const std::pair<HMENU, HMENU> refused[] = {
      {file, file},       // into itself
      {cueFile, file},    // into its own child
      {cueFile, bar},     // into its own grandchild
      {timing, cueFile},  // already hangs in File
      {timing, stale},    // destroyed
  };
  for (const auto& [into, submenu] : refused) {
    EXPECT_FALSE(AppendMenu(into, MF_POPUP, reinterpret_cast<UINT_PTR>(submenu), "x"));
  }
  // A refused append must add no item at all, not even one without a submenu.
  EXPECT_EQ(GetMenuItemCount(file), 3);
  EXPECT_EQ(GetMenuItemCount(timing), 1);
  EXPECT_EQ(GetMenuItemCount(cueFile), 2);
}

TEST_F(MenuTest, ModifyReplacesAnItemInPlace) {
  ASSERT_TRUE(ModifyMenu(bar, 32820, MF_BYCOMMAND | MF_STRING | MF_GRAYED, 32821, "Close text"));
  // The new item takes the old one's position, and its id changes from 32820 to 32821.
  EXPECT_EQ(Ids(cueFile), (std::vector<UINT>{32818, 32821}));
  EXPECT_EQ(Caption(cueFile, 1, MF_BYPOSITION), "Close text");
  EXPECT_EQ(GetMenuState(cueFile, 1, MF_BYPOSITION), MF_GRAYED);
  // The item is given the submenu it already has, so replacing it must neither destroy that
  // submenu nor refuse it as taken.
  ASSERT_TRUE(ModifyMenu(file, 2, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(delimiter), "Separator"));
  EXPECT_TRUE(IsMenu(delimiter)) << "kept as the new submenu";
  EXPECT_EQ(Caption(file, 2, MF_BYPOSITION), "Separator");
}

TEST_F(MenuTest, OnlyAnEnabledItemInEnabledPopupsCanSendItsCommand) {
  EXPECT_TRUE(IsMenuCommandEnabled(bar, 32824));
  EXPECT_FALSE(IsMenuCommandEnabled(bar, 40000));
  EnableMenuItem(bar, 32825, MF_BYCOMMAND | MF_GRAYED);
  EXPECT_FALSE(IsMenuCommandEnabled(bar, 32825));
  // Here the popup's own item in File is disabled, not the commands inside it, yet from the bar
  // they can no longer be sent.
  EnableMenuItem(file, 1, MF_BYPOSITION | MF_DISABLED);  // the Movie file popup
  EXPECT_FALSE(IsMenuCommandEnabled(bar, 32824));
  EXPECT_TRUE(IsMenuCommandEnabled(bar, 32818));
  // Only the levels from the menu asked downwards count, so the disabled item above Movie file
  // plays no part.
  EXPECT_TRUE(IsMenuCommandEnabled(movieFile, 32824)) << "from the popup itself, its own item is enabled";
}

TEST_F(MenuTest, TheObserverHearsOfRealChangesWithTheTreesRoot) {
  std::vector<std::pair<HMENU, HMENU>> heard;
  // The lambda writes to a local vector, so the previous observer must be put back before this
  // test ends; TearDown destroys the bar after that vector is gone.
  const MenuChangeObserver previous =
      SetMenuChangeObserver([&](HMENU changed, HMENU root) { heard.emplace_back(changed, root); });

  CheckMenuItem(bar, 32818, MF_BYCOMMAND | MF_CHECKED);
  CheckMenuItem(bar, 32818, MF_BYCOMMAND | MF_CHECKED);  // no change: no call
  EnableMenuItem(bar, 32818, MF_BYCOMMAND | MF_ENABLED);  // no change: no call
  AppendMenu(countdown, MF_STRING, 32792, "5");
  // The item is found through the bar, but the menu reported is Countdown, the one that really
  // lost it.
  DeleteMenu(bar, 32792, MF_BYCOMMAND);
  // Destroying a submenu is reported as a change of File, the parent that loses the item.
  DestroyMenu(movieFile);
  DeleteMenu(timing, 0, MF_BYPOSITION);  // the Countdown popup: one change, of Timing
  SetMenuChangeObserver(previous);

  const std::vector<std::pair<HMENU, HMENU>> expected = {
      {cueFile, bar}, {countdown, bar}, {countdown, bar}, {file, bar}, {timing, bar}};
  EXPECT_EQ(heard, expected);
}

TEST(Menu, HandlesAreNeverReusedAndStaleOnesFailHarmlessly) {
  const HMENU first = CreatePopupMenu();
  AppendMenu(first, MF_STRING, 7, "item");
  ASSERT_TRUE(DestroyMenu(first));
  const HMENU second = CreatePopupMenu();
  // The first menu was destroyed before the second was created, so a reused handle would show up
  // here.
  EXPECT_NE(first, second);
  DestroyMenu(second);

  // A null handle has to behave just like a destroyed one, so both go through the same checks.
  for (const HMENU stale : {first, static_cast<HMENU>(nullptr)}) {
    // Refilled for each handle, so that the empty string below has to come from the failed call.
    char buffer[8] = "xxxxxxx";
    EXPECT_FALSE(IsMenu(stale));
    EXPECT_FALSE(DestroyMenu(stale));
    EXPECT_EQ(GetMenuItemCount(stale), -1);
    EXPECT_EQ(GetMenuItemID(stale, 0), 0xFFFFFFFFu);
    EXPECT_EQ(GetSubMenu(stale, 0), nullptr);
    EXPECT_EQ(GetMenuString(stale, 7, buffer, sizeof buffer, MF_BYCOMMAND), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(GetMenuState(stale, 7, MF_BYCOMMAND), 0xFFFFFFFFu);
    EXPECT_EQ(CheckMenuItem(stale, 7, MF_BYCOMMAND | MF_CHECKED), 0xFFFFFFFFu);
    EXPECT_EQ(EnableMenuItem(stale, 7, MF_BYCOMMAND | MF_GRAYED), -1);
    EXPECT_FALSE(AppendMenu(stale, MF_STRING, 8, "x"));
    EXPECT_FALSE(InsertMenu(stale, 0, MF_BYPOSITION, 8, "x"));
    EXPECT_FALSE(ModifyMenu(stale, 0, MF_BYPOSITION, 8, "x"));
    EXPECT_FALSE(DeleteMenu(stale, 0, MF_BYPOSITION));
    EXPECT_FALSE(RemoveMenu(stale, 0, MF_BYPOSITION));
    EXPECT_FALSE(IsMenuCommandEnabled(stale, 7));
    EXPECT_EQ(GetMenuRoot(stale), nullptr);
  }
}

}  // namespace
