#include "cue/CueFileReader.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cue/SettingTables.h"
#include "tests/cue/testing/TempFolder.h"

namespace {

using namespace std::string_literals;

std::vector<std::string> Texts(const CueList& list) {
  std::vector<std::string> texts;
  for (int i = 0; i < list.count; ++i) texts.emplace_back(list.records[i].text);
  return texts;
}

// Loads bytes written to a file and collects what the sink was given.
struct Loaded {
  bool ok = false;
  CueList list;
  std::vector<std::string> messages;
};

void LoadBytes(Loaded& loaded, const std::string& bytes, char delimiter = '|', double fps = 25) {
  TempFolder folder;
  const std::string path = folder.Write("show.txt", bytes);
  loaded.ok = LoadCueFile(loaded.list, path.c_str(), delimiter, fps,
                          [&loaded](const char* text) { loaded.messages.emplace_back(text); });
}

struct FileCase {
  const char* name;
  std::string file;
  char delimiter;
  std::vector<std::string> texts;
};

class CueFileCuts : public testing::TestWithParam<FileCase> {};

TEST_P(CueFileCuts, GivesTheseCueTexts) {
  Loaded loaded;
  LoadBytes(loaded, GetParam().file, GetParam().delimiter);
  ASSERT_TRUE(loaded.ok);
  EXPECT_EQ(Texts(loaded.list), GetParam().texts);
  EXPECT_EQ(loaded.list.count, static_cast<int>(loaded.list.records.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Files, CueFileCuts,
    testing::Values(
        FileCase{"CrLfLineEnds", "|one\r\ntwo\r\n|three\r\n", '|', {"one\r\ntwo\r\n", "three\r\n"}},
        FileCase{"LfOnlyLineEndsGetTheirCr", "|one\ntwo\n|three\n", '|', {"one\r\ntwo\r\n", "three\r\n"}},
        FileCase{"LoneCrStays", "|one\rtwo|x", '|', {"one\rtwo", "x"}},
        FileCase{"CrCrLfGivesCrLf", "|a\r\r\nb", '|', {"a\r\nb"}},
        FileCase{"CtrlZEndsTheFile", "|a|b\x1a|c", '|', {"a", "b"}},
        FileCase{"EmptySegmentBeforeTheFirstDelimiterYieldsNothing", "|a||b|", '|', {"a", "b"}},
        FileCase{"TextBeforeTheFirstDelimiterIsCueOne", "intro|a", '|', {"intro", "a"}},
        FileCase{"NoDelimiterGivesOneCue", "hello\nworld", '|', {"hello\r\nworld"}},
        FileCase{"LineEndAfterTheLastDelimiterIsALastCue", "|a\r\n|\r\n", '|', {"a\r\n", "\r\n"}},
        FileCase{"WhitespaceOnlyLastSegmentStaysWhole", "|a| \t\r\n ", '|', {"a", " \t\r\n "}},
        FileCase{"FileEndingInAStartTokenGivesASpace", "|a|S12", '|', {"a", " "}},
        FileCase{"PoundDelimiterIsTheByteA3", "\xA3S1 a\xA3" "b|c", '\xA3', {"a", "b|c"}},
        FileCase{"PoundIsTextForAnotherDelimiter", "|a\xA3" "b", '|', {"a\xA3" "b"}},
        FileCase{"HashDelimiter", "#one#two", '#', {"one", "two"}},
        FileCase{"HighBytesAreNeverWhitespace", "|\xA0 text", '|', {"\xA0 text"}},
        // A leading UTF-8 byte-order mark is skipped, whether a delimiter follows it or the first cue's tokens do.
        FileCase{"ByteOrderMarkBeforeTheFirstDelimiterIsSkipped", "\xEF\xBB\xBF|a|b", '|', {"a", "b"}},
        FileCase{"ByteOrderMarkBeforeTheFirstTokenIsSkipped", "\xEF\xBB\xBFS1 D2 a|b", '|', {"a", "b"}},
        FileCase{"OnlyAByteOrderMarkHasNoCue", "\xEF\xBB\xBF", '|', {}},
        FileCase{"ByteOrderMarkAfterTheStartIsText", "|a\xEF\xBB\xBF", '|', {"a\xEF\xBB\xBF"}},
        FileCase{"HalfAByteOrderMarkIsText", "\xEF\xBB|a", '|', {"\xEF\xBB", "a"}},
        // The pound sign in a file saved as UTF-8 is C2 A3; the A3 that ends "\xC3\xA3" (a tilde) cuts nothing.
        FileCase{"PoundDelimiterInUtf8", "\xC2\xA3S1 S\xC3\xA3o\xC2\xA3" "b|c\xC2\xA3", '\xA3', {"S\xC3\xA3o", "b|c"}},
        FileCase{"PoundDelimiterInUtf8WithAMark", "\xEF\xBB\xBF\xC2\xA3" "a\xC2\xA3" "b", '\xA3', {"a", "b"}},
        // One byte that is not UTF-8 makes the file single-byte: every A3 cuts and C2 is text.
        FileCase{"PoundDelimiterInASingleByteFile", "\xA3" "a\xC2\xA3" "b\xE9", '\xA3', {"a\xC2", "b\xE9"}},
        FileCase{"TextEndsAtANulByte", "|ab\0cd|x"s, '|', {"ab", "x"}},
        FileCase{"SegmentStartingWithNulIsASpace", "|\0x|y"s, '|', {" ", "y"}},
        FileCase{"EmptyFileHasNoCue", "", '|', {}},
        FileCase{"OnlyDelimitersGiveNoCue", "|||", '|', {}}),
    [](const testing::TestParamInfo<FileCase>& info) { return info.param.name; });

TEST(LoadCueFile, ReadsTheExampleScript) {
  Loaded loaded;
  LoadBytes(loaded,
            "|S0:00 D0:05 Welcome\r\n"
            "|S0:05 Second cue,\r\nand its second line\r\n"
            "|S0:12 D4F12 Closing\r\n");
  ASSERT_TRUE(loaded.ok);
  ASSERT_EQ(loaded.list.count, 3);
  EXPECT_EQ(Texts(loaded.list),
            (std::vector<std::string>{"Welcome\r\n", "Second cue,\r\nand its second line\r\n", "Closing\r\n"}));
  const CueRecords& r = loaded.list.records;
  EXPECT_EQ(r[0].start, 0);
  EXPECT_EQ(r[0].duration, 5);
  EXPECT_EQ(r[1].start, 5);
  EXPECT_EQ(r[1].duration, 7);  // inferred from the next start
  EXPECT_EQ(r[2].start, 12);
  EXPECT_DOUBLE_EQ(r[2].duration, 4.48);
  EXPECT_EQ(r[2].durationBase, 4);
  EXPECT_EQ(r[2].durationFrames, 12);
  EXPECT_TRUE(loaded.messages.empty());
}

TEST(LoadCueFile, CommitsPathAndFirstCue) {
  TempFolder folder;
  const std::string path = folder.Write("show.txt", "|a|b");
  CueList list;
  list.current = 7;
  ASSERT_TRUE(LoadCueFile(list, path.c_str(), '|', 25, nullptr));
  EXPECT_EQ(list.current, 0);
  EXPECT_EQ(std::string(list.path), path);
  EXPECT_TRUE(CueFileLoaded(list));
}

TEST(LoadCueFile, LoadsAFileWithoutCuesAsAnEmptyScript) {
  TempFolder folder;
  const std::string path = folder.Write("empty.txt", "");
  CueList list;
  ASSERT_TRUE(LoadCueFile(list, path.c_str(), '|', 25, nullptr));
  EXPECT_EQ(list.count, 0);
  EXPECT_TRUE(list.records.empty());
  EXPECT_TRUE(CueFileLoaded(list));
}

TEST(LoadCueFile, ReloadsFromTheListsOwnPathWithAnotherDelimiter) {
  TempFolder folder;
  const std::string path = folder.Write("show.txt", "|a#b|c");
  CueList list;
  ASSERT_TRUE(LoadCueFile(list, path.c_str(), '|', 25, nullptr));
  ASSERT_EQ(list.count, 2);
  list.current = 1;
  ASSERT_TRUE(LoadCueFile(list, list.path, '#', 25, nullptr));
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"|a", "b|c"}));
  EXPECT_EQ(list.current, 0);
  EXPECT_EQ(std::string(list.path), path);
}

