// Runs the built velta-cues on the fixture files and checks what it prints and how it exits.
#include <gtest/gtest.h>

#include "tests/tools/testing/ToolRun.h"


#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The leading colons are needed: inside this namespace the plain name finds this one-argument
// function and hides the shared one, so the call would not compile without them.
ToolRun RunTool(const std::vector<std::string>& args) { return ::RunTool(VELTA_CUES_TOOL, args); }

std::string Fixture(const char* name) {
  return std::string(VELTA_CUES_FIXTURES) + "/" + name;
}

// A raw string, so each \r here is a backslash and a letter, as the JSON output spells it. The
// message itself holds carriage returns, which the plain listing prints as line ends.
const std::string Legend = R"(\r\rA=Start error\rB=Duration error\rC=Bad sequence)";

// One run of the tool: the options to put before --json, the fixture to load, and the exit status
// and JSON to expect. The expected text leaves out the final newline, which the test adds.
struct JsonCase {
  const char* name;
  std::vector<std::string> options;
  const char* fixture;
  int exitStatus;
  std::string json;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// JsonCase. Without it a failing case would be described by a dump of the struct's bytes.
void PrintTo(const JsonCase& c, std::ostream* os) {
  *os << c.name;
}

class JsonOutput : public testing::TestWithParam<JsonCase> {};

// The whole output is compared, so a change in spacing, field order or number format fails here
// too. Standard error must be empty even when the exit status is 1: timing errors are reported in
// the message field, not as a failure of the tool.
TEST_P(JsonOutput, PrintsTheLoadedScript) {
  const JsonCase& c = GetParam();
  std::vector<std::string> args = c.options;
  args.push_back("--json");
  args.push_back(Fixture(c.fixture));
  const ToolRun run = RunTool(args);
  EXPECT_EQ(run.exitStatus, c.exitStatus);
  EXPECT_EQ(run.out, c.json + "\n");
  EXPECT_EQ(run.err, "");
}

// An unknown time is -1. The frames cases load one script at three rates: twelve frames after four
// seconds are 4 + 12/25 = 4.48, 4 + 12/50 = 4.24 and 4 + 12/29.97 = 4.4004. The next cue starts
// where the last one ended, 4.48 + 1.48 = 5.96 at 25. The token D1F30 counts only when 30 is a
// possible frame number: at 50 it gives 1 + 30/50 = 1.6, at 25 and 29.97 it stays in the text and
// the duration is unknown. Long decimals such as 4.4800000000000004 are doubles written to 17
// significant digits.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, JsonOutput,
    testing::Values(
        JsonCase{"ExampleScript", {}, "example.txt", 0,
                 R"({"cues": [{"text": "Welcome\r\n", "text_utf8": "Welcome\r\n", "start": 0, "duration": 5}, )"
                 R"({"text": "Second cue,\r\nand its second line\r\n", )"
                 R"("text_utf8": "Second cue,\r\nand its second line\r\n", "start": 5, "duration": 7}, )"
                 R"({"text": "Closing\r\n", )"
                 R"("text_utf8": "Closing\r\n", "start": 12, "duration": 4.4800000000000004}], "message": ""})"},
        JsonCase{"TimingErrors", {}, "timing-errors.txt", 1,
                 R"({"cues": [{"text": "Overlaps the next cue\r\n", )"
                 R"("text_utf8": "Overlaps the next cue\r\n", "start": 0, "duration": 10}, )"
                 R"({"text": "No duration, next start unknown\r\n", )"
                 R"("text_utf8": "No duration, next start unknown\r\n", "start": 5, "duration": -1}, )"
                 R"({"text": "No timing\r\n", "text_utf8": "No timing\r\n", "start": -1, "duration": -1}, )"
                 R"({"text": "Last\r\n", "text_utf8": "Last\r\n", "start": -1, "duration": -1}], )"
                 R"("message": "Cue timing errors: 1C, 2B, 3AB, 4A)" + Legend + R"("})"},
        JsonCase{"PoundDelimiterAndEscapes", {"--delimiter-index", "5"}, "pound.txt", 0,
                 R"({"cues": [{"text": "Caf\u00e9 \"quoted\" back\\slash\ttab", )"
                 R"("text_utf8": "Café \"quoted\" back\\slash\ttab", "start": 1, "duration": 2}, )"
                 R"({"text": "Pipe | is text here\r\n", )"
                 R"("text_utf8": "Pipe | is text here\r\n", "start": 3, "duration": -1}], "message": ""})"},
        JsonCase{"PoundIsTextWithTheDefaultDelimiter", {}, "pound.txt", 0,
                 R"({"cues": [{"text": "\u00a3S1 D2 Caf\u00e9 \"quoted\" back\\slash\ttab\u00a3S3 Pipe ", )"
                 R"("text_utf8": "£S1 D2 Café \"quoted\" back\\slash\ttab£S3 Pipe ", )"
                 R"("start": -1, "duration": -1}, )"
                 R"({"text": "is text here\r\n", )"
                 R"("text_utf8": "is text here\r\n", "start": -1, "duration": -1}], "message": ""})"},
        JsonCase{"FramesAt25", {}, "frames.txt", 0,
                 R"({"cues": [{"text": "first\r\n", )"
                 R"("text_utf8": "first\r\n", "start": 0, "duration": 4.4800000000000004}, )"
                 R"({"text": "second\r\n", "text_utf8": "second\r\n", "start": 4.4800000000000004, "duration": 1.48}, )"
                 R"({"text": "third\r\n", "text_utf8": "third\r\n", "start": 5.96, "duration": 2}, )"
                 R"({"text": "D1F30 end\r\n", )"
                 R"("text_utf8": "D1F30 end\r\n", "start": 7.96, "duration": -1}], "message": ""})"},
        JsonCase{"FramesAt50", {"--fps", "50"}, "frames.txt", 0,
                 R"({"cues": [{"text": "first\r\n", )"
                 R"("text_utf8": "first\r\n", "start": 0, "duration": 4.2400000000000002}, )"
                 R"({"text": "second\r\n", "text_utf8": "second\r\n", "start": 4.2400000000000002, "duration": 1.24}, )"
                 R"({"text": "third\r\n", "text_utf8": "third\r\n", "start": 5.4800000000000004, "duration": 2}, )"
                 R"({"text": "end\r\n", )"
                 R"("text_utf8": "end\r\n", "start": 7.4800000000000004, "duration": 1.6000000000000001}], )"
                 R"("message": ""})"},
        JsonCase{"FramesAt2997", {"--fps=29.97"}, "frames.txt", 0,
                 R"({"cues": [{"text": "first\r\n", )"
                 R"("text_utf8": "first\r\n", "start": 0, "duration": 4.4004004004004003}, )"
                 R"({"text": "second\r\n", )"
                 R"("text_utf8": "second\r\n", "start": 4.4004004004004003, "duration": 1.4004004004004005}, )"
                 R"({"text": "third\r\n", "text_utf8": "third\r\n", "start": 5.8008008008008005, "duration": 2}, )"
                 R"({"text": "D1F30 end\r\n", )"
                 R"("text_utf8": "D1F30 end\r\n", "start": 7.8008008008008005, "duration": -1}], "message": ""})"},
        // "text" keeps the bytes; "text_utf8" reads them as the window does, here as Windows-1252, where 0x81 has no
        // character of its own and stays U+0081.
        JsonCase{"WindowsScript", {}, "windows-1252.txt", 0,
                 R"({"cues": [{"text": "\u0093Quoted\u0094 \u0096 it\u0092s\u0085\r\n", )"
                 R"("text_utf8": "“Quoted” – it’s…\r\n", "start": 0, "duration": 2}, )"
                 R"({"text": "\u0080 5 \u0097 Brand\u0099 \u0081\r\n", )"
                 R"("text_utf8": "€ 5 — Brand™ \u0081\r\n", "start": 2, "duration": 59.960000000000001}], )"
                 R"("message": ""})"},
        // A UTF-8 script with a byte-order mark, cut at the pound sign's two bytes C2 A3 (not at the A3 that ends
        // "ã", C3 A3).
        JsonCase{"Utf8ScriptWithMarkAndPound", {"--delimiter-index", "5"}, "utf8-pound-bom.txt", 0,
                 R"({"cues": [{"text": "S\u00c3\u00a3o Paulo\r\n", )"
                 R"("text_utf8": "São Paulo\r\n", "start": 0, "duration": 1}, )"
                 R"({"text": "Gr\u00c3\u00bc\u00c3\u009fe\r\n", )"
                 R"("text_utf8": "Grüße\r\n", "start": 1, "duration": 2}], "message": ""})"},
        JsonCase{"EmptyFile", {}, "empty.txt", 0, R"({"cues": [], "message": ""})"}),
    [](const testing::TestParamInfo<JsonCase>& info) { return info.param.name; });

