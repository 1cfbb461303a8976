// The run log: one JSON Lines file per run under $XDG_STATE_HOME/Velta/runs,
// named by the run's start time, with a record for the start, the countdown,
// every cue shown (with the frame on screen then), every gap, step and stop.
// Driven on the virtual clock with the recording player; the wall clock is
// fixed so that names and times can be checked exactly.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "movie/dialog/CMovPan.h"
#include "resources/ResourceIds.h"
#include "run/RunLog.h"
#include "tests/testing/DialogDriver.h"
#include "tests/testing/JsonRecord.h"

namespace {

using Record = JsonRecord;

// A line that does not parse fails the test with its text but still yields an empty record, so the
// remaining lines are read as well.
Record Parse(const std::string& line) {
  const std::optional<JsonRecord> record = ParseJsonRecord(line);
  EXPECT_TRUE(record.has_value()) << line;
  return record.value_or(JsonRecord{});
}

// Records hold raw JSON text, so an expected string needs its quotes. Nothing is escaped here: use
// it only for text without quotes, backslashes or control characters.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// 2026-12-15T10:08:53.123Z
const std::chrono::system_clock::time_point kStart{std::chrono::milliseconds(1797329333123)};

// Tests load a script, click the Timer button, move the virtual clock on and then read the log
// back. Numbers are compared as their JSON text, such as "25", and a missing value as "null",
// which differs from the quoted string.
class RunLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui.app.CntDwnSel = 0;
    // Start() has to come before the log is replaced, because ui.dlg is used to reach it; the
    // replacement must be in place before a run begins.
    ASSERT_TRUE(ui.Start());
    // The same folder the dialog chose, on a wall clock that stands still.
    ui.dlg->runLog = std::make_unique<RunLog>(RunLogFolder(), [] { return kStart; });
  }

  // The paths are kept because the start record is compared with them. Without a movie, movie_
  // stays empty.
  void Load(const std::string& script, bool withMovie) {
    script_ = ui.files.Write("show.txt", script);
    ASSERT_TRUE(ui.OpenCueFile(script_));
    if (withMovie) {
      movie_ = ui.files.Write("clip.mp4", "movie");
      ASSERT_TRUE(ui.OpenMovieFile(movie_));
    }
  }

  std::vector<Record> Records() const {
    std::vector<Record> records;
    for (const std::string& line : ui.RunLogRecords()) records.push_back(Parse(line));
    return records;
  }

  // The tick of each record counted from the start record's.
  static std::vector<long long> TicksFromStart(const std::vector<Record>& records) {
    std::vector<long long> ticks;
    for (const Record& record : records) {
      const unsigned long long tick = std::stoull(record.at("tick"));
      const unsigned long long first = std::stoull(records.front().at("tick"));
      // The cast to DWORD takes the difference modulo 2^32, so it stays right when the tick
      // counter wraps during a run: from a first tick of 0xFFFFF000, a later tick of 3000 gives
      // 4096 + 3000 = 7096.
      ticks.push_back(static_cast<long long>(static_cast<DWORD>(tick - first)));
    }
    return ticks;
  }

  static std::vector<std::string> Events(const std::vector<Record>& records) {
    std::vector<std::string> events;
    for (const Record& record : records) events.push_back(Unquoted(record.at("event")));
    return events;
  }

  // The event is queued before the message that announces it, and RunPending() handles the message
  // without an Advance(), so the stop is expected at the tick already reached.
  void DeliverMovieEvent(long code) {
    ui.players->pendingEvents.push_back(PlayerEvent{code, 0, 0});
    PostMessage(ui.dlg->moviePane.m_hWnd, WM_GRAPHNOTIFY, 0, 0);
    ui.RunPending();
  }

  DialogDriver ui;
  std::string script_;
  std::string movie_;
};