TEST(LoadCueFile, SendsTheTimingMessageOnceAndStillLoads) {
  Loaded loaded;
  LoadBytes(loaded, "|S0 D10 a|S5 b");
  ASSERT_TRUE(loaded.ok);
  EXPECT_EQ(loaded.list.count, 2);
  ASSERT_EQ(loaded.messages.size(), 1u);
  EXPECT_EQ(loaded.messages[0], "Cue timing errors: 1C\r\rA=Start error\rB=Duration error\rC=Bad sequence");
}

// A list loaded from another file, to see that failures leave it alone.
void LoadPrevious(CueList& list, TempFolder& folder, std::string* path) {
  *path = folder.Write("previous.txt", "|S1 one|S2 two|S3 three");
  ASSERT_TRUE(LoadCueFile(list, path->c_str(), '|', 25, nullptr));
  list.current = 2;
}

void ExpectUnchanged(const CueList& list, const std::string& path) {
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(list.count, 3);
  EXPECT_EQ(list.current, 2);
  EXPECT_EQ(std::string(list.path), path);
}

// Files that are refused before anything of them is read, each with the second line that says why. None of them
// may make the load wait: a FIFO without a writer, a device that never ends, a socket.
struct RefusedCase {
  const char* name;
  std::string fileName;
  // Puts the thing to be refused at `path`; false when this machine cannot make it.
  bool (*make)(const std::string& path);
  std::string why;  // the message's second line
};

