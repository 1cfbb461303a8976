// Which OSC messages are commands, and which are refused before the window
// ever sees them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/remote/RemoteCommand.h"

namespace {

// One row: a message and what it should parse to. When ok is false, verb, number and seconds are
// only fillers and are not compared.
struct CommandCase {
  const char* name;
  const char* address;
  std::vector<OscArgument> arguments;
  bool ok;
  RemoteVerb verb;
  // Holds the integer argument of cue and mute; it is 0 for commands that carry none.
  std::int32_t number;
  // Holds the floating-point value of a command, which for the font command is its size rather
  // than a time: /velta/font with 30 gives 30 here.
  double seconds;
};

class OscCommandTest : public ::testing::TestWithParam<CommandCase> {};

TEST_P(OscCommandTest, ParsesOrRefuses) {
  const CommandCase& c = GetParam();
  const ParsedCommand parsed = ParseOscCommand(c.address, c.arguments);
  // An assertion rather than an expectation, because the comparisons below make sense only when
  // the outcome is the expected one. On a mismatch it prints the parser's own reason.
  ASSERT_EQ(parsed.ok, c.ok) << parsed.problem;
  if (!c.ok) {
    // A refused message must carry a reason, and the test ends here so that the filler fields are
    // never compared.
    EXPECT_FALSE(parsed.problem.empty());
    return;
  }
  EXPECT_EQ(parsed.command.verb, c.verb);
  EXPECT_EQ(parsed.command.number, c.number);
  EXPECT_DOUBLE_EQ(parsed.command.seconds, c.seconds);
}

// These two have an accepted argument type but no usable value, so they check that the parser
// looks at the number itself and not just at its type tag.
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

// Arguments are matched strictly in count and type, with one widening: seek takes an integer as
// well, so Int(9) becomes 9 seconds. The reverse is refused: cue with Float(2) fails although 2 is
// whole. Mute wants an integer and refuses the 'T' tag, and go refuses any argument, even a 1.
// Addresses must match exactly, including case and the lack of a trailing slash.
INSTANTIATE_TEST_SUITE_P(
    Cases, OscCommandTest,
    ::testing::Values(
        CommandCase{"Go", "/velta/go", {}, true, RemoteVerb::Go, 0, 0},
        CommandCase{"Stop", "/velta/stop", {}, true, RemoteVerb::Stop, 0, 0},
        CommandCase{"Next", "/velta/next", {}, true, RemoteVerb::Next, 0, 0},
        CommandCase{"Prev", "/velta/prev", {}, true, RemoteVerb::Prev, 0, 0},
        CommandCase{"Cue", "/velta/cue", {OscArgument::Int(3)}, true, RemoteVerb::Cue, 3, 0},
        CommandCase{"Play", "/velta/movie/play", {}, true, RemoteVerb::MoviePlay, 0, 0},
        CommandCase{"Pause", "/velta/movie/pause", {}, true, RemoteVerb::MoviePause, 0, 0},
        CommandCase{"SeekFloat", "/velta/movie/seek", {OscArgument::Float(12.5)}, true, RemoteVerb::MovieSeek, 0, 12.5},
        CommandCase{"SeekDouble", "/velta/movie/seek", {OscArgument{'d', 0, 7.25, {}}}, true, RemoteVerb::MovieSeek, 0,
                    7.25},
        CommandCase{"SeekInt", "/velta/movie/seek", {OscArgument::Int(9)}, true, RemoteVerb::MovieSeek, 0, 9},
        CommandCase{"Font", "/velta/font", {OscArgument::Float(30)}, true, RemoteVerb::Font, 0, 30},
        CommandCase{"Mute", "/velta/mute", {OscArgument::Int(1)}, true, RemoteVerb::Mute, 1, 0},
        CommandCase{"Subscribe", "/velta/subscribe", {}, true, RemoteVerb::Subscribe, 0, 0},
        CommandCase{"Unsubscribe", "/velta/unsubscribe", {}, true, RemoteVerb::Unsubscribe, 0, 0},
        CommandCase{"State", "/velta/state", {}, true, RemoteVerb::State, 0, 0},
        CommandCase{"UnknownAddress", "/velta/explode", {}, false, RemoteVerb::Go, 0, 0},
        CommandCase{"AnotherProgram", "/cue/1/start", {}, false, RemoteVerb::Go, 0, 0},
        CommandCase{"CaseMatters", "/VELTA/GO", {}, false, RemoteVerb::Go, 0, 0},
        CommandCase{"TrailingSlash", "/velta/go/", {}, false, RemoteVerb::Go, 0, 0},
        CommandCase{"GoWithArgument", "/velta/go", {OscArgument::Int(1)}, false, RemoteVerb::Go, 0, 0},
        CommandCase{"CueWithoutNumber", "/velta/cue", {}, false, RemoteVerb::Go, 0, 0},
        CommandCase{"CueAsFloat", "/velta/cue", {OscArgument::Float(2)}, false, RemoteVerb::Go, 0, 0},
        CommandCase{"CueAsString", "/velta/cue", {OscArgument::String("2")}, false, RemoteVerb::Go, 0, 0},
        CommandCase{"CueTwoNumbers", "/velta/cue", {OscArgument::Int(2), OscArgument::Int(3)}, false, RemoteVerb::Go, 0,
                    0},
        CommandCase{"SeekString", "/velta/movie/seek", {OscArgument::String("1:00")}, false, RemoteVerb::Go, 0, 0},
        CommandCase{"SeekNaN", "/velta/movie/seek", {OscArgument::Float(NaN)}, false, RemoteVerb::Go, 0, 0},
        CommandCase{"FontInfinite", "/velta/font", {OscArgument{'d', 0, Inf, {}}}, false, RemoteVerb::Go, 0, 0},
        CommandCase{"SeekBlob", "/velta/movie/seek", {OscArgument{'b', 0, 0, {}}}, false, RemoteVerb::Go, 0, 0},
        CommandCase{"MuteAsTrue", "/velta/mute", {OscArgument{'T', 0, 0, {}}}, false, RemoteVerb::Go, 0, 0}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

// The lookups are compared by pointer, which is what proves uniqueness: if two entries shared a
// name, the search would return the same entry for both, and the check would fail for the other
// one. Names and addresses go through the same search function, so neither may clash with the
// other.
TEST(RemoteVerbTableTest, EveryCommandIsFoundByItsNameAndItsAddressAndNamesAreUnique) {
  for (std::size_t i = 0; i < RemoteVerbCount; ++i) {
    const RemoteVerbInfo& info = RemoteVerbs[i];
    EXPECT_EQ(FindRemoteVerb(info.name), &info);
    EXPECT_EQ(FindRemoteVerb(info.address), &info);
    // Leads back from the verb to the same entry, so a verb listed twice or an entry out of its
    // place fails here.
    EXPECT_EQ(&InfoOf(info.verb), &info);
    // The address is held to the common prefix, so a new table entry outside /velta/ fails here.
    EXPECT_TRUE(std::string_view(info.address).starts_with("/velta/"));
  }
  EXPECT_EQ(FindRemoteVerb("explode"), nullptr);
  EXPECT_EQ(FindRemoteVerb(""), nullptr);
}

}  // namespace