TEST_F(RunLogTest, ARunWithAMovieLogsEachCueWithTheFrameOnScreen) {
  // One ends at movie second 12 but Two starts at 14, which makes a gap of 2 s. Two ends at 16,
  // exactly where Three starts, so no gap is logged there. The run takes 2 + 2 + 2 + 1 = 7 s.
  Load("|S10 D2 One|S14 D2 Two|S16 D1 Three", true);
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  ui.Advance(7000);
  const std::vector<Record> records = Records();
  ASSERT_EQ(Events(records), (std::vector<std::string>{"start", "cue", "gap", "cue", "cue", "stop"}));
  EXPECT_EQ(TicksFromStart(records), (std::vector<long long>{0, 0, 2000, 4000, 6000, 7000}));

  const Record& start = records[0];
  EXPECT_EQ(start.at("script"), Quoted(script_));
  EXPECT_EQ(start.at("movie"), Quoted(movie_));
  EXPECT_EQ(start.at("rate"), "25");
  EXPECT_EQ(start.at("renderer"), "\"EVR\"");
  EXPECT_EQ(start.at("cue"), "1");
  EXPECT_EQ(start.at("time"), "\"2026-12-15T10:08:53.123Z\"");

  const Record expectedCues[] = {
      {{"cue", "1"}, {"start", "10"}, {"duration", "2"}, {"movie_position", "10"}, {"frames_off", "0"}},
      {{"cue", "2"}, {"start", "14"}, {"duration", "2"}, {"movie_position", "14"}, {"frames_off", "0"}},
      {{"cue", "3"}, {"start", "16"}, {"duration", "1"}, {"movie_position", "16"}, {"frames_off", "0"}},
  };
  // The places of the cue records among the six events; 2 is the gap and 5 the stop.
  const std::size_t cueAt[] = {1, 3, 4};
  for (std::size_t k = 0; k < 3; ++k) {
    for (const auto& [field, value] : expectedCues[k]) {
      EXPECT_EQ(records[cueAt[k]].at(field), value) << "cue record " << k + 1 << ", " << field;
    }
  }
  // A gap record names the cue being waited for, not the one that ended, while its movie position
  // is where the gap begins.
  EXPECT_EQ(records[2].at("cue"), "2");
  EXPECT_EQ(records[2].at("start"), "14");
  EXPECT_EQ(records[2].at("movie_position"), "12");
  EXPECT_EQ(records[5].at("reason"), "\"last cue\"");
  EXPECT_EQ(records[5].at("cue"), "3");
  EXPECT_EQ(records[5].at("movie_position"), "17");

  const std::filesystem::path path = ui.dlg->runLog->Path();
  EXPECT_EQ(path.filename(), "20261215T100853.123Z.jsonl");
  EXPECT_EQ(path.parent_path(), ui.files.Path() / "state/Velta/runs");
}

// A text shown with a later frame than its start point's says by how many.
TEST_F(RunLogTest, FramesOffCountsTheFramesBetweenTheStartPointAndTheFrameOnScreen) {
  // Pins the position the player reports, so that the test and not the clock decides which frame
  // is on screen.
  ui.players->fixedPosition = 10.0;
  Load("|S10 D1 One|D1 Two", true);
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  // Two has no start point of its own and takes the end of One, 10 + 1 = 11. The distance is 0.04
  // s, which at 25 frames per second is one frame.
  ui.players->fixedPosition = 11.04;  // the picture is already one frame past Two's start point
  ui.Advance(2000);
  const std::vector<Record> records = Records();
  ASSERT_GE(records.size(), 3u);
  EXPECT_EQ(records[2].at("event"), Quoted("cue"));
  EXPECT_EQ(records[2].at("start"), "11");
  EXPECT_EQ(records[2].at("movie_position"), "11.04");
  EXPECT_EQ(records[2].at("frames_off"), "1");
}

TEST_F(RunLogTest, WithoutAMovieTheMovieFieldsAreNull) {
  // SetUp() has already started the dialog with no countdown, so the new selection must be applied
  // by hand. The run then takes 5 + 2 + 1 = 8 s.
  ui.dlg->CntDwnSel = 1;  // 5 s
  ui.dlg->ApplyCntDwnSel();
  Load("|D2 One|D1 Two", false);
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  ui.Advance(8000);
  const std::vector<Record> records = Records();
  ASSERT_EQ(Events(records), (std::vector<std::string>{"start", "countdown", "cue", "cue", "stop"}));
  EXPECT_EQ(TicksFromStart(records), (std::vector<long long>{0, 0, 5000, 7000, 8000}));
  EXPECT_EQ(records[0].at("movie"), "null");
  EXPECT_EQ(records[0].at("renderer"), "null");
  EXPECT_EQ(records[0].at("rate"), "25") << "the frame rate in force";
  EXPECT_EQ(records[1].at("seconds"), "5");
  // Records 2 and 3 are the cues. With no start points in the script they count from 0, so the
  // second starts at 0 + 2 = 2.
  for (std::size_t k : {2u, 3u}) {
    EXPECT_EQ(records[k].at("start"), k == 2 ? "0" : "2");
    EXPECT_EQ(records[k].at("movie_position"), "null");
    EXPECT_EQ(records[k].at("frames_off"), "null");
  }
}

