// The whole-file text of a cue script, made in place, against the stream it stands for: the text-mode stream read
// block by block, each block's line ends completed.
#include "cue/CueFileText.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "cue/CueFileReader.h"
#include "cue/TextModeReader.h"
#include "tests/cue/testing/TempFolder.h"

namespace {

using namespace std::string_literals;

// The stream read block by block, every LF in a block given a CR unless the byte before it in that block is one.
std::string BlockByBlock(const std::string& path) {
  TextModeReader reader(997);  // reads of the file that fall anywhere against the blocks
  EXPECT_TRUE(reader.Open(path.c_str()));
  std::string result;
  std::vector<char> block(CueReadBlockSize);
  while (!reader.AtEnd()) {
    const std::size_t size = reader.Read(block.data(), block.size());
    EXPECT_FALSE(reader.Failed());
    for (std::size_t i = 0; i < size; ++i) {
      if (block[i] == '\n' && (i == 0 || block[i - 1] != '\r')) result += '\r';
      result += block[i];
    }
  }
  return result;
}

std::string InPlace(const std::string& raw) {
  const std::unique_ptr<char[]> block(new char[2 * raw.size() + 1]);
  raw.copy(block.get(), raw.size());
  return std::string(block.get(), CompleteTextInPlace(block.get(), raw.size()));
}

void ExpectSameAsBlockByBlock(const std::string& raw, const std::string& what) {
  TempFolder folder;
  const std::string expected = BlockByBlock(folder.Write("raw.txt", raw));
  const std::string made = InPlace(raw);
  ASSERT_EQ(made.size(), expected.size()) << what;
  for (std::size_t i = 0; i < made.size(); ++i) ASSERT_EQ(made[i], expected[i]) << what << ", byte " << i;
}

TEST(CompleteTextInPlace, SmallCases) {
  const struct {
    std::string raw;
    std::string text;
  } cases[] = {
      {"", ""},
      {"a\r\nb", "a\r\nb"},
      {"a\nb\n", "a\r\nb\r\n"},
      {"\n\n", "\r\n\r\n"},
      {"a\r\r\nb", "a\r\nb"},
      {"a\r\r\r\nb", "a\r\r\nb"},
      {"a\rb\r", "a\rb\r"},
      {"a\x1a\nb", "a"},
      {"a\r\x1a", "a\r"},
      {"\r\n\n\r\r\n", "\r\n\r\n\r\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(InPlace(c.raw), c.text);
    ExpectSameAsBlockByBlock(c.raw, c.raw);
  }
}

// A CR CR LF keeps both CRs when its LF opens a block of the stream: the CR before it ended the previous block.
TEST(CompleteTextInPlace, CrCrLfWhoseLfOpensABlock) {
  std::string raw(CueReadBlockSize - 1, 'x');
  raw += "\r\r\nmore\r\r\n";
  const std::string text = InPlace(raw);
  EXPECT_EQ(text.substr(CueReadBlockSize - 1), "\r\r\nmore\r\n");
  ExpectSameAsBlockByBlock(raw, "CR CR LF at the edge");
  // Each CR LF pair before it moves the edge one raw byte on.
  ExpectSameAsBlockByBlock("\r\n\r\n" + raw.substr(2) + "\r\r\n", "after two pairs");
}

// Random scripts of the bytes that matter, of sizes around the block edges, with Windows, Unix and mixed line ends.
TEST(CompleteTextInPlace, RandomScriptsMatchTheBlockByBlockStream) {
  std::mt19937 random(14);
  const std::vector<std::string> alphabets = {"ab\r\n", "ab\r\r\n\n", "\r\n", "\r", "\n", "aaaaaaa\n\r\x1a"};
  for (int round = 0; round < 60; ++round) {
    const std::string& alphabet = alphabets[static_cast<std::size_t>(round) % alphabets.size()];
    const std::size_t size = round < 6 ? random() % 64 : CueReadBlockSize * (1 + random() % 3) - 20 + random() % 40;
    std::string raw;
    for (std::size_t i = 0; i < size; ++i) raw += alphabet[random() % alphabet.size()];
    ExpectSameAsBlockByBlock(raw, "round " + std::to_string(round));
  }
}

}  // namespace
