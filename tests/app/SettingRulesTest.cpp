/*
 * Pins down the limits of three rules for stored settings: an index must lie inside its table, a
 * path must fit its buffer, and a window rectangle must have size and reach into the screen. The
 * rules are called directly with literal values, so no settings file or window takes part, and the
 * cases sit on both sides of the limits.
 */
#include "app/SettingRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ValidIndexOrTest, KeepsAnIndexInsideTheTableAndFallsBackOtherwise) {
  struct Case {
    int value;
    int expected;
  };
  // With a table of 6 entries, 5 is the last index kept; 6 and -1 give the fallback 2.
  for (const Case& c : {Case{0, 0}, Case{5, 5}, Case{6, 2}, Case{-1, 2}, Case{2147483647, 2}}) {
    EXPECT_EQ(ValidIndexOr(c.value, 6, 2), c.expected) << c.value;
  }
}

TEST(CopyStoredPathTest, CopiesAPathOfUpTo255Characters) {
  char buffer[256];
  // 255 characters and the closing NUL fill the 256 bytes exactly.
  const std::string longest(255, 'a');
  ASSERT_TRUE(CopyStoredPath(longest.c_str(), buffer));
  EXPECT_EQ(std::string(buffer), longest);
  ASSERT_TRUE(CopyStoredPath("/shows/b.txt", buffer));
  EXPECT_EQ(std::string(buffer), "/shows/b.txt");
  // The rest of the buffer is cleared, not left from the longer path.
  EXPECT_EQ(buffer[200], '\0');
}

// A cut path would name another file: a longer one is refused whole.
TEST(CopyStoredPathTest, RefusesALongerPathAndKeepsWhatTheBufferHeld) {
  char buffer[256];
  ASSERT_TRUE(CopyStoredPath("/shows/kept.txt", buffer));
  // With its NUL this path would need 257 bytes.
  const std::string tooLong(256, 'b');
  EXPECT_FALSE(CopyStoredPath(tooLong.c_str(), buffer));
  EXPECT_EQ(std::string(buffer), "/shows/kept.txt");
  EXPECT_FALSE(CopyStoredPath(nullptr, buffer));
}

TEST(IsRestorableWindowRectTest, AcceptsOnlyARectangleWithSizeThatReachesIntoTheScreen) {
  struct Case {
    int left, top, right, bottom;
    bool expected;
    const char* why;
  };
  const int screenWidth = 1280;
  const int screenHeight = 1024;
  // The last column is 1279, so a left edge of 1280 fails; a right or bottom edge of 0 covers no
  // pixel of the screen. In the last case the width is 4294967295, more than an int holds.
  for (const Case& c : {
           Case{100, 50, 800, 600, true, "an ordinary rectangle"},
           Case{-1, -1, -1, -1, false, "the defaults of a first run"},
           Case{-200, -100, 10, 10, true, "mostly off the screen to the top left, one corner on it"},
           Case{1280, 50, 1900, 600, false, "left edge at the screen's width"},
           Case{1279, 50, 1900, 600, true, "left edge just inside"},
           Case{100, 1024, 800, 1600, false, "top edge at the screen's height"},
           Case{100, 50, 100, 600, false, "zero width"},
           Case{100, 50, 800, 50, false, "zero height"},
           Case{800, 50, 100, 600, false, "negative width"},
           Case{-700, 50, 0, 600, false, "right edge at 0"},
           Case{100, -600, 800, 0, false, "bottom edge at 0"},
           Case{-2147483647 - 1, 0, 2147483647, 10, true, "a width beyond 32 bits does not wrap"},
       }) {
    EXPECT_EQ(IsRestorableWindowRect(c.left, c.top, c.right, c.bottom, screenWidth, screenHeight), c.expected)
        << c.why;
  }
}

}  // namespace
