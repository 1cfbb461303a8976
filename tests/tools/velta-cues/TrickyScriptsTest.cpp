// velta-cues on scripts made to trip the reader and the printing up, against what it printed for them when they were
// made (fixtures/tricky, and make-tricky.py there for how): the listing and the JSON stay the same byte for byte.
//   soup.txt        random runs of delimiters, tokens good and bad, white space, every kind of line end, NUL,
//                   quotes, back slashes and high bytes, ended by a Ctrl-Z with more after it
//   boundaries.txt  a UTF-8 script with a byte-order mark and LF line ends, a CR CR LF whose LF opens the text-mode
//                   stream's second block, a pound sign's two bytes either side of its third
//   tokens.txt      one cue per edge of the timing tokens and of the time columns' rounding
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/testing/ToolRun.h"

namespace {

std::string Tricky(const std::string& name) {
  return std::string(VELTA_CUES_FIXTURES) + "/tricky/" + name;
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

struct TrickyCase {
  const char* name;
  const char* script;
  std::vector<std::string> options;
  const char* expected;  // the file with what velta-cues printed
  int exitStatus;
};

void PrintTo(const TrickyCase& c, std::ostream* os) {
  *os << c.name;
}

class TrickyScripts : public testing::TestWithParam<TrickyCase> {};

TEST_P(TrickyScripts, PrintAsTheyAlwaysHave) {
  const TrickyCase& c = GetParam();
  std::vector<std::string> args = c.options;
  args.push_back(Tricky(c.script));
  const ToolRun run = RunTool(VELTA_CUES_TOOL, args);
  const std::string expected = Slurp(Tricky(c.expected));
  ASSERT_FALSE(expected.empty()) << c.expected;
  EXPECT_EQ(run.exitStatus, c.exitStatus);
  EXPECT_EQ(run.err, "");
  // The first difference, rather than two outputs of many kilobytes.
  ASSERT_EQ(run.out.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(run.out[i], expected[i]) << "first difference at byte " << i << ": ..."
                                       << run.out.substr(i < 40 ? 0 : i - 40, 80) << "...";
  }
}

const std::vector<std::string> Pound = {"--delimiter-index", "5"};
const std::vector<std::string> Json = {"--json"};
const std::vector<std::string> PoundJson = {"--delimiter-index", "5", "--json"};
const std::vector<std::string> Ntsc = {"--fps", "29.97"};
const std::vector<std::string> NtscJson = {"--fps", "29.97", "--json"};

INSTANTIATE_TEST_SUITE_P(
    Fixtures, TrickyScripts,
    testing::Values(TrickyCase{"SoupListing", "soup.txt", {}, "soup.list", 1},
                    TrickyCase{"SoupJson", "soup.txt", Json, "soup.json", 1},
                    TrickyCase{"SoupPoundListing", "soup.txt", Pound, "soup.pound.list", 1},
                    TrickyCase{"SoupPoundJson", "soup.txt", PoundJson, "soup.pound.json", 1},
                    TrickyCase{"BoundariesListing", "boundaries.txt", {}, "boundaries.list", 1},
                    TrickyCase{"BoundariesJson", "boundaries.txt", Json, "boundaries.json", 1},
                    TrickyCase{"BoundariesPoundListing", "boundaries.txt", Pound, "boundaries.pound.list",
                               1},
                    TrickyCase{"BoundariesPoundJson", "boundaries.txt", PoundJson, "boundaries.pound.json",
                               1},
                    TrickyCase{"TokensListing", "tokens.txt", {}, "tokens.list", 1},
                    TrickyCase{"TokensJson", "tokens.txt", Json, "tokens.json", 1},
                    TrickyCase{"TokensAt2997Listing", "tokens.txt", Ntsc, "tokens.2997.list", 1},
                    TrickyCase{"TokensAt2997Json", "tokens.txt", NtscJson, "tokens.2997.json",
                               1}),
    [](const testing::TestParamInfo<TrickyCase>& info) { return info.param.name; });

}  // namespace