bool MakeFolder(const std::string& path) { return mkdir(path.c_str(), 0700) == 0; }
bool MakeFifo(const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; }
bool MakeLinkToFifo(const std::string& path) {
  return MakeFifo(path + ".fifo") && symlink((path + ".fifo").c_str(), path.c_str()) == 0;
}
bool MakeLinkToDevZero(const std::string& path) { return symlink("/dev/zero", path.c_str()) == 0; }
bool MakeSocket(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (fd < 0 || path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const bool bound = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(fd);  // the socket file stays
  return bound;
}
// Sparse: one byte more than the limit takes no room on the disk.
bool MakeHugeFile(const std::string& path) {
  std::ofstream(path).close();
  return truncate(path.c_str(), static_cast<off_t>(CueFileSizeLimit) + 1) == 0;
}
bool MakeNothing(const std::string&) { return true; }
bool MakeLinkToNowhere(const std::string& path) { return symlink((path + ".gone").c_str(), path.c_str()) == 0; }

class RefusedFiles : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedFiles, AreReportedByNameAndWhyAndChangeNothing) {
  const RefusedCase& c = GetParam();
  TempFolder folder;
  CueList list;
  std::string previous;
  LoadPrevious(list, folder, &previous);
  const std::string path = (folder.path() / c.fileName).string();
  ASSERT_TRUE(c.make(path)) << std::strerror(errno);
  std::vector<std::string> messages;
  EXPECT_FALSE(LoadCueFile(list, path.c_str(), '|', 25, [&](const char* m) { messages.emplace_back(m); }));
  EXPECT_EQ(messages, std::vector<std::string>{"Unable to open file:" + c.fileName + "\r" + c.why});
  ExpectUnchanged(list, previous);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFiles,
    testing::Values(
        RefusedCase{"Missing", "missing.txt", MakeNothing, "No such file or directory"},
        RefusedCase{"LinkToNowhere", "gone.txt", MakeLinkToNowhere, "No such file or directory"},
        RefusedCase{"Folder", "cues.d", MakeFolder, "not a regular file"},
        RefusedCase{"FifoWithoutWriter", "pipe.txt", MakeFifo, "not a regular file"},
        RefusedCase{"LinkToAFifo", "linked.txt", MakeLinkToFifo, "not a regular file"},
        RefusedCase{"DeviceBehindALink", "zero.txt", MakeLinkToDevZero, "not a regular file"},
        RefusedCase{"Socket", "talk.txt", MakeSocket, "not a regular file"},
        RefusedCase{"OverTheSizeLimit", "huge.txt", MakeHugeFile, "larger than 256 MB"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

TEST(LoadCueFile, AFileWithoutReadPermissionGivesTheSystemsReason) {
  TempFolder folder;
  const std::string path = folder.Write("secret.txt", "|a");
  ASSERT_EQ(chmod(path.c_str(), 0), 0);
  ASSERT_EQ(chmod(folder.path().c_str(), 0755), 0);
  // Root reads any file; as root the load runs as nobody.
  const bool asRoot = geteuid() == 0;
  if (asRoot) {
    ASSERT_EQ(seteuid(65534), 0);
  }
  CueList list;
  std::vector<std::string> messages;
  const bool loaded = LoadCueFile(list, path.c_str(), '|', 25, [&](const char* m) { messages.emplace_back(m); });
  if (asRoot) {
    ASSERT_EQ(seteuid(0), 0);
  }
  EXPECT_FALSE(loaded);
  EXPECT_EQ(messages, std::vector<std::string>{"Unable to open file:secret.txt\rPermission denied"});
  EXPECT_FALSE(CueFileLoaded(list));
}

TEST(LoadCueFile, ALinkToARegularFileIsFollowed) {
  TempFolder folder;
  const std::string real = folder.Write("real.txt", "|a|b");
  const std::string link = (folder.path() / "show.txt").string();
  ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
  CueList list;
  ASSERT_TRUE(LoadCueFile(list, link.c_str(), '|', 25, nullptr));
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"a", "b"}));
}

