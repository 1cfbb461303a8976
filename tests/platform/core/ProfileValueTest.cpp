/*
 * Checks the conversion of settings values to and from their stored text: numbers as decimal
 * digits, strings with backslash escapes. Tables of cases run through the parser or the escaper,
 * and the escape table is also decoded again to prove that nothing is lost. Refused input has to
 * be reported through the return value, and a refused unescape must leave the caller's string
 * alone.
 */
#include "platform/core/ProfileValue.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct NumberCase {
  const char* text;
  std::optional<DWORD> expected;  // nullopt: refused
};

// Negative numbers are accepted down to -2147483648 and wrap into the DWORD, so "-1" and
// "4294967295" give the same value. Leading zeros do not count towards overflow.
TEST(ProfileValue, NumbersAreReadWithinTheDwordAndSignedIntRange) {
  const NumberCase cases[] = {
      {"0", 0u},
      {"10000", 10000u},
      {"+7", 7u},
      {"-1", 0xFFFFFFFFu},
      {"4294967295", 0xFFFFFFFFu},
      {"-2147483648", 0x80000000u},
      {"000000000000000000000000042", 42u},
      {"4294967296", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"--1", std::nullopt},
      {"12abc", std::nullopt},
      {"0x10", std::nullopt},
      {"1e3", std::nullopt},
      {"1 2", std::nullopt},
  };
  for (const NumberCase& c : cases) {
    // No case expects 12345, so a parser that reports success without storing a number is caught.
    DWORD value = 12345;
    const bool ok = ParseProfileDword(c.text, &value);
    EXPECT_EQ(ok, c.expected.has_value()) << c.text;
    // A mismatch above does not stop the loop, so this keeps a wrongly accepted text from reading
    // an empty optional.
    if (ok && c.expected) {
      EXPECT_EQ(value, *c.expected) << c.text;
    }
  }
}

TEST(ProfileValue, MinusOneIsWrittenAsItsUnsignedValue) {
  EXPECT_EQ(FormatProfileDword(static_cast<DWORD>(-1)), "4294967295");
  DWORD back = 0;
  ASSERT_TRUE(ParseProfileDword(FormatProfileDword(static_cast<DWORD>(-1)), &back));
  EXPECT_EQ(static_cast<int>(back), -1);
}

struct EscapeCase {
  std::string raw;
  std::string stored;
};

// Spaces are escaped just at the ends: " padded " gets \x20 twice, while the spaces inside a path
// stay. A backslash is doubled, so a raw \x20 is stored as \\x20 and does not come back as a
// space. Bytes from 0x80 up pass through.
TEST(ProfileValue, LineBreakingBytesAreEscapedAndComeBack) {
  const EscapeCase cases[] = {
      {"", ""},
      {"/home/op/show cues/act 1.txt", "/home/op/show cues/act 1.txt"},
      {"C:\\shows\\a.txt", "C:\\\\shows\\\\a.txt"},
      {"two\nlines\r", "two\\nlines\\r"},
      {" padded ", "\\x20padded\\x20"},
      {"  ", "\\x20\\x20"},
      {"tab\there", "tab\\x09here"},
      {"\x01\x1F\x7F", "\\x01\\x1F\\x7F"},
      {"pound \xA3 and \xFF", "pound \xA3 and \xFF"},
      {"a=b;c[d]#", "a=b;c[d]#"},
      {"\\x20", "\\\\x20"},
  };
  for (const EscapeCase& c : cases) {
    EXPECT_EQ(EscapeProfileValue(c.raw), c.stored) << c.raw;
    std::string back = "untouched";
    ASSERT_TRUE(UnescapeProfileValue(c.stored, &back)) << c.stored;
    EXPECT_EQ(back, c.raw);
  }
}

// \x00 is refused although its digits are valid, and so is a control byte that stands in the text
// unescaped.
TEST(ProfileValue, DamagedEscapesAreRefused) {
  const char* cases[] = {"end\\", "\\q", "\\x", "\\x4", "\\xG0", "\\x00", "raw\x01"};
  for (const char* stored : cases) {
    std::string back = "untouched";
    EXPECT_FALSE(UnescapeProfileValue(stored, &back)) << stored;
    EXPECT_EQ(back, "untouched");
  }
}

// Reading is looser than writing: EscapeProfileValue turns a tab into \x09 and uses upper-case
// digits, but a raw tab and 7e are understood too.
TEST(ProfileValue, HandWrittenTabsAndLowerCaseHexAreAccepted) {
  std::string back;
  ASSERT_TRUE(UnescapeProfileValue("a\tb\\x7e", &back));
  EXPECT_EQ(back, "a\tb~");
}

}  // namespace
