/*
 * Checks how missing cue times are worked out and how timing errors are reported. AddCue builds
 * the script, then CheckCueTiming recomputes times from their base and frames, infers starts and
 * durations from neighbouring cues, and returns a message that it also hands to an optional
 * callback. The inference itself, RunTimingSweeps, is compared with a plain reference version kept
 * here, on random scripts and on one built to keep the sweeps going. A time below 0 counts as
 * unknown throughout.
 */
#include "cue/CueTimingCheck.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "cue/CueSegment.h"

namespace {

constexpr double Unknown = -1;
// Ends each message that reports errors, so the table holds just the part before it.
const std::string Legend = "\r\rA=Start error\rB=Duration error\rC=Bad sequence";

// A script made from segments as the reader makes it (tokens at the front of each segment).
CueList Script(const std::vector<std::string>& segments, double fps = 25) {
  // The rate given here fixes only the first values of the times; CheckCueTiming takes its own
  // rate and may be run again with another one.
  CueList list;
  for (const std::string& segment : segments) AddCue(segment, fps, list.records);
  list.count = static_cast<int>(list.records.size());
  return list;
}

std::vector<double> Starts(const CueList& list) {
  std::vector<double> v;
  for (const CueRecord& r : list.records) v.push_back(r.start);
  return v;
}

std::vector<double> Durations(const CueList& list) {
  std::vector<double> v;
  for (const CueRecord& r : list.records) v.push_back(r.duration);
  return v;
}

// The starts and durations are those expected after the check, inferred ones included, with one
// entry for each cue of the script.
struct CheckCase {
  const char* name;
  std::vector<std::string> script;
  std::vector<double> starts;
  std::vector<double> durations;
  std::string tags;  // the message without its legend; empty for none
};

class TimingCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(TimingCheck, FillsInAndReports) {
  const CheckCase& c = GetParam();
  CueList list = Script(c.script);
  std::vector<std::string> shown;
  const std::string message = CheckCueTiming(list, 25, [&](const char* m) { shown.emplace_back(m); });
  // The vectors are compared exactly, with no tolerance, so an expected value has to be the very
  // double that the arithmetic yields.
  EXPECT_EQ(Starts(list), c.starts);
  EXPECT_EQ(Durations(list), c.durations);
  if (c.tags.empty()) {
    EXPECT_EQ(message, "");
    EXPECT_TRUE(shown.empty());
  } else {
    EXPECT_EQ(message, c.tags + Legend);
    // The callback must run exactly once, with the same text that is returned.
    EXPECT_EQ(shown, std::vector<std::string>{c.tags + Legend});
  }
}

// At 25 frames per second a frame lasts 0.04, so after an end at 10 a start of 10.04 passes and
// 10.08 gives a C. In "S0 D5", "D3", "S9" the chain ends at 0 + 5 + 3 = 8, not 9, so the middle
// start stays unknown and is tagged 2A. A last cue without a duration is no error. Six short tags
// make 19 + 22 = 41 characters, and a seventh is replaced by dots.
INSTANTIATE_TEST_SUITE_P(
    Scripts, TimingCheck,
    testing::Values(
        CheckCase{"NoTimingAtAllIsLeftAlone", {"a", "b"}, {Unknown, Unknown}, {Unknown, Unknown}, ""},
        CheckCase{"StartsChainFromTheFirstThroughDurations",  // pass C
                  {"S0 D5", "D5", "D2.5"}, {0, 5, 10}, {5, 5, 2.5}, ""},
        CheckCase{"DurationsComeFromTheNextStart",  // pass B; the last cue may stay without one
                  {"S0", "S4", "S10"}, {0, 4, 10}, {4, 6, Unknown}, ""},
        CheckCase{"EqualStartsGiveZeroDuration", {"S3", "S3"}, {3, 3}, {0, Unknown}, ""},
        CheckCase{"FirstCueStartsAtZeroWhenNothingElseGivesAStart", {"D5", "D5", "D5"}, {0, 5, 10}, {5, 5, 5}, ""},
        CheckCase{"CueWithoutTimingStartsWhereThePreviousEnds",  // pass A, then B in the same sweep
                  {"S0 D5", "x", "S5 D1"}, {0, 5, 5}, {5, 0, 1}, ""},
        CheckCase{"StartFoundBackwardsFromTheNextStart",  // pass D, then B in the next sweep
                  {"S0", "D3", "S10"}, {0, 7, 10}, {7, 3, Unknown}, ""},
        CheckCase{"ChainThatMeetsTheNextStartExactly", {"S0 D5", "D3", "S8"}, {0, 5, 8}, {5, 3, Unknown}, ""},
        CheckCase{"ChainThatMissesTheNextStartLeavesTheStartUnknown",
                  {"S0 D5", "D3", "S9"}, {0, Unknown, 9}, {5, 3, Unknown}, "Cue timing errors: 2A"},
        CheckCase{"OverlapIsBadSequence", {"S0 D10", "S5"}, {0, 5}, {10, Unknown}, "Cue timing errors: 1C"},
        CheckCase{"GapOfAFrameIsNoError", {"S0 D10", "S10F1"}, {0, 10.04}, {10, Unknown}, ""},
        CheckCase{"GapOfTwoFramesIsBadSequence", {"S0 D10", "S10F2"}, {0, 10.08}, {10, Unknown},
                  "Cue timing errors: 1C"},
        CheckCase{"StartsGoingBackwardsLeaveADurationError", {"S10", "S5"}, {10, 5}, {Unknown, Unknown},
                  "Cue timing errors: 1B"},
        CheckCase{"MiddleCueWithoutTimingAfterOneWithoutDuration",
                  {"S0 D5", "S5", "x", "S20"}, {0, 5, Unknown, 20}, {5, Unknown, Unknown, Unknown},
                  "Cue timing errors: 2B, 3AB"},
        CheckCase{"StartBeyondADayIsAStartError", {"S24:00:30 D5"}, {86430}, {5}, "Cue timing errors: 1A"},
        CheckCase{"DurationBeyondADayIsADurationError", {"S0 D1440:30"}, {0}, {86430}, "Cue timing errors: 1B"},
        CheckCase{"LastCueWithoutStartIsAStartErrorOnly", {"S0 D10 a", "S5 b", "c", "d"},
                  {0, 5, Unknown, Unknown}, {10, Unknown, Unknown, Unknown},
                  "Cue timing errors: 1C, 2B, 3AB, 4A"},
        CheckCase{"DurationLongerThanTheNextStartStillGivesTheFirstCueZero",
                  {"D10", "S5 D1"}, {0, 5}, {10, 1}, "Cue timing errors: 1C"},
        CheckCase{"SixTagsFitTheMessage", {"S6", "S5", "S4", "S3", "S2", "S1", "S0"},
                  {6, 5, 4, 3, 2, 1, 0}, {Unknown, Unknown, Unknown, Unknown, Unknown, Unknown, Unknown},
                  "Cue timing errors: 1B, 2B, 3B, 4B, 5B, 6B"},
        CheckCase{"SeventhTagIsCutWithDots", {"S7", "S6", "S5", "S4", "S3", "S2", "S1", "S0"},
                  {7, 6, 5, 4, 3, 2, 1, 0},
                  {Unknown, Unknown, Unknown, Unknown, Unknown, Unknown, Unknown, Unknown},
                  "Cue timing errors: 1B, 2B, 3B, 4B, 5B, 6B..."}),
    [](const testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

TEST(CheckCueTiming, DoesNothingWithoutCues) {
  CueList list;
  // Both an empty list and a null callback have to be accepted.
  EXPECT_EQ(CheckCueTiming(list, 25, nullptr), "");
}

TEST(CheckCueTiming, TwoDigitTagsAreCutOnceTheTextPassesFortyCharacters) {
  std::vector<std::string> script;
  for (int i = 0; i < 9; ++i) script.push_back("S" + std::to_string(i) + " D1");  // cues 1-9 chain
  for (int i = 20; i > 0; --i) script.push_back("S" + std::to_string(i));     // cues 10-29 go backwards
  CueList list = Script(script);
  // Cue 9 ends at 9 but cue 10 starts at 20; "..., 13B" makes 41 characters, so 14B is cut.
  EXPECT_EQ(CheckCueTiming(list, 25, nullptr), "Cue timing errors: 9C, 10B, 11B, 12B, 13B..." + Legend);
}

TEST(CheckCueTiming, RecomputesFramesAtTheNewRate) {
  // Twelve frames are 12/25 = 0.48 at the first rate and 12/50 = 0.24 at the second. Duration and
  // next start move together, so the cues still meet and no error appears.
  CueList list = Script({"S0 D4F12", "S4F12 D1"});
  CheckCueTiming(list, 25, nullptr);
  EXPECT_DOUBLE_EQ(list.records[0].duration, 4.48);
  EXPECT_DOUBLE_EQ(list.records[1].start, 4.48);
  const std::string message = CheckCueTiming(list, 50, nullptr);
  EXPECT_DOUBLE_EQ(list.records[0].duration, 4.24);
  EXPECT_DOUBLE_EQ(list.records[1].start, 4.24);
  EXPECT_EQ(message, "");
}

TEST(CheckCueTiming, DropsInferredValuesAndInfersThemAfresh) {
  // The starts of the second and third cues are inferred: 4.48, then 4.48 + 1 = 5.48. Were they
  // kept as if typed, the second run would not move them to 4.24 and 5.24.
  CueList list = Script({"S0 D4F12", "D1", "x"});
  CheckCueTiming(list, 25, nullptr);
  EXPECT_DOUBLE_EQ(list.records[1].start, 4.48);
  EXPECT_DOUBLE_EQ(list.records[2].start, 5.48);
  CheckCueTiming(list, 50, nullptr);
  EXPECT_DOUBLE_EQ(list.records[1].start, 4.24);
  EXPECT_DOUBLE_EQ(list.records[2].start, 5.24);
}

TEST(CheckCueTiming, RechecksTheFirstCueStartAtEveryRun) {
  // The first cue has no start of its own, so its 0 is an inferred value too and must be supplied
  // again in the second run, or the second cue would have nothing to follow.
  CueList list = Script({"D2F10", "D1"});
  CheckCueTiming(list, 25, nullptr);
  EXPECT_EQ(list.records[0].start, 0);
  EXPECT_DOUBLE_EQ(list.records[1].start, 2.4);
  CheckCueTiming(list, 50, nullptr);
  EXPECT_EQ(list.records[0].start, 0);
  EXPECT_DOUBLE_EQ(list.records[1].start, 2.2);
}

// The inference as written down, sweep after sweep while anything is assigned, at most n sweeps: the reference the
// fixed-point stop must agree with. Returns the number of sweeps it ran.
int ReferenceSweeps(std::vector<double>& s, std::vector<double>& d) {
  const int n = static_cast<int>(s.size());
  auto known = [](double t) { return t >= 0; };
  int sweeps = 0;
  bool assigned = true;
  while (assigned && sweeps < n) {
    assigned = false;
    ++sweeps;
    // Pass A: a cue with neither time starts where the previous one ends. Its duration is left to
    // pass B, which runs next and can fill it in the same sweep.
    for (int i = 1; i < n; ++i) {
      if (!known(s[i]) && !known(d[i]) && known(s[i - 1]) && known(d[i - 1])) {
        s[i] = s[i - 1] + d[i - 1];
        assigned = true;
      }
    }
    // Pass B: a duration reaches up to the next start. An unknown next start needs no test of its
    // own, since it is negative and so fails the comparison with a known start. Equal starts give
    // a duration of 0.
    for (int i = n - 2; i >= 0; --i) {
      if (known(s[i]) && !known(d[i]) && s[i] <= s[i + 1]) {
        d[i] = s[i + 1] - s[i];
        assigned = true;
      }
    }
    // Pass C: a cue with a duration follows the previous end, unless a known next start would not
    // be met exactly. Going upwards lets one sweep carry a start through a whole run of durations.
    for (int i = 1; i < n; ++i) {
      if (known(d[i]) && !known(s[i]) && known(s[i - 1]) && known(d[i - 1]) &&
          (i == n - 1 || !known(s[i + 1]) || s[i - 1] + d[i - 1] + d[i] == s[i + 1])) {
        s[i] = s[i - 1] + d[i - 1];
        assigned = true;
      }
    }
    // Pass D: the start is counted back from the next one, unless a fully known previous cue would
    // not be met exactly. Going downwards carries it back through a run of durations in one sweep.
    for (int i = n - 2; i >= 0; --i) {
      if (known(d[i]) && !known(s[i]) && known(s[i + 1]) &&
          (i == 0 || !known(s[i - 1]) || !known(d[i - 1]) || s[i - 1] + d[i - 1] + d[i] == s[i + 1])) {
        // The result may be negative when the duration exceeds the next start. It then still
        // counts as unknown, so the same value is assigned again in the next sweep and only the
        // bound of n ends the loop.
        s[i] = s[i + 1] - d[i];
        assigned = true;
      }
    }
  }
  return sweeps;
}

// Sets just the start and duration, the two values compared after the sweeps; the other fields
// keep their defaults.
std::vector<CueTiming> Records(const std::vector<double>& s, const std::vector<double>& d) {
  std::vector<CueTiming> records(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    records[i].start = s[i];
    records[i].duration = d[i];
  }
  return records;
}

TEST(RunTimingSweeps, StopsAtOnceOnAHostileScriptWithTheSameResult) {
  // Groups of a start without duration and two cues with long durations and no start: pass D gives the second of
  // them a negative start in every sweep, so the sweeps as written down run n times.
  std::vector<double> s;
  std::vector<double> d;
  for (int i = 0; i < 40; ++i) {
    s.insert(s.end(), {1, Unknown, Unknown});
    d.insert(d.end(), {Unknown, 50, 50});
  }
  // The reference overwrites its arguments, so it works on copies and leaves the originals for the
  // records below.
  std::vector<double> referenceS = s;
  std::vector<double> referenceD = d;
  const int n = static_cast<int>(s.size());
  // If the reference stopped early, the script would no longer show that RunTimingSweeps ends
  // sooner than the bound of n = 120.
  ASSERT_EQ(ReferenceSweeps(referenceS, referenceD), n) << "the script must be hostile";

  std::vector<CueTiming> records = Records(s, d);
  EXPECT_LE(RunTimingSweeps(records.data(), n), 2);
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(records[i].start, referenceS[i]) << i;
    EXPECT_EQ(records[i].duration, referenceD[i]) << i;
  }
  // Pass D counts back 1 - 50 = -49. The value is below 0 and so unknown, but it must be stored as
  // it is, not reset to -1.
  EXPECT_EQ(records[2].start, -49);  // the reassigned unknown start
}

TEST(RunTimingSweeps, AgreesWithTheSweepsAsWrittenDownOnRandomScripts) {
  std::mt19937 random(20240601);
  // Unknown is listed three times to leave many gaps for the passes to fill. The known values are
  // small whole numbers, so sums are exact and chains often meet the next start.
  const double values[] = {Unknown, Unknown, Unknown, 0, 1, 2, 3, 5, 8, 13, 50};
  // The upper bound is inclusive, hence the 1 taken off the number of values.
  std::uniform_int_distribution<int> pick(0, sizeof values / sizeof values[0] - 1);
  std::uniform_int_distribution<int> length(1, 12);
  for (int trial = 0; trial < 3000; ++trial) {
    const int n = length(random);
    std::vector<double> s(n);
    std::vector<double> d(n);
    for (int i = 0; i < n; ++i) {
      s[i] = values[pick(random)];
      d[i] = values[pick(random)];
    }
    // Has to come before the reference runs, because that changes s and d in place.
    std::vector<CueTiming> records = Records(s, d);
    ReferenceSweeps(s, d);
    RunTimingSweeps(records.data(), n);
    for (int i = 0; i < n; ++i) {
      ASSERT_EQ(records[i].start, s[i]) << "trial " << trial << " cue " << i;
      ASSERT_EQ(records[i].duration, d[i]) << "trial " << trial << " cue " << i;
    }
  }
}

TEST(CheckCueTiming, HostileScriptOfManyCuesEndsWithTheSweepBoundedResult) {
  std::vector<std::string> script;
  // Makes 90000 cues. Sweeping as often as there are cues would take 90000 sweeps over all of
  // them, so the early stop is what keeps this test short.
  for (int i = 0; i < 30000; ++i) {
    script.push_back("S1 a");
    script.push_back("D50 b");
    script.push_back("D50 c");
  }
  CueList list = Script(script);
  const std::string message = CheckCueTiming(list, 25, nullptr);
  EXPECT_EQ(list.records[2].start, -49);
  // The second cue of a group keeps -1: the cue before it has no duration and the one after it has
  // a negative start, so no pass applies.
  EXPECT_EQ(list.records[1].start, Unknown);
  EXPECT_EQ(message, "Cue timing errors: 1B, 2A, 3A, 4B, 5A, 6A..." + Legend);
}

}  // namespace
