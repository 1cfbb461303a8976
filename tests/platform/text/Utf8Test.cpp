/*
 * Runs two tables of byte strings through the UTF-8 validator and the prefix cutter. Each row of
 * the first table is judged twice, in a single call and by a validator object fed in two pieces,
 * so both routes must agree on the same expected answer. The second table pairs a text and a limit
 * with the length that must be kept, all counted in bytes. The row names become test name
 * suffixes, so they must be unique within a table and use only letters, digits and underscores.
 */
#include "platform/text/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

struct ValidityCase {
  const char* name;
  // Holds its own length, so the row built with the s suffix keeps all three bytes of a, NUL, b; a
  // plain literal would end at the NUL.
  std::string bytes;
  bool valid;
};

class Utf8Validity : public testing::TestWithParam<ValidityCase> {};

TEST_P(Utf8Validity, IsJudgedSo) {
  EXPECT_EQ(IsValidUtf8(GetParam().bytes), GetParam().valid);
}

// Every split of the bytes into two pieces gives the same judgement as the whole: a character cut between two
// blocks of a file is still one character.
TEST_P(Utf8Validity, IsJudgedSoWhenFedInTwoPieces) {
  const std::string& bytes = GetParam().bytes;
  // Runs up to and including size(), so either piece may be empty, and the empty text still gets
  // one round. Each cut needs a fresh validator because it carries an unfinished character from
  // one Feed to the next.
  for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
    Utf8Validator validator;
    validator.Feed(std::string_view(bytes).substr(0, cut));
    validator.Feed(std::string_view(bytes).substr(cut));
    EXPECT_EQ(validator.Valid(), GetParam().valid) << "cut at " << cut;
  }
}

// Some literals are split because a hex escape swallows every hex digit after it: "\xA3" "5" is
// two bytes, "\xA35" a single escape. The rows sit on both sides of the limits: ED 9F BF is U+D7FF
// and passes, ED A0 80 would be U+D800 and fails; F4 8F BF BF is U+10FFFF, F4 90 80 80 would be
// one more.
INSTANTIATE_TEST_SUITE_P(
    Bytes, Utf8Validity,
    testing::Values(ValidityCase{"Empty", "", true},
                    ValidityCase{"Ascii", "Welcome\r\n", true},
                    ValidityCase{"NulIsACharacter", "a\0b"s, true},
                    ValidityCase{"TwoBytes", "Gr\xC3\xBC\xC3\x9F" "e", true},
                    ValidityCase{"ThreeBytes", "\xE2\x80\x9C" "quote\xE2\x80\x9D \xE2\x82\xAC", true},
                    ValidityCase{"FourBytes", "\xF0\x9F\x8E\xAD", true},
                    ValidityCase{"ByteOrderMark", "\xEF\xBB\xBF|a", true},
                    ValidityCase{"HighestCodePoint", "\xF4\x8F\xBF\xBF", true},
                    ValidityCase{"Windows1252Quote", "\x93quoted\x94", false},
                    ValidityCase{"Latin1Pound", "\xA3" "5", false},
                    ValidityCase{"CharacterCutAtTheEnd", "Gr\xC3", false},
                    ValidityCase{"LeadWithoutContinuation", "\xC3" "a", false},
                    ValidityCase{"OverlongSlash", "\xC0\xAF", false},
                    ValidityCase{"OverlongThreeBytes", "\xE0\x80\xAF", false},
                    ValidityCase{"OverlongFourBytes", "\xF0\x80\x80\xAF", false},
                    ValidityCase{"Surrogate", "\xED\xA0\x80", false},
                    ValidityCase{"LastBeforeSurrogates", "\xED\x9F\xBF", true},
                    ValidityCase{"AboveTheHighestCodePoint", "\xF4\x90\x80\x80", false},
                    ValidityCase{"NeverABytes", "\xF5\x80\x80\x80", false},
                    ValidityCase{"Windows1252Text", "Caf\xE9", false}),
    [](const testing::TestParamInfo<ValidityCase>& info) { return info.param.name; });

struct PrefixCase {
  const char* name;
  std::string text;
  std::size_t limit;
  std::size_t length;
};

class WholePrefix : public testing::TestWithParam<PrefixCase> {};

TEST_P(WholePrefix, KeepsThisManyBytes) {
  EXPECT_EQ(WholeUtf8Prefix(GetParam().text, GetParam().limit), GetParam().length);
}

// A cut inside a character falls back to where it began: eight digits and a three-byte character
// with limit 10 would keep two of the three bytes, so 8 remain.
INSTANTIATE_TEST_SUITE_P(
    Texts, WholePrefix,
    testing::Values(PrefixCase{"ShorterTextWhole", "Go", 10, 2},
                    PrefixCase{"AsciiCutAtTheLimit", "Welcome to the show", 10, 10},
                    // The tenth byte of "Alle Gr\xC3\xBC\xC3\x9F" "e" is the first of the sharp s.
                    PrefixCase{"CutInsideATwoByteCharacter", "Alle Gr\xC3\xBC\xC3\x9F" "e", 10, 9},
                    PrefixCase{"CutAfterAWholeCharacter", "Alle Gr\xC3\xBC\xC3\x9F" "e", 11, 11},
                    PrefixCase{"CutRightAfterAWholeCharacter", "Alle Gr\xC3\xBC\xC3\x9F" "e", 9, 9},
                    PrefixCase{"CutInsideAThreeByteCharacter", "12345678\xE2\x82\xAC", 10, 8},
                    PrefixCase{"CutInsideAFourByteCharacter", "1234567\xF0\x9F\x8E\xAD", 10, 7},
                    PrefixCase{"LimitAtTheEnd", "1234567\xF0\x9F\x8E\xAD", 11, 11}),
    [](const testing::TestParamInfo<PrefixCase>& info) { return info.param.name; });

}  // namespace
