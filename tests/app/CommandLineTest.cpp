// The program's command line: a cue file and a movie in either order, told
// apart by the open dialogs' file types; --help and --version; refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/OpenFileTypes.h"

namespace {

// Calls the parser as main would, with a program name in front as argv[0]. The pointers in argv
// point into args, which is this function's own copy and lives until the return.
VeltaCommandLine Parse(std::vector<std::string> args) {
  // The name goes in before the pointers are taken: an insertion moves the strings and would leave
  // earlier pointers dangling.
  args.insert(args.begin(), "velta");
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  return ParseVeltaCommandLine(static_cast<int>(argv.size()), argv.data());
}

// One command line and what it should give. The name becomes part of the test's name, so it holds
// only letters and digits. Where the action is not Run, both files are expected empty, even if one
// argument alone would have been accepted.
struct LineCase {
  const char* name;
  std::vector<std::string> args;
  VeltaCommandLine::Action action;
  std::string cueFile;
  std::string movie;
};

// googletest finds this through the argument's namespace and prints the case's name in place of
// its raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class CommandLine : public testing::TestWithParam<LineCase> {};

TEST_P(CommandLine, IsReadAsAnOperatorMeantIt) {
  const LineCase& c = GetParam();
  const VeltaCommandLine line = Parse(c.args);
  EXPECT_EQ(line.action, c.action) << line.problem;
  EXPECT_EQ(line.cueFile, c.cueFile);
  EXPECT_EQ(line.movie, c.movie);
  // The problem text and the action must agree: a text for a UsageError, none for Run, Help or
  // Version.
  EXPECT_EQ(line.problem.empty(), c.action != VeltaCommandLine::UsageError) << line.problem;
}

using A = VeltaCommandLine;
// The cases fix how an argument is sorted. The ending counts in either letter case, and only the
// one in the last path component: /shows/v1.mp4/cues.txt is a cue file. A leading dot starts no
// ending, so /home/x/.txt is refused. After "--" an argument with a leading dash is a file. A
// second file of the same kind is refused rather than replacing the first.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLine,
    testing::Values(
        LineCase{"Nothing", {}, A::Run, "", ""},
        LineCase{"CueFileThenMovie", {"show.txt", "/m/clip.mp4"}, A::Run, "show.txt", "/m/clip.mp4"},
        LineCase{"MovieThenCueFile", {"/m/clip.mov", "show.txt"}, A::Run, "show.txt", "/m/clip.mov"},
        LineCase{"OnlyAMovie", {"reel.MXF"}, A::Run, "", "reel.MXF"},
        LineCase{"OnlyACueFile", {"Script.TXT"}, A::Run, "Script.TXT", ""},
        LineCase{"FileNamedLikeAnOptionAfterDoubleDash", {"--", "-x.txt"}, A::Run, "-x.txt", ""},
        LineCase{"DotsInFolderNames", {"/shows/v1.mp4/cues.txt"}, A::Run, "/shows/v1.mp4/cues.txt", ""},
        LineCase{"Help", {"--help"}, A::Help, "", ""},
        LineCase{"ShortHelp", {"-h"}, A::Help, "", ""},
        LineCase{"HelpWinsOverFiles", {"show.txt", "--help"}, A::Help, "", ""},
        LineCase{"Version", {"--version"}, A::Version, "", ""},
        LineCase{"UnknownOption", {"--fullscreen"}, A::UsageError, "", ""},
        LineCase{"QtOption", {"-platform", "offscreen"}, A::UsageError, "", ""},
        LineCase{"TwoCueFiles", {"a.txt", "b.txt"}, A::UsageError, "", ""},
        LineCase{"TwoMovies", {"a.mp4", "b.mkv"}, A::UsageError, "", ""},
        LineCase{"UnknownType", {"notes.doc"}, A::UsageError, "", ""},
        LineCase{"NoExtension", {"README"}, A::UsageError, "", ""},
        LineCase{"HiddenFileWithoutExtension", {"/home/x/.txt"}, A::UsageError, "", ""},
        LineCase{"EmptyArgument", {""}, A::UsageError, "", ""}),
    [](const testing::TestParamInfo<LineCase>& info) { return info.param.name; });

// The bad argument comes second, after a good one, so the text must name the one at fault. Only
// the name is searched for, which leaves the wording free to change.
TEST(CommandLine, ARefusalNamesTheFileItCouldNotPlace) {
  const VeltaCommandLine line = Parse({"show.txt", "notes.doc"});
  EXPECT_EQ(line.action, VeltaCommandLine::UsageError);
  EXPECT_NE(line.problem.find("notes.doc"), std::string::npos) << line.problem;
}

