// OSC bytes: what Velta sends reads back the same; a malformed packet is
// refused without reading past it.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "platform/remote/OscCodec.h"

namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return std::vector<std::uint8_t>(text.begin(), text.end()); }

// The packet is passed as a pointer and a length, so the decoder has to take its end from the
// size; no terminator follows the vector's bytes.
bool Decode(const std::vector<std::uint8_t>& bytes, OscMessage* message, std::string* problem) {
  return DecodeOsc(bytes.data(), bytes.size(), message, problem);
}

TEST(OscCodecTest, AMessageReadsBackWithItsAddressAndArguments) {
  const OscMessage sent{"/velta/state/cue",
                        {OscArgument::Int(3), OscArgument::String("Three"), OscArgument::Float(1.5),
                         OscArgument{'d', 0, 0.1, {}}}};
  const std::vector<std::uint8_t> bytes = EncodeOsc(sent);
  ASSERT_FALSE(bytes.empty());
  // OSC pads each part of a message to four bytes, so the total must divide by four as well.
  EXPECT_EQ(bytes.size() % 4, 0u);
  OscMessage read;
  std::string problem;
  ASSERT_TRUE(Decode(bytes, &read, &problem)) << problem;
  EXPECT_EQ(read.address, "/velta/state/cue");
  ASSERT_EQ(read.arguments.size(), 4u);
  EXPECT_EQ(read.arguments[0].type, 'i');
  EXPECT_EQ(read.arguments[0].i, 3);
  EXPECT_EQ(read.arguments[1].type, 's');
  EXPECT_EQ(read.arguments[1].s, "Three");
  EXPECT_EQ(read.arguments[2].type, 'f');
  EXPECT_DOUBLE_EQ(read.arguments[2].f, 1.5);
  EXPECT_EQ(read.arguments[3].type, 'd');
  // 0.1 has no exact binary form, and rounding it to 32 bits would move it further than this
  // comparison allows. It passes only if the 'd' argument travels as 64 bits; 1.5 above is exact
  // in either width.
  EXPECT_DOUBLE_EQ(read.arguments[3].f, 0.1);
}

TEST(OscCodecTest, TheBytesAreOscsOwn) {
  // "/velta/go" padded to 12, then "," padded to 4.
  const std::vector<std::uint8_t> bytes = EncodeOsc(OscMessage{"/velta/go", {}});
  // The length 16 is given because the literal holds zero bytes; without it the string would end
  // after "/velta/go".
  const std::vector<std::uint8_t> expected = Bytes(std::string("/velta/go\0\0\0,\0\0\0", 16));
  EXPECT_EQ(bytes, expected);
}

struct Malformed {
  const char* name;
  // A std::string with an explicit length, since most cases hold zero bytes that a plain C string
  // would stop at.
  std::string bytes;
};

class MalformedOscTest : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedOscTest, IsRefused) {
  OscMessage message;
  std::string problem;
  EXPECT_FALSE(Decode(Bytes(GetParam().bytes), &message, &problem));
  // A refusal must also say why, so the caller has a text to report.
  EXPECT_FALSE(problem.empty());
}

// Each case but the 15-byte one and the empty one has a length divisible by four, so the length
// check alone cannot refuse it. StringWithoutEnd, for example, is 12 bytes of address, 4 of type
// tags and 4 letters with no zero after them.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedOscTest,
    ::testing::Values(
        Malformed{"Empty", std::string()},
        Malformed{"NotAMultipleOfFour", std::string("/velta/go\0\0\0,\0\0", 15)},
        Malformed{"NoTerminatorInTheAddress", std::string("/velta/goXXX,\0\0\0", 16)},
        Malformed{"NoTypeTags", std::string("/velta/go\0\0\0", 12)},
        Malformed{"IntegerMissing", std::string("/velta/cue\0\0,i\0\0", 16)},
        Malformed{"StringWithoutEnd", std::string("/velta/cue\0\0,s\0\0abcd", 20)},
        Malformed{"UnknownTypeTag", std::string("/velta/cue\0\0,Q\0\0\0\0\0\1", 20)},
        Malformed{"Bundle", std::string("#bundle\0\0\0\0\0\0\0\0\1", 16)},
        Malformed{"PlainText", std::string("go go go go go\n\n", 16)}),
    [](const ::testing::TestParamInfo<Malformed>& info) { return std::string(info.param.name); });

// Random bytes and cut-off messages: refused or read, never a read past the
// packet (the sanitizers watch).
TEST(OscCodecTest, RandomAndTruncatedPacketsNeverReadPastTheirEnd) {
  std::mt19937 random(12);
  const std::vector<std::uint8_t> good =
      EncodeOsc(OscMessage{"/velta/movie/seek", {OscArgument::Float(3), OscArgument::String("extra")}});
  // The whole message is 36 bytes: 20 of address, 4 of tags, 4 of float, 8 of string. Cuts at 20,
  // 24, 28 and 32 still divide by four and must fail for what is lacking: the tags, the float, the
  // string, or the string's end.
  for (std::size_t size = 0; size < good.size(); ++size) {
    // Each cut gets a vector of its own, so a read past the cut leaves its buffer instead of
    // landing in the rest of the good message.
    std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
    OscMessage message;
    std::string problem;
    EXPECT_FALSE(Decode(cut, &message, &problem)) << size;
  }
  for (int round = 0; round < 2000; ++round) {
    // Sizes run from 4 to 64 in steps of four, which gets the packets past the length check and
    // leaves room for the four bytes copied below.
    std::vector<std::uint8_t> bytes(4 * (1 + random() % 16));
    for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random());
    if (round % 2 == 0) std::memcpy(bytes.data(), "/v\0\0", 4);  // a plausible start
    OscMessage message;
    std::string problem;
    // The result is ignored because random bytes may happen to form a valid message; the fixed
    // seed makes a failing run repeatable.
    Decode(bytes, &message, &problem);
  }
}

}  // namespace
