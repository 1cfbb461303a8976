// The compact cue store: every text and every timing comes back as it was appended, whatever the lengths.
#include "cue/CueRecords.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Appends the texts (cue i with a start of i seconds when `timed(i)`) and checks every record read back.
void ExpectRoundTrip(const std::vector<std::string>& texts, bool (*timed)(std::size_t)) {
  CueRecords records;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    CueTiming timing;
    timing.start = static_cast<double>(i);
    timing.startBase = static_cast<double>(i);
    timing.startFrames = 0;
    records.Append(texts[i], timed(i) ? &timing : nullptr);
  }
  ASSERT_EQ(records.size(), texts.size());
  bool anyTimed = false;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const CueRecord cue = records[i];
    ASSERT_EQ(std::string(cue.text), texts[i]) << "cue " << i;
    EXPECT_EQ(cue.start, timed(i) ? static_cast<double>(i) : -1) << "cue " << i;
    EXPECT_EQ(cue.startFrames, timed(i) ? 0 : -1) << "cue " << i;
    EXPECT_EQ(cue.duration, -1) << "cue " << i;
    anyTimed = anyTimed || timed(i);
  }
  EXPECT_EQ(records.Timing() != nullptr, anyTimed);
}

bool Never(std::size_t) { return false; }
bool FromCue100(std::size_t i) { return i >= 100; }
bool EveryThird(std::size_t i) { return i % 3 == 0; }

TEST(CueRecords, ShortTextsAcrossManyGroups) {
  std::vector<std::string> texts;
  for (int i = 0; i < 1000; ++i) texts.push_back(std::string(1 + i % 7, static_cast<char>('a' + i % 26)));
  ExpectRoundTrip(texts, Never);
  ExpectRoundTrip(texts, FromCue100);
  ExpectRoundTrip(texts, EveryThird);
}

// A text longer than the 16-bit step within a group of cues: the group keeps full offsets, before and after it.
TEST(CueRecords, LongTextsAnywhereInAGroup) {
  for (const std::size_t at : {0u, 1u, 63u, 64u, 65u, 130u}) {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < 200; ++i) {
      texts.push_back(i == at ? std::string(70000, 'L') : "cue " + std::to_string(i));
    }
    ExpectRoundTrip(texts, EveryThird);
  }
}

TEST(CueRecords, RandomLengths) {
  std::mt19937 random(3);
  std::vector<std::string> texts;
  for (int i = 0; i < 3000; ++i) {
    const std::size_t length = random() % 50 == 0 ? 1 + random() % 100000 : 1 + random() % 40;
    texts.push_back(std::string(length, static_cast<char>('A' + random() % 26)));
  }
  ExpectRoundTrip(texts, FromCue100);
}

TEST(CueRecords, ClearGivesEverythingBackAndReadsAsEmpty) {
  CueRecords records;
  CueTiming timing;
  timing.start = 1;
  records.Append("a", &timing);
  records.Clear();
  EXPECT_TRUE(records.empty());
  EXPECT_EQ(records.Timing(), nullptr);
  records.Append("b", nullptr);
  EXPECT_STREQ(records[0].text, "b");
  EXPECT_EQ(records[0].start, -1);
}

// Records built in place over one block: each text is found where it was put, with gaps of any size between texts
// (the reader's tokens and delimiters), short and long texts in one group, timing from any cue on.
TEST(CueRecords, InPlaceTextsAreFoundWhereTheyLie) {
  std::mt19937 random(5);
  for (bool (*const timed)(std::size_t) : {Never, FromCue100, EveryThird}) {
    std::string block;
    std::vector<std::size_t> offsets;
    std::vector<std::string> texts;
    for (int i = 0; i < 2000; ++i) {
      block.append(random() % 3, '|');  // what lies between texts
      const std::size_t length = random() % 200 == 0 ? 70000 + random() % 1000 : 1 + random() % 30;
      offsets.push_back(block.size());
      texts.push_back(std::string(length, static_cast<char>('a' + i % 26)));
      block += texts.back();
      block += '\0';
    }
    std::unique_ptr<char[]> owned(new char[block.size()]);
    block.copy(owned.get(), block.size());
    CueRecords records;
    records.AdoptText(std::move(owned), block.size(), block.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
      CueTiming timing;
      timing.duration = static_cast<double>(i);
      records.AppendAt(offsets[i], timed(i) ? &timing : nullptr);
    }
    ASSERT_EQ(records.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
      ASSERT_EQ(std::string(records[i].text), texts[i]) << "cue " << i;
      EXPECT_EQ(records[i].duration, timed(i) ? static_cast<double>(i) : -1) << "cue " << i;
    }
  }
}

}  // namespace