TEST(CommandLine, TheUsageShowsBothFormsOfTheLine) {
  const std::string usage = VeltaUsage;
  // rfind with position 0 can match only at the very start, so this checks a prefix.
  EXPECT_EQ(usage.rfind("usage: velta [--osc PORT | --osc-any PORT] [CUEFILE] [MOVIE]\n", 0), 0u) << usage;
  EXPECT_NE(usage.find("velta --help | --version"), std::string::npos) << usage;
}

// Expected OSC settings of one command line. A port of -1 means none was given; any is true only
// for --osc-any.
struct OscCase {
  const char* name;
  std::vector<std::string> args;
  VeltaCommandLine::Action action;
  int port;
  bool any;
};

void PrintTo(const OscCase& c, std::ostream* os) { *os << c.name; }

class OscOption : public testing::TestWithParam<OscCase> {};

TEST_P(OscOption, IsReadAsAnOperatorMeantIt) {
  const OscCase& c = GetParam();
  const VeltaCommandLine line = Parse(c.args);
  EXPECT_EQ(line.action, c.action) << line.problem;
  // A refused line must leave the defaults: TwoPorts expects -1 although 9000 was valid by itself.
  EXPECT_EQ(line.oscPort, c.port);
  EXPECT_EQ(line.oscAnyAddress, c.any);
}

// Ports run from 1 to 65535, in digits without a sign; both neighbours, 0 and 65536, are refused.
// The argument after --osc is read as its port whatever it looks like, so "--osc show.txt" is an
// error and not a cue file with the port missing. The option may also follow the files.
INSTANTIATE_TEST_SUITE_P(
    Lines, OscOption,
    testing::Values(OscCase{"None", {"show.txt"}, A::Run, -1, false},
                    OscCase{"Loopback", {"--osc", "9000", "show.txt", "clip.mp4"}, A::Run, 9000, false},
                    OscCase{"AnyAddress", {"show.txt", "--osc-any", "65535"}, A::Run, 65535, true},
                    OscCase{"PortMissing", {"--osc"}, A::UsageError, -1, false},
                    OscCase{"PortZero", {"--osc", "0"}, A::UsageError, -1, false},
                    OscCase{"PortTooHigh", {"--osc", "65536"}, A::UsageError, -1, false},
                    OscCase{"PortNotANumber", {"--osc", "show.txt"}, A::UsageError, -1, false},
                    OscCase{"PortSigned", {"--osc", "+9000"}, A::UsageError, -1, false},
                    OscCase{"TwoPorts", {"--osc", "9000", "--osc-any", "9001"}, A::UsageError, -1, false}),
    [](const testing::TestParamInfo<OscCase>& info) { return info.param.name; });

// A path and the kind its name alone should give; the test creates none of these files.
struct KindCase {
  const char* path;
  OpenFileKind kind;
};

class FileKinds : public testing::TestWithParam<KindCase> {};

TEST_P(FileKinds, FollowTheDialogsTypes) { EXPECT_EQ(KindOfOpenFile(GetParam().path), GetParam().kind); }

// The last ending decides: a.txt.mp4 is a movie, a.mp4.txt a cue file. A bare "mp4", a closing dot
// or a closing slash leaves no ending and gives Unknown. No name generator is passed, so the tests
// are numbered, and a case added in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Types, FileKinds,
    testing::Values(KindCase{"show.txt", OpenFileKind::CueFile}, KindCase{"SHOW.Txt", OpenFileKind::CueFile},
                    KindCase{"a.avi", OpenFileKind::Movie}, KindCase{"a.wmv", OpenFileKind::Movie},
                    KindCase{"a.mpg", OpenFileKind::Movie}, KindCase{"a.mp4", OpenFileKind::Movie},
                    KindCase{"a.mov", OpenFileKind::Movie}, KindCase{"a.mxf", OpenFileKind::Movie},
                    KindCase{"a.mkv", OpenFileKind::Movie}, KindCase{"a.webm", OpenFileKind::Movie},
                    KindCase{"a.ts", OpenFileKind::Movie}, KindCase{"A.M2TS", OpenFileKind::Movie},
                    KindCase{"a.txt.mp4", OpenFileKind::Movie}, KindCase{"a.mp4.txt", OpenFileKind::CueFile},
                    KindCase{"a.srt", OpenFileKind::Unknown}, KindCase{"a.", OpenFileKind::Unknown},
                    KindCase{"mp4", OpenFileKind::Unknown}, KindCase{"dir.mp4/", OpenFileKind::Unknown}));

}  // namespace