// Only the first line of a cue's text is listed, so the second line of cue 2 does not appear.
// Times are shown to a tenth of a second: the 4.48 s of the last cue prints as 04.5.
TEST(VeltaCues, ListsOneLinePerCueWithoutJson) {
  const ToolRun run = RunTool({Fixture("example.txt")});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.out,
            "   1  S:00:00:00.0  D:00:00:05.0  Welcome\n"
            "   2  S:00:00:05.0  D:00:00:07.0  Second cue,\n"
            "   3  S:00:00:12.0  D:00:00:04.5  Closing\n");
}

// The listing's times are rounded whole before they are split, as the window's are: 59.96 s is a minute.
TEST(VeltaCues, ListsTimesRoundedAsAWhole) {
  // Rounding first turns 59.96 into 60.0, which splits into one minute and no seconds; splitting
  // first would leave 59 whole seconds and a fraction that rounds up to a full one. The listing
  // also passes the script's bytes through unconverted, so the opening quote is still the single
  // byte 93 here and not UTF-8.
  const ToolRun run = RunTool({Fixture("windows-1252.txt")});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.out,
            "   1  S:00:00:00.0  D:00:00:02.0  \x93Quoted\x94 \x96 it\x92s\x85\n"
            "   2  S:00:00:02.0  D:00:01:00.0  \x80 5 \x97 Brand\x99 \x81\n");
}