struct StopCase {
  const char* name;
  const char* reason;
  std::vector<std::string> events;  // after the start and the first cue
};

class RunStopLogTest : public RunLogTest, public ::testing::WithParamInterface<StopCase> {
 protected:
  // Performs the action the case is named after. done stays true for the movie events, whose
  // delivery returns nothing. A name that matches no line leaves the run going, and the test then
  // fails on the extra cue record.
  void Stop() {
    const std::string name = GetParam().name;
    bool done = true;
    if (name == "Escape") done = ui.PressKey(VK_ESCAPE);
    if (name == "TimerButton") done = ui.Click(IDC_TIMER);
    // Code 1 must end the run with the reason "end of movie", code 3 below with "error".
    if (name == "EndOfMovie") DeliverMovieEvent(1);
    if (name == "Error") DeliverMovieEvent(3);
    if (name == "Step") done = ui.PressKey(VK_RIGHT);
    if (name == "Spinner") done = ui.ClickSpin(1);
    ASSERT_TRUE(done);
  }
};

TEST_P(RunStopLogTest, EachStopSaysWhatStoppedTheRun) {
  Load("|S10 D5 One|D5 Two", true);
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  ui.Advance(1000);
  Stop();
  // Long enough for both cues to play out, so a run that was not really stopped would log more.
  // The stop must still be the last record, at tick 1000.
  ui.Advance(10000);
  const std::vector<Record> records = Records();
  std::vector<std::string> expected{"start", "cue"};
  expected.insert(expected.end(), GetParam().events.begin(), GetParam().events.end());
  ASSERT_EQ(Events(records), expected);
  const Record& stop = records.back();
  EXPECT_EQ(stop.at("reason"), Quoted(GetParam().reason));
  // The first cue starts at 10 and ran for 1 s.
  EXPECT_EQ(stop.at("movie_position"), "11") << "where the picture stood";
  EXPECT_EQ(TicksFromStart(records).back(), 1000);
  if (GetParam().events.front() == "step") {
    EXPECT_EQ(records[2].at("from"), "1");
    EXPECT_EQ(records[2].at("to"), "2");
  }
}

