#include "tools/velta-cues/JsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

struct EscapeCase {
  const char* name;
  std::string bytes;
  std::string json;
};

class JsonEscaping : public testing::TestWithParam<EscapeCase> {};

TEST_P(JsonEscaping, GivesThisLiteral) {
  EXPECT_EQ(JsonString(GetParam().bytes), GetParam().json);
}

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
