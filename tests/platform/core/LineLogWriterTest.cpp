// The run log's writer on real files: lines land in order in a new private
// file, an existing file is never replaced, and a log that cannot be written
// (a full disk, no folder) stops with one line on standard error while the
// next log is written again.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/LineLogWriter.h"
#include "platform/core/ProfileLocation.h"
#include "testing/TempFolder.h"

namespace {

// The longest wait for the writer, so that a stuck one fails the test instead of hanging it.
constexpr int kBoundMs = 5000;

// A file that cannot be opened reads as empty text, so a missing log fails any comparison with
// expected lines.
std::string Contents(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Counts line ends, so a last line without one is not counted.
int CountLines(const std::string& text) {
  int lines = 0;
  for (char c : text) lines += c == '\n';
  return lines;
}

TEST(LineLogWriterTest, LinesLandInOrderInANewPrivateFileWithItsFolders) {
  TempFolder folder;
  const std::string path = folder / "state/Velta/runs/one.jsonl";
  {
    LineLogWriter writer;
    writer.Begin(path);
    for (int i = 1; i <= 500; ++i) writer.Append("line " + std::to_string(i));
    writer.End();
    // Files are compared only after this has returned true, as End by itself does not promise that
    // the lines are written.
    ASSERT_TRUE(writer.WaitWrittenFor(kBoundMs));
  }
  std::string expected;
  // Append is given lines without an ending; the writer adds the newline to each.
  for (int i = 1; i <= 500; ++i) expected += "line " + std::to_string(i) + "\n";
  EXPECT_EQ(Contents(path), expected);
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  // The mask drops the file type bits. Only the owner may read or write the log, and only the
  // owner may enter the folders made for it.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(stat((folder / "state/Velta").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(LineLogWriterTest, AnExistingFileIsNeverReplaced) {
  TempFolder folder;
  const std::string path = folder / "run.jsonl";
  // The temporary stream is closed at the end of this statement, so the text is in the file before
  // the writer looks for the name.
  std::ofstream(path) << "kept\n";
  LineLogWriter writer;
  writer.Begin(path);
  writer.Append("first");
  writer.Begin(path);  // the same name again, as two runs in one millisecond would
  writer.Append("second");
  writer.End();
  ASSERT_TRUE(writer.WaitWrittenFor(kBoundMs));
  EXPECT_EQ(Contents(path), "kept\n");
  // A taken name gets a number before its extension, starting at 2. The first log already takes
  // run-2, so the second moves on to run-3.
  EXPECT_EQ(Contents(folder / "run-2.jsonl"), "first\n");
  EXPECT_EQ(Contents(folder / "run-3.jsonl"), "second\n");
}

TEST(LineLogWriterTest, AFullDiskStopsTheLogWithOneLineOnStandardError) {
  TempFolder folder;
  const std::string next = folder / "next.jsonl";
  // The first log goes to /dev/full, where every write fails with ENOSPC.
  LineLogWriter writer([&](const std::string& path) {
    // The function given to the writer opens the file in its place. Only this one path leads to a
    // real file.
    if (path == next) return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    return open("/dev/full", O_WRONLY | O_CLOEXEC);
  });
  ::testing::internal::CaptureStderr();
  writer.Begin(folder / "full.jsonl");
  for (int i = 0; i < 100; ++i) writer.Append("record");
  writer.End();
  ASSERT_TRUE(writer.WaitWrittenFor(kBoundMs));
  const std::string said = ::testing::internal::GetCapturedStderr();
  // A hundred records fail, but the log is given up after one report.
  EXPECT_EQ(CountLines(said), 1) << said;
  EXPECT_NE(said.find("full.jsonl"), std::string::npos) << said;
  EXPECT_NE(said.find("No space left on device"), std::string::npos) << said;

  // The same writer is used again, so the earlier failure must not carry over to a new log.
  writer.Begin(next);
  writer.Append("written again");
  writer.End();
  ASSERT_TRUE(writer.WaitWrittenFor(kBoundMs));
  EXPECT_EQ(Contents(next), "written again\n");
}

TEST(LineLogWriterTest, ALogThatCannotBeCreatedSaysSoOnceAndDropsItsLines) {
  TempFolder folder;
  // A plain file stands where a folder is needed, so the folders cannot be created whatever rights
  // the test runs with.
  std::ofstream(folder / "file") << "not a folder";
  LineLogWriter writer;
  ::testing::internal::CaptureStderr();
  writer.Begin(folder / "file/runs/a.jsonl");
  writer.Append("lost");
  writer.Append("lost too");
  writer.End();
  ASSERT_TRUE(writer.WaitWrittenFor(kBoundMs));
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(CountLines(said), 1) << said;
  EXPECT_NE(said.find("a.jsonl"), std::string::npos) << said;
}

TEST(StateHomeFolderTest, FollowsXdgStateHomeAndFallsBackToLocalStateInTheHome) {
  {
    ScopedEnv state("XDG_STATE_HOME", std::string("/srv/state"));
    EXPECT_EQ(StateHomeFolder(), "/srv/state");
  }
  ScopedEnv home("HOME", std::string("/home/op"));
  // An unset variable and a relative path are treated alike: both are ignored and the folder under
  // HOME is used.
  for (const std::optional<std::string>& ignored : {std::optional<std::string>(), std::optional<std::string>("rel")}) {
    ScopedEnv state("XDG_STATE_HOME", ignored);
    EXPECT_EQ(StateHomeFolder(), "/home/op/.local/state") << ignored.value_or("(unset)");
  }
}

}  // namespace