// A path of exactly `length` characters to a file holding "|a".
std::string PathOfLength(const TempFolder& folder, std::size_t length) {
  std::filesystem::path dir = folder.path();
  std::string path = dir.string();
  while (path.size() + 1 + 100 < length) {
    dir /= std::string(99, 'd');
    std::filesystem::create_directory(dir);
    path = dir.string();
  }
  const std::size_t nameLength = length - path.size() - 1;
  const std::string name = std::string(nameLength - 4, 'n') + ".txt";
  const std::filesystem::path file = dir / name;
  std::ofstream(file, std::ios::binary) << "|a";
  return file.string();
}

TEST(LoadCueFile, AcceptsAPathOf255Characters) {
  TempFolder folder;
  const std::string path = PathOfLength(folder, 255);
  ASSERT_EQ(path.size(), 255u);
  CueList list;
  ASSERT_TRUE(LoadCueFile(list, path.c_str(), '|', 25, nullptr));
  EXPECT_EQ(std::string(list.path), path);
}

TEST(LoadCueFile, RefusesALongerPathSayingSoAndChangesNothing) {
  TempFolder folder;
  CueList list;
  std::string previous;
  LoadPrevious(list, folder, &previous);
  const std::string path = PathOfLength(folder, 256);
  ASSERT_EQ(path.size(), 256u);
  std::vector<std::string> messages;
  EXPECT_FALSE(LoadCueFile(list, path.c_str(), '|', 25, [&](const char* m) { messages.emplace_back(m); }));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("longer than 255 characters"), std::string::npos) << messages[0];
  ExpectUnchanged(list, previous);
}

// Block boundaries: the file is handled in blocks of 10000 bytes of the translated stream.

