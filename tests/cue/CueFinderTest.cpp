/*
 * Checks how cues are listed, searched and jumped to, mostly over one shared script of five cues.
 * Segments go through AddCue at 25 frames per second with no timing inference afterwards, so the
 * fourth cue keeps its duration but has no start, and the row and time cases rely on that. Results
 * are indexes from 0 with -1 for no match, while rows and typed cue numbers count from 1.
 */
#include "cue/CueFinder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cue/CueSegment.h"

namespace {

CueList Script(const std::vector<std::string>& segments) {
  CueList list;
  for (const std::string& segment : segments) AddCue(segment, 25, list.records);
  // The count is held apart from the records, so it has to be set once they are all added.
  list.count = static_cast<int>(list.records.size());
  std::snprintf(list.path, sizeof list.path, "/tmp/show.txt");
  return list;
}

const CueList Show = Script({"S0 D5 Welcome to the show\r\nsecond line", "S5 D5 The storm", "S10 D5 Calm again",
                             "D5 Untimed", "S20 The end of the STORM"});

TEST(CueOverviewRow, ShowsNumberTimesAndTheFirstLine) {
  EXPECT_EQ(CueOverviewRow(Show, 0), "1  00:00:00.0  00:00:05.0  Welcome to the show");
  EXPECT_EQ(CueOverviewRow(Show, 3), "4  --  00:00:05.0  Untimed");
  EXPECT_EQ(CueOverviewRow(Show, 4), "5  00:00:20.0  --  The end of the STORM");
  EXPECT_EQ(CueOverviewRow(Show, 5), "");
}

TEST(CueOverviewRow, CutsALongLineAtAWholeCharacter) {
  // The two-byte UTF-8 character fills bytes 60 and 61 of the line. A cut after byte 60 would
  // leave half of it, so the row must drop it whole and keep 59 bytes before the dots.
  const CueList list = Script({std::string(59, 'a') + "\xC3\xBC" + "tail"});
  EXPECT_EQ(CueOverviewRow(list, 0), "1  --  --  " + std::string(59, 'a') + "...");
}

TEST(FindCueText, FindsTheNextCueHoldingTheTextWithoutCaseAndWrapsRound) {
  struct Case {
    const char* needle;
    int after;
    int expected;
  };
  const Case cases[] = {
      {"storm", 0, 1},   // the next one after the first
      {"storm", 1, 4},   // then the one after it, in capitals
      {"storm", 4, 1},   // round to the start again
      {"STORM", -1, 1},  // from before the first
      {"second line", 2, 0},
      {"nowhere", 0, -1},
      {"  ", 0, -1},     // a blank search finds nothing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindCueText(Show, c.needle, c.after), c.expected) << c.needle << " after " << c.after;
  }
}

TEST(FindGoToCue, TakesACueNumberOrATime) {
  struct Case {
    const char* typed;
    int expected;
  };
  // 0:19.9 falls after the third cue has ended (10 + 5 = 15) and still gives index 2: the last
  // start at or before the time decides, not the duration.
  const Case cases[] = {
      {"1", 0},      {"5", 4},      {" 3 ", 2},    // numbers count from 1
      {"0", -1},     {"6", -1},                     // no such cue
      {"7.5", 1},    {"0:10", 2},   {"10F0", 2},    // the cue running then
      {"0:19.9", 2}, {"0:20", 4},   {"1:00:00", 4}, // cue 4 has no start of its own
      {"abc", -1},   {"", -1},      {"99:99", -1}};
  for (const Case& c : cases) EXPECT_EQ(FindGoToCue(Show, c.typed, 25), c.expected) << c.typed;
}

TEST(FindGoToCue, ATimeBeforeEveryCueGoesToTheFirstTimedOne) {
  const CueList list = Script({"Untimed", "S5 D5 Five"});
  EXPECT_EQ(FindGoToCue(list, "0:01", 25), 1);
}

}  // namespace
