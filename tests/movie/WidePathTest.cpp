// Movie paths handed to the pipeline: the 255-character limit of the path
// fields, UTF-8 decoding, and file names that are not UTF-8 reaching the
// media layer byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "movie/WidePath.h"
#include "platform/media/WideText.h"

namespace {

std::wstring Widened(const std::string& path) {
  wchar_t wide[kWidePathSize];
  EXPECT_TRUE(WidenPath(path.c_str(), wide));
  return wide;
}

TEST(WidenPath, TakesAPathOf255Characters) {
  const std::string path = "/" + std::string(254, 'm');
  wchar_t wide[kWidePathSize];
  ASSERT_TRUE(WidenPath(path.c_str(), wide));
  EXPECT_EQ(255u, std::wstring(wide).size());
}

TEST(WidenPath, RefusesAPathOf256Characters) {
  const std::string path = "/" + std::string(255, 'm');
  wchar_t wide[kWidePathSize] = {L'x'};
  EXPECT_FALSE(WidenPath(path.c_str(), wide));
  EXPECT_EQ(L'\0', wide[0]);
}

TEST(WidenPath, RefusesNull) {
  wchar_t wide[kWidePathSize];
  EXPECT_FALSE(WidenPath(nullptr, wide));
}

TEST(WidenPath, DecodesUtf8) {
  EXPECT_EQ(L"/films/caf\u00e9 \u4e2d\U0001F3AC.mp4", Widened("/films/caf\xC3\xA9 \xE4\xB8\xAD\xF0\x9F\x8E\xAC.mp4"));
}

TEST(WidenPath, CarriesBytesThatAreNotUtf8AsEscapes) {
  EXPECT_EQ(L"caf\xDCE9.avi", Widened("caf\xE9.avi"));              // Latin-1
  EXPECT_EQ(L"\xDCC0\xDCAF", Widened("\xC0\xAF"));                  // an overlong '/'
  EXPECT_EQ(L"\xDCED\xDCA0\xDC80", Widened("\xED\xA0\x80"));        // an encoded surrogate
  EXPECT_EQ(L"a\xDCE2\xDC82", Widened("a\xE2\x82"));                // cut short at the end
}

TEST(WidenPath, NamesThatAreNotUtf8ComeBackAsTheSameBytes) {
  for (const std::string name : {"caf\xE9.avi", "\xC0\xAF", "\xED\xA0\x80x", "a\xE2\x82", "\xFF\xFE", "plain.mp4",
                                 "caf\xC3\xA9.mp4"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(name, WideToUtf8(Widened(name).c_str()));
  }
}

}  // namespace