// The tool never takes the locale from the environment into its numbers: under a locale that writes decimal
// commas it prints and reads exactly what it does under "C".
TEST(VeltaCues, PrintsAndReadsNumbersWithAPointInACommaLocale) {
  // The first run covers printed times. The second also covers reading, since a parser that
  // followed a comma locale would stop at the point in 29.97 and take 29.
  const std::vector<std::vector<std::string>> runs = {
      {Fixture("example.txt")}, {"--json", "--fps", "29.97", Fixture("frames.txt")}};
  std::vector<ToolRun> inC;
  // These reference runs must come before LC_ALL is changed, because the tool inherits this
  // process's environment.
  for (const auto& args : runs) inC.push_back(RunTool(args));
  const char* previous = std::getenv("LC_ALL");
  // Copied at once, since the setenv below may invalidate the pointer that getenv returned.
  const std::string saved = previous != nullptr ? previous : "";
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const ToolRun run = RunTool(runs[i]);
    EXPECT_EQ(run.exitStatus, inC[i].exitStatus);
    EXPECT_EQ(run.out, inC[i].out);
    // JSON separators do not trip this pattern: the tool puts a space after each comma, so a digit
    // directly on both sides means a decimal comma.
    EXPECT_FALSE(std::regex_search(run.out, std::regex("[0-9],[0-9]"))) << run.out;
  }
  // Other tests in this process start tools with the same environment, so the old value must come
  // back. An unset variable is removed rather than set to an empty string. The checks in the loop
  // are EXPECT and not ASSERT, so a failure there still reaches this point.
  if (previous != nullptr) {
    setenv("LC_ALL", saved.c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }
}

// How the letters come about: cue 1 runs from 0 to 10 but cue 2 starts at 5, hence 1C. Cue 2 has
// no duration and none can be worked out from cue 3, whose start is unknown, hence 2B. Cue 3 lacks
// both times. Cue 4 lacks both too but gets only A, because the last cue may go without a
// duration. Unknown times print as blanks of the same width, so the texts stay in one column.
TEST(VeltaCues, ListsBlankTimesAndTheMessageOnItsOwnLines) {
  const ToolRun run = RunTool({Fixture("timing-errors.txt")});
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.out,
            "   1  S:00:00:00.0  D:00:00:10.0  Overlaps the next cue\n"
            "   2  S:00:00:05.0                No duration, next start unknown\n"
            "   3                              No timing\n"
            "   4                              Last\n"
            "\n"
            "Cue timing errors: 1C, 2B, 3AB, 4A\n"
            "\n"
            "A=Start error\n"
            "B=Duration error\n"
            "C=Bad sequence\n");
}

// Looks only for the empty message, so the sample show's cues can be edited without touching this
// test as long as their timing stays consistent.
TEST(VeltaCues, SampleShowLoadsWithoutTimingErrors) {
  const ToolRun run = RunTool({"--json", VELTA_SAMPLE_SHOW});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_NE(run.out.find(R"("message": "")"), std::string::npos) << run.out;
}

// Status 2 means that the script could not be loaded, against 1 for a script that loaded with
// timing errors. Nothing goes to standard output, not even an empty JSON object, and the message
// gives the file's name without its folder.
TEST(VeltaCues, MissingFileExitsWithTwoAndSaysWhichFileAndWhy) {
  const ToolRun run = RunTool({"--json", Fixture("missing.txt")});
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "velta-cues: Unable to open file:missing.txt\nNo such file or directory\n");
}