// The Right key and the spinner both log the step before the stop, and share the reason "step".
INSTANTIATE_TEST_SUITE_P(
    Stops, RunStopLogTest,
    ::testing::Values(StopCase{"Escape", "key", {"stop"}}, StopCase{"TimerButton", "button", {"stop"}},
                      StopCase{"EndOfMovie", "end of movie", {"stop"}}, StopCase{"Error", "error", {"stop"}},
                      StopCase{"Step", "step", {"step", "stop"}}, StopCase{"Spinner", "step", {"step", "stop"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunLogTest, ClosingTheWindowEndsTheRunsLog) {
  Load("|S10 D5 One|D5 Two", true);
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  ui.Advance(1000);
  ASSERT_TRUE(ui.Close());
  // The file is read after the window has closed, so the stop record must be written by then.
  const std::vector<Record> records = Records();
  ASSERT_EQ(Events(records), (std::vector<std::string>{"start", "cue", "stop"}));
  EXPECT_EQ(records.back().at("reason"), Quoted("window closed"));
  EXPECT_EQ(records.back().at("movie_position"), "11");
}

TEST_F(RunLogTest, EachRunHasItsOwnFile) {
  Load("|D1 One", false);
  ASSERT_TRUE(ui.Click(IDC_TIMER));
  ui.Advance(1000);
  // Copied before the next click, because Path() names the file of the latest run.
  const std::string first = ui.dlg->runLog->Path();
  ASSERT_TRUE(ui.Click(IDC_TIMER));  // the same millisecond of the stopped wall clock
  ui.Advance(1000);
  const std::string second = ui.dlg->runLog->Path();
  EXPECT_EQ(Events(Records()), (std::vector<std::string>{"start", "cue", "stop"}));
  const std::filesystem::path runs = ui.files.Path() / "state/Velta/runs";
  EXPECT_EQ(first, (runs / "20261215T100853.123Z.jsonl").string());
  // The fixed clock gives both runs the same name, so the second gets the suffix -2 instead of
  // overwriting or extending the first.
  EXPECT_EQ(second, (runs / "20261215T100853.123Z-2.jsonl").string());
  EXPECT_TRUE(std::filesystem::exists(first));
}

struct JsonStringCase {
  std::string text;
  std::string json;
};

TEST(RunLogFormatTest, StringsAreValidJsonWhateverTheBytes) {
  const JsonStringCase cases[] = {
      {"plain", "\"plain\""},
      {"say \"hi\"\\", "\"say \\\"hi\\\"\\\\\""},
      {"line\r\nbreak\t", "\"line\\u000d\\u000abreak\\u0009\""},
      {"Th\xC3\xA9\xC3\xA2tre", "\"Th\xC3\xA9\xC3\xA2tre\""},  // UTF-8 kept
      {"Th\xE9\xE2tre", "\"Th\\u00e9\\u00e2tre\""},            // Latin-1 bytes escaped
      {"cut \xC3", "\"cut \\u00c3\""},                          // half a character
  };
  for (const JsonStringCase& c : cases) EXPECT_EQ(JsonString(c.text), c.json) << c.text;
}

// Shortest means the fewest digits that read back as the same double, hence 12.48 without a tail
// of binary rounding. JSON has no NaN or infinity, so null stands for them.
TEST(RunLogFormatTest, NumbersAreShortestAndNullWhenNotFinite) {
  EXPECT_EQ(JsonNumber(25.0), "25");
  EXPECT_EQ(JsonNumber(12.48), "12.48");
  EXPECT_EQ(JsonNumber(30000.0 / 1001.0), "29.97002997002997");
  EXPECT_EQ(JsonNumber(std::numeric_limits<double>::quiet_NaN()), "null");
  EXPECT_EQ(JsonNumber(INFINITY), "null");
}

TEST(RunLogFormatTest, TimesAreIsoUtcWithMilliseconds) {
  EXPECT_EQ(IsoTime(kStart), "2026-12-15T10:08:53.123Z");
  // The zero time point is the Unix epoch; the milliseconds are written even when they are zero.
  EXPECT_EQ(IsoTime(std::chrono::system_clock::time_point{}), "1970-01-01T00:00:00.000Z");
}

struct FramesOffCase {
  double start;
  std::optional<double> position;
  double rate;
  std::optional<long long> frames;
};

// The sign tells the direction: 9.96 against 10 is -0.04 s, or -1 frame. Rounding is needed
// because 10.04 - 10.0 is not exactly 0.04 in binary; 0.015 s is 0.375 of a frame and gives 0. A
// missing start point, a missing position or a zero rate gives no value at all.
TEST(RunLogFormatTest, FramesOffIsTheRoundedDifferenceInFrames) {
  const FramesOffCase cases[] = {
      {10.0, 10.0, 25, 0},
      {10.0, 10.04, 25, 1},
      {10.0, 9.96, 25, -1},
      {10.0, 10.015, 25, 0},         // part of a frame: the frame holding the start point
      {14.0, 14.0 + 1001.0 / 30000.0, 30000.0 / 1001.0, 1},
      {-1, 10.0, 25, std::nullopt},  // a cue without a start point
      {10.0, std::nullopt, 25, std::nullopt},
      {10.0, 10.0, 0, std::nullopt},
  };
  for (const FramesOffCase& c : cases) {
    // The -1 only fills in for a missing position in the failure message.
    EXPECT_EQ(FramesOff(c.start, c.position, c.rate), c.frames) << c.start << " " << c.position.value_or(-1);
  }
}

}  // namespace
