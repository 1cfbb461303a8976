/*
 * Checks the conversion of Windows-1252 text to UTF-8 and the choice of how a text of unknown
 * encoding is shown. Single bytes are compared with the result of the system's iconv, so no second
 * table has to be kept here. The five bytes without a character are left out of that comparison
 * and have fixed expected values instead. The display cases then show that valid UTF-8 passes
 * unchanged and anything else is converted byte by byte.
 */
#include "platform/text/CodePage.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "platform/text/Utf8.h"

namespace {

// The C library's own converter for one byte of Windows-1252; empty where it has no character for it.
std::string IconvWindows1252(unsigned char byte) {
  iconv_t converter = iconv_open("UTF-8", "CP1252");
  // A text no conversion can give, so a system without this converter fails the comparison.
  if (converter == reinterpret_cast<iconv_t>(-1)) return "(no converter)";
  char in[1] = {static_cast<char>(byte)};
  char out[8] = {};
  char* inAt = in;
  char* outAt = out;
  std::size_t inLeft = 1;
  std::size_t outLeft = sizeof out;
  const std::size_t result = iconv(converter, &inAt, &inLeft, &outAt, &outLeft);
  iconv_close(converter);
  if (result == static_cast<std::size_t>(-1)) return std::string();
  // iconv moves outAt past what it wrote, so it marks the end of the result.
  return std::string(out, outAt);
}

bool UndefinedInWindows1252(unsigned char byte) {
  return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

TEST(Windows1252, EveryDefinedByteIsTheCharacterTheCLibraryGivesIt) {
  // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
  // loop.
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    if (UndefinedInWindows1252(byte)) continue;
    EXPECT_EQ(Windows1252ToUtf8(std::string(1, static_cast<char>(byte))), IconvWindows1252(byte))
        << "byte 0x" << std::hex << b;
  }
}

TEST(Windows1252, TheFiveUndefinedBytesKeepTheirLatin1Meaning) {
  EXPECT_EQ(Windows1252ToUtf8("\x81\x8D\x8F\x90\x9D"), "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D");
}

TEST(Windows1252, ATextBecomesOneCharacterPerByte) {
  // The literal is split after \x80 because a hex escape takes in every hex digit that follows,
  // and the 5 would become part of it.
  EXPECT_EQ(Windows1252ToUtf8("\x93It\x92s \x80" "5\x85\x94"),
            "\xE2\x80\x9CIt\xE2\x80\x99s \xE2\x82\xAC" "5\xE2\x80\xA6\xE2\x80\x9D");
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_TRUE(IsValidUtf8(Windows1252ToUtf8(all)));
}

struct DisplayCase {
  const char* name;
  const char* bytes;
  const char* utf8;
};

class DisplayText : public testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayText, ShowsAs) {
  EXPECT_EQ(DisplayTextUtf8(GetParam().bytes), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DisplayText,
    testing::Values(DisplayCase{"AsciiAsItIs", "show.txt", "show.txt"},
                    DisplayCase{"Utf8AsItIs", "Th\xC3\xA9\xC3\xA2tre.txt", "Th\xC3\xA9\xC3\xA2tre.txt"},
                    DisplayCase{"PoundByteOfTheDelimiterMenu", "\xA3", "\xC2\xA3"},
                    DisplayCase{"WindowsScript", "\x93Quoted\x94 \x96 \x99",
                                "\xE2\x80\x9CQuoted\xE2\x80\x9D \xE2\x80\x93 \xE2\x84\xA2"},
                    // One byte that is not UTF-8 makes the whole text single-byte, as a Windows editor wrote it.
                    DisplayCase{"MixedIsSingleByte", "\xC3\xA9 \xE9", "\xC3\x83\xC2\xA9 \xC3\xA9"}),
    [](const testing::TestParamInfo<DisplayCase>& info) { return info.param.name; });

}  // namespace
