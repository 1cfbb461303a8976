/*
 * Checks the two functions that turn bytes into quoted JSON literals. JsonString treats each byte
 * as a character code of its own, while JsonUtf8String takes its input as UTF-8 and leaves
 * printable characters whole. One case type serves both parameterized suites, and a last test
 * feeds all 256 byte values through JsonString.
 */
#include "tools/velta-cues/JsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

struct EscapeCase {
  const char* name;
  // A std::string, not a pointer, so that a NUL can be part of the input.
  std::string bytes;
  std::string json;
};

class JsonEscaping : public testing::TestWithParam<EscapeCase> {};

TEST_P(JsonEscaping, GivesThisLiteral) {
  EXPECT_EQ(JsonString(GetParam().bytes), GetParam().json);
}

// The s suffix matters for NulByte: it gives three bytes, where a plain literal would end at the
// NUL and test only the letter a.
INSTANTIATE_TEST_SUITE_P(
    Bytes, JsonEscaping,
    testing::Values(EscapeCase{"Empty", "", R"("")"},
                    EscapeCase{"PlainText", "Welcome to the show", R"("Welcome to the show")"},
                    EscapeCase{"QuoteAndBackslash", R"(say "hi" \ bye)", R"("say \"hi\" \\ bye")"},
                    EscapeCase{"ShortEscapes", "\r\n\t\b\f", R"("\r\n\t\b\f")"},
                    EscapeCase{"OtherControlBytes", "\x01\x1a\x1f"s, R"("\u0001\u001a\u001f")"},
                    EscapeCase{"NulByte", "a\0b"s, R"("a\u0000b")"},
                    EscapeCase{"DeleteStaysAsItIs", "\x7f", "\"\x7f\""},
                    EscapeCase{"HighBytesAreTheirOwnCodes", "\x80\xA3\xE9\xFF", R"("\u0080\u00a3\u00e9\u00ff")"},
                    EscapeCase{"SlashIsNotEscaped", "a/b", R"("a/b")"}),
    [](const testing::TestParamInfo<EscapeCase>& info) { return info.param.name; });

class JsonUtf8Escaping : public testing::TestWithParam<EscapeCase> {};

TEST_P(JsonUtf8Escaping, GivesThisLiteral) {
  EXPECT_EQ(JsonUtf8String(GetParam().bytes), GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(
    Utf8, JsonUtf8Escaping,
    testing::Values(EscapeCase{"PlainText", "Welcome", R"("Welcome")"},
                    EscapeCase{"QuoteBackslashAndShortEscapes", "\"a\\b\"\r\n\t", R"("\"a\\b\"\r\n\t")"},
                    EscapeCase{"ControlBytes", "\x01\x1f"s, R"("\u0001\u001f")"},
                    EscapeCase{"CharactersStayAsTheyAre", "na\xC3\xAFve \xE2\x82\xAC \xF0\x9F\x8E\xAD",
                               "\"na\xC3\xAFve \xE2\x82\xAC \xF0\x9F\x8E\xAD\""},
                    // U+0081 (C2 81) is a control; the 82 inside the euro sign (E2 82 AC) is not.
                    EscapeCase{"C1ControlsAreEscaped", "\xC2\x81\xC2\x9F\xC2\xA0", "\"\\u0081\\u009f\xC2\xA0\""}),
    [](const testing::TestParamInfo<EscapeCase>& info) { return info.param.name; });

// The upper limit is 0x7f and not 0x7e because the delete byte passes through unescaped. The casts
// keep a byte of 0x80 or more from comparing as a negative number where char is signed.
TEST(JsonString, EveryByteGivesPrintableAscii) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string json = JsonString(all);
  for (const char c : json) {
    EXPECT_GE(static_cast<unsigned char>(c), 0x20);
    EXPECT_LE(static_cast<unsigned char>(c), 0x7f);
  }
}

}  // namespace
