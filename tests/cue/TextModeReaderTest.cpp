#include "cue/TextModeReader.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <fstream>
#include <string>

#include "tests/cue/testing/TempFolder.h"

namespace {

using namespace std::string_literals;

// Everything the reader delivers, read in blocks of `blockSize`.
std::string ReadAll(const std::string& path, std::size_t blockSize, std::size_t rawSize) {
  TextModeReader reader(rawSize);
  EXPECT_TRUE(reader.Open(path.c_str()));
  std::string out;
  std::string block(blockSize, '\0');
  for (int guard = 0; guard < 1000000; ++guard) {
    const std::size_t n = reader.Read(block.data(), blockSize);
    EXPECT_FALSE(reader.Failed());
    out.append(block, 0, n);
    if (reader.AtEnd()) break;
    EXPECT_EQ(n, blockSize) << "a block may come short only at the end";
  }
  return out;
}

struct Translation {
  const char* name;
  std::string file;
  std::string stream;
};

class TextModeTranslation : public testing::TestWithParam<Translation> {};

TEST_P(TextModeTranslation, DeliversTheTranslatedStream) {
  TempFolder folder;
  const std::string path = folder.Write("f.txt", GetParam().file);
  EXPECT_EQ(ReadAll(path, 10000, 64 * 1024), GetParam().stream);
}

INSTANTIATE_TEST_SUITE_P(
    LineEnds, TextModeTranslation,
    testing::Values(Translation{"CrLfBecomesLf", "a\r\nb\r\n", "a\nb\n"},
                    Translation{"LfStays", "a\nb\n", "a\nb\n"},
                    Translation{"LoneCrStays", "a\rb", "a\rb"},
                    Translation{"CrCrLfBecomesCrLf", "a\r\r\nb", "a\r\nb"},
                    Translation{"CrAtEndOfFileStays", "a\r", "a\r"},
                    Translation{"LfCrIsNotAPair", "a\n\rb", "a\n\rb"},
                    Translation{"CtrlZEndsTheFile", "ab\x1a" "cd\r\n", "ab"},
                    Translation{"CrBeforeCtrlZStays", "a\r\x1a\n", "a\r"},
                    Translation{"CtrlZFirstGivesNothing", "\x1a" "abc", ""},
                    Translation{"NulAndHighBytesPass", "a\0b\xA3\xFF"s, "a\0b\xA3\xFF"s},
                    Translation{"EmptyFile", "", ""}),
    [](const testing::TestParamInfo<Translation>& info) { return info.param.name; });

TEST(TextModeReader, JoinsCrLfThatStraddlesTwoReadsOfTheFile) {
  // With a raw buffer of n bytes, a pair at offset n-1 falls into two reads; every offset is tried.
  TempFolder folder;
  for (std::size_t rawSize = 1; rawSize <= 5; ++rawSize) {
    for (std::size_t at = 0; at < 8; ++at) {
      const std::string file = std::string(at, 'x') + "\r\n" + "y\r\r\nz";
      const std::string path = folder.Write("f.txt", file);
      EXPECT_EQ(ReadAll(path, 3, rawSize), std::string(at, 'x') + "\n" + "y\r\nz")
          << "raw buffer " << rawSize << ", pair at " << at;
    }
  }
}

TEST(TextModeReader, FillsEveryBlockUntilTheEnd) {
  // 25000 bytes that shrink to 20000 in translation: two full blocks, then an empty read at the end.
  TempFolder folder;
  std::string file;
  for (int i = 0; i < 5000; ++i) file += "ab\r\n" "c";
  const std::string path = folder.Write("f.txt", file);
  TextModeReader reader;
  ASSERT_TRUE(reader.Open(path.c_str()));
  std::string block(10000, '\0');
  EXPECT_EQ(reader.Read(block.data(), block.size()), 10000u);
  EXPECT_FALSE(reader.AtEnd());
  EXPECT_EQ(reader.Read(block.data(), block.size()), 10000u);
  EXPECT_EQ(reader.Read(block.data(), block.size()), 0u);
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_FALSE(reader.Failed());
}

TEST(TextModeReader, FailsToOpenAMissingFileSayingWhy) {
  TempFolder folder;
  TextModeReader reader;
  EXPECT_FALSE(reader.Open((folder.path() / "missing.txt").c_str()));
  EXPECT_EQ(reader.Problem(), "No such file or directory");
}

TEST(TextModeReader, RefusesAFileOverTheLimitItIsGiven) {
  TempFolder folder;
  const std::string path = folder.Write("f.txt", "12345");
  TextModeReader reader;
  EXPECT_FALSE(reader.Open(path.c_str(), 4, "larger than four bytes"));
  EXPECT_EQ(reader.Problem(), "larger than four bytes");
  EXPECT_TRUE(reader.Open(path.c_str(), 5, "larger than five bytes"));
  EXPECT_EQ(reader.Size(), 5u);
}

TEST(TextModeReader, StopsAtTheSizeSeenWhenTheFileWasOpened) {
  // Another program appends to the file after it was opened: what it adds is not read, so the read ends.
  TempFolder folder;
  const std::string path = folder.Write("f.txt", "first\r\n");
  TextModeReader reader(4);
  ASSERT_TRUE(reader.Open(path.c_str()));
  std::ofstream(path, std::ios::binary | std::ios::app) << "appended later\r\n";
  std::string block(64, '\0');
  const std::size_t n = reader.Read(block.data(), block.size());
  EXPECT_EQ(block.substr(0, n), "first\n");
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_FALSE(reader.Failed());
}

TEST(TextModeReader, ReportsAnErrorWhenTheFileCannotBeRead) {
  // A folder's descriptor opens, but every read of it fails.
  TempFolder folder;
  const int fd = open(folder.path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  TextModeReader reader;
  reader.AdoptForTesting(fd, 100);
  char block[16];
  reader.Read(block, sizeof block);
  EXPECT_TRUE(reader.Failed());
  EXPECT_FALSE(reader.AtEnd());
  EXPECT_EQ(reader.Problem(), "Is a directory");
}

// The whole file at once, as the cue reader takes it: the raw bytes, up to the size seen at Open, and a failing read
// reported as Read reports it.
TEST(TextModeReader, ReadsTheWholeFileUntranslatedUpToItsSizeAtOpen) {
  TempFolder folder;
  const std::string path = folder.Write("f.txt", "a\r\nb\x1a c");
  TextModeReader reader;
  ASSERT_TRUE(reader.Open(path.c_str()));
  std::ofstream(path, std::ios::binary | std::ios::app) << "appended later";
  std::string block(reader.Size(), '\0');
  EXPECT_EQ(reader.ReadUntranslated(block.data()), 7u);
  EXPECT_EQ(block, "a\r\nb\x1a c");
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_FALSE(reader.Failed());

  const int fd = open(folder.path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  reader.AdoptForTesting(fd, 100);
  std::string unread(100, '\0');
  reader.ReadUntranslated(unread.data());
  EXPECT_TRUE(reader.Failed());
  EXPECT_EQ(reader.Problem(), "Is a directory");
}

// A large file comes in two halves read at once: the same bytes as one read gives. A file that shrank since it was
// opened (its size at Open larger than it is now, whichever half the end falls in) ends where its bytes end.
TEST(TextModeReader, ReadsALargeFileInTwoHalvesAsOneRead) {
  TempFolder folder;
  std::string content(20 * 1024 * 1024 + 3, '\0');
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>('a' + (i * 7 + i / 4096) % 26);
  const std::string path = folder.Write("big.txt", content);
  TextModeReader reader;
  ASSERT_TRUE(reader.Open(path.c_str()));
  std::string block(reader.Size(), '\0');
  EXPECT_EQ(reader.ReadUntranslated(block.data()), content.size());
  EXPECT_TRUE(block == content);
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_FALSE(reader.Failed());

  for (const std::uint64_t seenAtOpen : {content.size() + 8000000, 2 * content.size() + 2}) {
    const int fd = open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    reader.AdoptForTesting(fd, seenAtOpen);
    std::string room(seenAtOpen, '\0');
    const std::size_t n = reader.ReadUntranslated(room.data());
    EXPECT_EQ(n, content.size()) << "seen at open: " << seenAtOpen;
    EXPECT_TRUE(room.compare(0, n, content) == 0) << "seen at open: " << seenAtOpen;
    EXPECT_FALSE(reader.Failed());
  }
}

}  // namespace