TEST(LoadCueFile, CueLongerThanABlockReadsAsInASmallFile) {
  std::string lf;
  std::string crlf;
  std::string expected;
  for (int i = 0; i < 3000; ++i) {
    const std::string line = "line " + std::to_string(i);
    lf += line + "\n";
    crlf += line + "\r\n";
    expected += line + "\r\n";
  }
  ASSERT_GT(lf.size(), 2 * CueReadBlockSize);
  Loaded fromLf;
  LoadBytes(fromLf, "|S1 " + lf + "|S2 last");
  Loaded fromCrLf;
  LoadBytes(fromCrLf, "|S1 " + crlf + "|S2 last");
  EXPECT_EQ(Texts(fromLf.list), (std::vector<std::string>{expected, "last"}));
  EXPECT_EQ(Texts(fromCrLf.list), Texts(fromLf.list));
  EXPECT_EQ(fromLf.list.records[0].start, 1);
}

TEST(LoadCueFile, DelimiterOnEitherSideOfABlockBoundaryCutsAsUsual) {
  for (const std::size_t at : {CueReadBlockSize - 1, CueReadBlockSize, CueReadBlockSize + 1}) {
    const std::string first(at - 1, 'a');  // the delimiter that opens the file is byte 0
    Loaded loaded;
    LoadBytes(loaded, "|" + first + "|b");
    EXPECT_EQ(Texts(loaded.list), (std::vector<std::string>{first, "b"})) << "delimiter at " << at;
  }
}

TEST(LoadCueFile, Utf8PoundSplitByABlockBoundaryStillCuts) {
  // The C2 of the pound sign ends a block and its A3 opens the next, or the pair sits just inside either block.
  for (const std::size_t at : {CueReadBlockSize - 2, CueReadBlockSize - 1, CueReadBlockSize}) {
    const std::string first(at - 2, 'a');  // the pound sign that opens the file is bytes 0 and 1
    Loaded loaded;
    LoadBytes(loaded, "\xC2\xA3" + first + "\xC2\xA3" "b\xC3\xA3", '\xA3');
    EXPECT_EQ(Texts(loaded.list), (std::vector<std::string>{first, "b\xC3\xA3"})) << "C2 at " << at;
  }
}

TEST(LoadCueFile, TokenSplitByABlockBoundaryIsReadWhole) {
  const std::string filler(CueReadBlockSize - 4, 'a');
  Loaded loaded;
  LoadBytes(loaded, "|" + filler + "|S1:00 x");  // "S1:" ends block 0, "00 x" opens block 1
  ASSERT_EQ(loaded.list.count, 2);
  EXPECT_EQ(loaded.list.records[1].start, 60);
  EXPECT_STREQ(loaded.list.records[1].text, "x");
}

TEST(LoadCueFile, CrEndingABlockBeforeAnLfGivesCrCrLf) {
  // CR CR LF in the file reads as CR LF. When that CR is the last byte of a block, the LF opens the next block and
  // gets a CR of its own.
  const std::string inside(100, 'a');
  Loaded small;
  LoadBytes(small, "|" + inside + "\r\r\nb");
  EXPECT_EQ(Texts(small.list), std::vector<std::string>{inside + "\r\nb"});

  const std::string filler(CueReadBlockSize - 2, 'a');  // the CR is translated byte 9999
  Loaded boundary;
  LoadBytes(boundary, "|" + filler + "\r\r\nb");
  EXPECT_EQ(Texts(boundary.list), std::vector<std::string>{filler + "\r\r\nb"});
}

TEST(LoadCueFile, CrLfPairAcrossABlockBoundaryOfTheFileStaysOneLineEnd) {
  // Raw CR LF pairs shrink in translation, so a pair can sit anywhere around offset 10000 of the file.
  for (std::size_t at = CueReadBlockSize - 3; at <= CueReadBlockSize + 1; ++at) {
    const std::string filler(at - 1, 'a');
    Loaded loaded;
    LoadBytes(loaded, "|" + filler + "\r\nb");
    EXPECT_EQ(Texts(loaded.list), std::vector<std::string>{filler + "\r\nb"}) << "pair at " << at;
  }
}

}  // namespace