// What is not a regular file is refused at once: the fixture folder, a device that never ends and a FIFO that
// nobody writes to (each of which used to be read until memory ran out, or waited for ever).
TEST(VeltaCues, WhatIsNotARegularFileExitsWithTwoAtOnce) {
  // mkdtemp overwrites the X characters in place, so this must be a writable array and not a
  // pointer to a literal. Afterwards it holds the folder's real name.
  char pattern[] = "/tmp/velta-cues-fifo-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string fifo = std::string(pattern) + "/pipe.txt";
  // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here: a
  // tool that opened it that way would hang this test instead of failing it.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The message carries what follows the last slash of the path. The fixture folder's path ends in
  // a slash, so its name comes out empty.
  const struct {
    std::string path;
    std::string err;
  } cases[] = {
      {Fixture(""), "velta-cues: Unable to open file:\nnot a regular file\n"},
      {"/dev/zero", "velta-cues: Unable to open file:zero\nnot a regular file\n"},
      {fifo, "velta-cues: Unable to open file:pipe.txt\nnot a regular file\n"},
  };
  for (const auto& c : cases) {
    // Both output forms must refuse alike and leave standard output empty.
    for (const bool json : {false, true}) {
      const ToolRun run = json ? RunTool({"--json", c.path}) : RunTool({c.path});
      EXPECT_EQ(run.exitStatus, 2) << c.path;
      EXPECT_EQ(run.out, "") << c.path;
      EXPECT_EQ(run.err, c.err) << c.path;
    }
  }
  // Removes the FIFO with its folder. The checks above do not return early, so this is reached
  // even when one of them fails.
  std::filesystem::remove_all(pattern);
}

// The path has 1 + 300 + 4 = 305 characters. Comparing rfind at position 0 with 0 tests that the
// message starts with the tool's name.
TEST(VeltaCues, TooLongPathExitsWithTwoAndSaysSo) {
  const ToolRun run = RunTool({"/" + std::string(300, 'x') + ".txt"});
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_EQ(run.err.rfind("velta-cues: ", 0), 0u) << run.err;
  EXPECT_NE(run.err.find("longer than 255 characters"), std::string::npos) << run.err;
}

// Help that was asked for is a success and goes to standard output; the same usage text after a
// wrong command line goes to standard error with status 64.
TEST(VeltaCues, HelpGoesToStandardOutput) {
  const ToolRun run = RunTool({"--help"});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.out.rfind("usage: velta-cues", 0), 0u) << run.out;
}

// Each parameter is a whole command line, in which the word FILE stands for a script that exists.
class UsageErrors : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(UsageErrors, ExitWith64AndTheUsage) {
  std::vector<std::string> args = GetParam();
  for (std::string& arg : args) {
    // With a real, loadable script in place, the exit status can only come from the arguments: a
    // missing file would end in status 2 instead.
    if (arg == "FILE") arg = Fixture("example.txt");
  }
  const ToolRun run = RunTool(args);
  // 64 is EX_USAGE from sysexits.h, which keeps a wrong command line apart from the statuses 1 and
  // 2 that concern the script.
  EXPECT_EQ(run.exitStatus, 64);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("usage: velta-cues"), std::string::npos) << run.err;
}

// The numbers are refused for different reasons: nan and inf are spellings that strtod accepts,
// 1e999 overflows a double, and 25fps starts with a valid number but does not end there. An empty
// value is tried in both spellings, as a separate argument and after the equals sign. An option
// that comes last has no value to take, even though the file before it is fine.
INSTANTIATE_TEST_SUITE_P(
    Arguments, UsageErrors,
    testing::Values(std::vector<std::string>{},
                    std::vector<std::string>{"--json"},
                    std::vector<std::string>{"FILE", "FILE"},
                    std::vector<std::string>{"--bogus", "FILE"},
                    std::vector<std::string>{"--delimiter-index", "10", "FILE"},
                    std::vector<std::string>{"--delimiter-index", "-1", "FILE"},
                    std::vector<std::string>{"--delimiter-index", "x", "FILE"},
                    std::vector<std::string>{"FILE", "--delimiter-index"},
                    std::vector<std::string>{"--fps", "0", "FILE"},
                    std::vector<std::string>{"--fps", "-25", "FILE"},
                    std::vector<std::string>{"--fps", "nan", "FILE"},
                    std::vector<std::string>{"--fps", "inf", "FILE"},
                    std::vector<std::string>{"--fps", "1e999", "FILE"},
                    std::vector<std::string>{"--fps", "25fps", "FILE"},
                    std::vector<std::string>{"--fps", "", "FILE"},
                    std::vector<std::string>{"--fps=", "FILE"},
                    std::vector<std::string>{"FILE", "--fps"}));

}  // namespace
