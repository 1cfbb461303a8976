// velta-probe's command line: what it takes and what it refuses.
#include "tools/velta-probe/ProbeOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Puts the program's name in front, since real arguments start at index 1. The vector is taken by
// value, so the caller's list stays as it was. A caller that does not care about the reason for a
// refusal can leave problem out.
bool Parse(std::vector<const char*> args, ProbeOptions* options, std::string* problem = nullptr) {
  args.insert(args.begin(), "velta-probe");
  std::string ignored;
  return ParseProbeOptions(static_cast<int>(args.size()), args.data(), options,
                           problem != nullptr ? problem : &ignored);
}

TEST(ProbeOptions, DefaultsToFreeSelectionOnADisplayAsText) {
  ProbeOptions options;
  ASSERT_TRUE(Parse({"movie.mp4"}, &options));
  EXPECT_EQ(0, options.rendererMode);
  EXPECT_FALSE(options.headless);
  EXPECT_FALSE(options.json);
  EXPECT_TRUE(options.seeks.empty());
  EXPECT_EQ("movie.mp4", options.movie);
}

// The text is both the option's value and the name of the test, so it may hold only letters,
// digits and underscores.
struct ModeCase {
  const char* text;
  int mode;
};

class RendererOption : public testing::TestWithParam<ModeCase> {};

TEST_P(RendererOption, NamesTheRendererMode) {
  ProbeOptions options;
  ASSERT_TRUE(Parse({"--renderer", GetParam().text, "m.avi"}, &options));
  EXPECT_EQ(GetParam().mode, options.rendererMode);
  // Kept in a variable because Parse receives only a pointer into it. Both spellings, with a space
  // and with an equals sign, must give the same mode.
  const std::string joined = std::string("--renderer=") + GetParam().text;
  ASSERT_TRUE(Parse({joined.c_str(), "m.avi"}, &options));
  EXPECT_EQ(GetParam().mode, options.rendererMode);
}

INSTANTIATE_TEST_SUITE_P(Modes, RendererOption,
                         testing::Values(ModeCase{"free", 0}, ModeCase{"vmr7windowed", 1},
                                         ModeCase{"vmr7windowless", 2}, ModeCase{"vmr9", 3}, ModeCase{"evr", 4}),
                         [](const testing::TestParamInfo<ModeCase>& info) { return info.param.text; });

// The seeks are spread between other options and use both spellings, yet must come out in
// command-line order, neither sorted nor merged. 1e1 shows that exponents are read: it gives 10.
TEST(ProbeOptions, KeepsTheSeeksInTheirOrder) {
  ProbeOptions options;
  ASSERT_TRUE(Parse({"--seek", "2", "--headless", "--seek=0.04", "--json", "--seek", "1e1", "m.mp4"}, &options));
  EXPECT_EQ((std::vector<double>{2.0, 0.04, 10.0}), options.seeks);
  EXPECT_TRUE(options.headless);
  EXPECT_TRUE(options.json);
}

// The double dash ends the options; what follows is the movie even though it begins with a dash.
TEST(ProbeOptions, TakesAMovieNamedLikeAnOptionAfterTheDoubleDash) {
  ProbeOptions options;
  ASSERT_TRUE(Parse({"--headless", "--", "-odd.mp4"}, &options));
  EXPECT_EQ("-odd.mp4", options.movie);
}

// The arguments exclude the program's name, which Parse adds.
struct RefusedCase {
  const char* name;
  std::vector<const char*> args;
};

// Makes a failure show the case's name; the pointers in args would say little.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedCommandLine : public testing::TestWithParam<RefusedCase> {};

// A refusal must come with a reason, but its wording is left open.
TEST_P(RefusedCommandLine, IsAUsageError) {
  ProbeOptions options;
  std::string problem;
  EXPECT_FALSE(Parse(GetParam().args, &options, &problem));
  EXPECT_FALSE(problem.empty());
}

// Except for NoMovie and TwoMovies, each case names exactly one movie, so the option is what gets
// refused. As numbers, nan and inf can be parsed and must be turned away separately; 2s must not
// pass as 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedCommandLine,
    testing::Values(RefusedCase{"NoMovie", {"--headless"}}, RefusedCase{"TwoMovies", {"a.mp4", "b.mp4"}},
                    RefusedCase{"UnknownRenderer", {"--renderer", "vmr8", "a.mp4"}},
                    RefusedCase{"RendererWithoutValue", {"a.mp4", "--renderer"}},
                    RefusedCase{"NegativeSeek", {"--seek", "-1", "a.mp4"}},
                    RefusedCase{"SeekNotANumber", {"--seek", "two", "a.mp4"}},
                    RefusedCase{"SeekWithTrailingText", {"--seek", "2s", "a.mp4"}},
                    RefusedCase{"SeekNaN", {"--seek", "nan", "a.mp4"}},
                    RefusedCase{"SeekInfinite", {"--seek", "inf", "a.mp4"}},
                    RefusedCase{"SeekEmpty", {"--seek=", "a.mp4"}},
                    RefusedCase{"UnknownOption", {"--fast", "a.mp4"}}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

}  // namespace
