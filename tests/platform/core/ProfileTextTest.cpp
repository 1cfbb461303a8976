// The settings file's text under changes: whatever the file holds, changing
// one value changes that value and nothing else that the reader sees.
#include "platform/core/ProfileText.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace std::string_literals;

const std::vector<std::string> kSections = {"Params", "Other"};
// Each entry is looked up in both sections, ten pairs in all, so a change that lands in the wrong
// section or on a neighbour shows up.
const std::vector<std::string> kEntries = {"A", "B", "Mute", "FntSizSel", "New"};

// Lines that a hand, an editor, another program or a damaged disk may leave.
const std::vector<std::string> kLines = {
    "[Params]", "[Other]", "[params]", "  [ Params ]  ", "[Params", "[]", "[Pa]rams]", "; A=9", "# B=9", "", "   ",
    "A=1", "a = 2", "B=", "B=\\x20x\\x20", "Mute=1\r", "Mute=1\r\r", "Mute=1\rA=5", "FntSizSel=\t3\t",
    "=5", "A", "A=\x01", "B=1\x7f", "\0A=1"s, "\xEF\xBB\xBF[Params]", "New=x=y", "A=" + std::string(70000, 'x'),
};
const std::vector<std::string> kEndings = {"\n", "\r\n", "\r\r\n", "\r"};
// FindValue must return these exactly as they were set, so the backslash forms stay undecoded at
// this level, and the empty value must come back as present, not as missing.
const std::vector<std::string> kNewValues = {"0", "12", "4294967295", "", "two words", "\\x20edge\\x20"};

std::string RandomFile(std::mt19937& random) {
  std::string file = random() % 8 == 0 ? "\xEF\xBB\xBF" : "";
  // Zero to eight lines, so a file can be empty or hold nothing but the byte order mark.
  const int lines = static_cast<int>(random() % 9);
  for (int i = 0; i < lines; ++i) {
    file += kLines[random() % kLines.size()];
    // The last line may end with no line end at all.
    if (i + 1 < lines || random() % 3 != 0) file += kEndings[random() % kEndings.size()];
  }
  return file;
}

using Values = std::map<std::pair<std::string, std::string>, std::optional<std::string>>;

// Copies each value, so the map does not depend on the text object afterwards. A missing entry
// becomes nullopt, which compares unequal to an entry that is there with an empty value.
Values ReadAll(const ProfileText& text) {
  Values values;
  for (const std::string& section : kSections) {
    for (const std::string& entry : kEntries) {
      const std::string* value = text.FindValue(section, entry);
      values[{section, entry}] = value != nullptr ? std::optional<std::string>(*value) : std::nullopt;
    }
  }
  return values;
}

TEST(ProfileTextProperty, ChangingOneValueChangesThatValueAndNoOther) {
  // The fixed seed repeats the same files and choices on each run, so a failing trial can be
  // reproduced.
  std::mt19937 random(20261215);
  for (int trial = 0; trial < 1500; ++trial) {
    const std::string file = RandomFile(random);
    ProfileText before;
    before.Parse(file);
    const Values old = ReadAll(before);

    const std::string& section = kSections[random() % kSections.size()];
    const std::string& entry = kEntries[random() % kEntries.size()];
    const std::string& value = kNewValues[random() % kNewValues.size()];
    ProfileText changed;
    changed.Parse(file);
    changed.SetValue(section, entry, value);
    // The result is written out and parsed anew, so the comparison covers what the next reader
    // gets, not what SetValue left in memory.
    ProfileText after;
    after.Parse(changed.Serialize());

    Values expected = old;
    // ReadAll has already stored this pair, found or not, so this overwrites one of the ten keys
    // and adds none.
    expected[{section, entry}] = value;
    ASSERT_EQ(ReadAll(after), expected) << "trial " << trial << ": set [" << section << "] " << entry << "="
                                        << value << " in " << testing::PrintToString(file);
  }
}

TEST(ProfileTextProperty, TextWithoutChangesIsWrittenBackByteForByte) {
  std::mt19937 random(7);
  for (int trial = 0; trial < 1000; ++trial) {
    const std::string file = RandomFile(random);
    ProfileText text;
    text.Parse(file);
    ASSERT_EQ(text.Serialize(), file) << testing::PrintToString(file);
  }
}

}  // namespace
