/*
 * Checks the text form of a screen list, name=WIDTHxHEIGHT+X+Y entries joined by semicolons, and
 * how ParseScreenList reads or refuses it.
 */
#include "platform/qt/ScreenList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ParseScreenList, ReadsNamedScreensSideBySide) {
  std::vector<ScreenInfo> screens;
  ASSERT_TRUE(ParseScreenList("left=1280x1024+0+0;right=1920x1080+1280+0", &screens));
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_EQ(screens[0].name, "left");
  EXPECT_EQ(screens[0].rect, (RECT{0, 0, 1280, 1024}));
  EXPECT_EQ(screens[1].name, "right");
  // RECT holds edges, not a size: the right edge is 1280 + 1920 = 3200.
  EXPECT_EQ(screens[1].rect, (RECT{1280, 0, 3200, 1080}));
}

TEST(ParseScreenList, RefusesTheWholeListWhenAnyEntryCannotBeRead) {
  for (const char* text : {"", "left", "=1280x1024+0+0", "a=1280x1024", "a=0x1024+0+0", "a=1280x1024+0+0x",
                           "a=1280x1024+0+0;", "a=1280x-5+0+0", "a=1280x1024+999999+0"}) {
    // The entry put in beforehand shows that a refused text leaves the list at its old length.
    std::vector<ScreenInfo> screens = {{"kept", RECT{0, 0, 1, 1}}};
    EXPECT_FALSE(ParseScreenList(text, &screens)) << text;
    EXPECT_EQ(screens.size(), 1u) << text;
  }
}

}  // namespace
