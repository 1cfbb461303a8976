// The three programs answer --help and --version as Linux programs do, and
// give one version, the project's.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "VeltaVersion.h"
#include "tests/tools/testing/ToolRun.h"

namespace {

// A program under test: the name it must use for itself in its output, and the path it is started
// from, which the build supplies as a macro.
struct Program {
  const char* name;
  const char* path;
};

void PrintTo(const Program& p, std::ostream* os) { *os << p.name; }

class ProgramAnswers : public testing::TestWithParam<Program> {};

// Without a display: neither answer needs one.
TEST_P(ProgramAnswers, HelpIsTheUsageOnStandardOutput) {
  const ToolRun run = RunTool(GetParam().path, {"--help"}, true);
  EXPECT_EQ(run.exitStatus, 0);
  // The space after the name matters: without it "usage: velta" would also accept the usage of
  // velta-cues.
  EXPECT_EQ(run.out.rfind(std::string("usage: ") + GetParam().name + " ", 0), 0u) << run.out;
  EXPECT_NE(run.out.find(std::string(GetParam().name) + " --help | --version"), std::string::npos) << run.out;
  EXPECT_EQ(run.err, "");
}

TEST_P(ProgramAnswers, VersionIsTheProjectsVersion) {
  const ToolRun run = RunTool(GetParam().path, {"--version"}, true);
  EXPECT_EQ(run.exitStatus, 0);
  // The whole output is compared, so an extra line fails. VELTA_VERSION_TEXT must stay a string
  // literal, since it is joined to its neighbours at compile time.
  EXPECT_EQ(run.out, std::string(GetParam().name) + " " VELTA_VERSION_TEXT "\n");
  EXPECT_EQ(run.err, "");
}

TEST_P(ProgramAnswers, AnUnknownOptionIsAUsageErrorNamedByTheProgram) {
  const ToolRun run = RunTool(GetParam().path, {"--no-such-option"}, true);
  EXPECT_EQ(run.exitStatus, 64);
  EXPECT_EQ(run.out, "");
  // Only the first line of the error output is fixed; more text may follow it.
  EXPECT_EQ(run.err.rfind(std::string(GetParam().name) + ": unknown option --no-such-option\n", 0), 0u) << run.err;
}

// velta-probe joins the list only in builds that define its path. Its comma stands inside the
// condition, so the list stays well formed without it.
INSTANTIATE_TEST_SUITE_P(Programs, ProgramAnswers,
                         testing::Values(Program{"velta", VELTA_PROGRAM},
                                         Program{"velta-cues", VELTA_CUES_TOOL}
#ifdef VELTA_PROBE_TOOL
                                         ,
                                         Program{"velta-probe", VELTA_PROBE_TOOL}
#endif
                                         ),
                         [](const testing::TestParamInfo<Program>& info) {
                           // googletest allows no dashes in test names, so velta-cues runs as
                           // velta_cues.
                           std::string name = info.param.name;
                           for (char& c : name) if (c == '-') c = '_';
                           return name;
                         });

// The About box and the version block write the version as "1.03": the
// same text as the programs.
TEST(ProgramVersion, IsWrittenAsTheAboutBoxWritesIt) {
  char about[32];
  // The minor number is padded to two digits: 1 and 3 give 1.03, not 1.3.
  std::snprintf(about, sizeof about, "%d.%02d", VELTA_VERSION_MAJOR, VELTA_VERSION_MINOR);
  EXPECT_STREQ(about, VELTA_VERSION_TEXT);
}

TEST(DesktopEntry, OpensFilesAndCarriesTheVersion) {
  const ToolRun entry = RunTool("/bin/cat", {VELTA_DESKTOP_ENTRY});
  // Stops here if the entry can't be read, as the searches below would then all fail for that one
  // reason.
  ASSERT_EQ(entry.exitStatus, 0);
  // The newlines on both sides make this match a complete line, so an added argument fails.
  EXPECT_NE(entry.out.find("\nExec=velta %F\n"), std::string::npos) << entry.out;
  for (const char* type : {"text/plain;", "video/mp4;", "video/x-msvideo;", "video/quicktime;", "application/mxf;",
                           "video/x-matroska;", "video/webm;", "video/mp2t;"}) {
    // The closing semicolon is part of the search, so a longer type with the same beginning does
    // not count.
    EXPECT_NE(entry.out.find(type), std::string::npos) << type;
  }
  EXPECT_NE(entry.out.find("\nX-Velta-Version=" VELTA_VERSION_TEXT "\n"), std::string::npos) << entry.out;
}

}  // namespace
