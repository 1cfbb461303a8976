/*
 * Checks the settings store against real files in a throwaway folder. The fixture points
 * XDG_CONFIG_HOME there, so its store works on Velta/velta.ini, and the tests either write through
 * the store or lay the file down by hand, then compare values or exact bytes. The failure tests
 * stop or starve a write by means of hooks, child processes, file modes, a size limit and links,
 * and check what is left on the disk. The free-standing location tests cover how the environment
 * and the two names become a path.
 */
#include "platform/core/ProfileStore.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>

#include <climits>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/ProfileLocation.h"
#include "tests/platform/core/testing/TempFolder.h"

namespace {

constexpr char kParams[] = "Params";

// The order of the members matters: xdg takes its value from temp, so temp must be built first,
// and the store comes last so that the environment is already redirected when it is constructed.
// Destruction runs the other way, restoring the variable before the folder object goes.
class ProfileStoreTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp skips the test body, so no test goes on with paths built from an
  // empty folder name.
  void SetUp() override { ASSERT_FALSE(temp.Path().empty()); }

  std::string Folder() const { return temp / "Velta"; }
  std::string File() const { return Folder() + "/velta.ini"; }

  // Goes round the store, so a test can put down content that the store would not write itself,
  // such as damaged lines.
  void WriteFileByHand(const std::string& content) {
    std::filesystem::create_directories(Folder());
    WriteWholeFile(File(), content);
  }

  // Files beside the settings file other than the settings file itself:
  // temporary files left behind by a write.
  std::vector<std::string> LeftoverFiles() const {
    std::vector<std::string> names;
    std::error_code ignored;
    // With an error code the iterator does not throw: a missing folder simply gives an empty list.
    for (const auto& e : std::filesystem::directory_iterator(Folder(), ignored)) {
      if (e.path().filename() != "velta.ini") names.push_back(e.path().filename().string());
    }
    return names;
  }

  TempFolder temp;
  ScopedEnv xdg{"XDG_CONFIG_HOME", temp.Path()};
  ProfileStore store{"Velta", "velta"};
};

TEST_F(ProfileStoreTest, SettingsComeBackThroughTheFile) {
  // Covers zero, a negative number and both ends of the int range, where a conversion through
  // unsigned could go wrong.
  const std::pair<const char*, int> numbers[] = {
      {"FntSizSel", 0}, {"AudioVolume", 10000}, {"WinPosLeft", -1}, {"Big", INT_MAX}, {"Small", INT_MIN}};
  // Values that a plain name=value line would lose or alter: outer spaces, line ends, a backslash,
  // characters with a meaning in the file, and bytes that are not valid UTF-8.
  const std::pair<const char*, std::string> strings[] = {
      {"Empty", ""},
      {"LastTextPath", "/home/op/show cues/act 1.txt"},
      {"Padded", "  /tmp/ends in space "},
      {"Odd", "back\\slash\nnew line\rreturn\ttab = [x] ;not a comment"},
      {"Latin1", "/media/\xA3 500 budget \xE9t\xE9.avi"},
      {"Long", std::string(255, 'p')},
  };
  for (const auto& [entry, value] : numbers) ASSERT_TRUE(store.WriteProfileInt(kParams, entry, value)) << entry;
  for (const auto& [entry, value] : strings) {
    ASSERT_TRUE(store.WriteProfileString(kParams, entry, value.c_str())) << entry;
  }

  // A second store has seen none of the writes, so what it returns must have come from the file.
  const ProfileStore reader("Velta", "velta");
  for (const auto& [entry, value] : numbers) {
    // GetProfileInt returns an unsigned value, so it is cast back before a negative number is
    // compared. The default 77 is not among the stored values, so a lost entry cannot pass for a
    // stored one.
    EXPECT_EQ(static_cast<int>(reader.GetProfileInt(kParams, entry, 77)), value) << entry;
  }
  for (const auto& [entry, value] : strings) {
    EXPECT_EQ(reader.GetProfileString(kParams, entry, "default"), value) << entry;
  }
}

TEST_F(ProfileStoreTest, NothingStoredGivesTheDefaults) {
  EXPECT_EQ(store.GetProfileInt(kParams, "FntSizSel", 2), 2u);
  EXPECT_EQ(static_cast<int>(store.GetProfileInt(kParams, "WinPosLeft", -1)), -1);
  EXPECT_EQ(store.GetProfileString(kParams, "LastTextPath", "none"), "none");
  EXPECT_EQ(store.GetProfileString(kParams, "LastTextPath"), "");

  // FntSizSel is present, but under [Other]. A lookup in [Params] must stop at the next header and
  // give the default 2, not 4.
  WriteFileByHand("[Params]\nDelimSel=3\n[Other]\nFntSizSel=4\n");
  EXPECT_EQ(store.GetProfileInt(kParams, "FntSizSel", 2), 2u) << "entry missing from its section";
  EXPECT_EQ(store.GetProfileInt("Window", "DelimSel", 0), 0u) << "section missing";
  EXPECT_EQ(store.GetProfileInt(kParams, "DelimSel", 0), 3u);
}

TEST_F(ProfileStoreTest, MinusOneIsStoredUnsignedAndReadsBackAsMinusOne) {
  ASSERT_TRUE(store.WriteProfileInt(kParams, "WinPosLeft", -1));
  // -1 as a 32-bit unsigned number is 4294967295, and that is the text in the file. Casting it
  // back to int gives -1 again.
  EXPECT_NE(ReadWholeFile(File()).find("WinPosLeft=4294967295\n"), std::string::npos);
  EXPECT_EQ(static_cast<int>(store.GetProfileInt(kParams, "WinPosLeft", 0)), -1);

  // A minus sign typed by hand is accepted too, although the store does not write one for -1.
  WriteFileByHand("[Params]\nWinPosTop=-1\nWinPosRight=-250\n");
  EXPECT_EQ(static_cast<int>(store.GetProfileInt(kParams, "WinPosTop", 0)), -1);
  EXPECT_EQ(static_cast<int>(store.GetProfileInt(kParams, "WinPosRight", 0)), -250);
}

TEST_F(ProfileStoreTest, DamagedLinesGiveDefaultsAndNeverStopTheRest) {
  // 200,000 digits on one line: far too large for a number, and the entries after it must still be
  // read.
  const std::string longLine = "Huge=" + std::string(200000, '7');
  // The text starts with two of the three bytes of a byte order mark. The line holding a NUL is
  // built with an explicit length of 11, since a plain literal would be cut at the NUL.
  WriteFileByHand(std::string("\xEF\xBB garbage without an equals sign\n") +
                  "[Params]\r\n"
                  "FntSizSel=4\r\n"
                  "=no name\n"
                  "DelimSel=12abc\n"
                  "CntDwnSel=99999999999\n"
                  "FPSSel=3\n" +
                  longLine + "\n" +
                  std::string("Nul\0Line=5\n", 11) +
                  "MovSizSel = 2 \n"
                  "LastTextPath=bad\\qescape\n"
                  "LastMoviePath=/films/a.avi\n"
                  "  ; a comment\n"
                  "[Broken\n"
                  "AudioVolume=1\n"
                  "[Params]\n"
                  "Mute=1\n"
                  "AudioVolume=5000");  // no line end at the end of the file

  struct Expect {
    const char* entry;
    UINT value;
  };
  // 100 is the default and marks the rejected values: 12abc has trailing letters, while
  // 99999999999 and the long run of digits exceed 32 bits. MovSizSel shows that spaces around name
  // and value are dropped. Mute is found in the second [Params] block, and AudioVolume reads 5000
  // from the last line, not the 1 below the broken header.
  const Expect cases[] = {
      {"FntSizSel", 4},   {"DelimSel", 100},  {"CntDwnSel", 100}, {"FPSSel", 3},       {"Huge", 100},
      {"MovSizSel", 2},   {"Mute", 1},        {"AudioVolume", 5000},
  };
  for (const Expect& c : cases) EXPECT_EQ(store.GetProfileInt(kParams, c.entry, 100), c.value) << c.entry;
  // A backslash followed by q is not a known escape, so the whole value is refused and the default
  // is returned, not a partly decoded path.
  EXPECT_EQ(store.GetProfileString(kParams, "LastTextPath", "dflt"), "dflt");
  EXPECT_EQ(store.GetProfileString(kParams, "LastMoviePath", "dflt"), "/films/a.avi");
}

TEST_F(ProfileStoreTest, AWriteKeepsEverythingElseInTheFile) {
  const std::string before =
      "; kept by hand\n"
      "[Other]\n"
      "FntSizSel=9\n"
      "\n"
      "[Params]\n"
      "Unknown=stays\n"
      "FntSizSel=1\n"
      "damaged line\n"
      "\n"
      "[Third]\n"
      "x=y\n";
  WriteFileByHand(before);

  // Changes the line in [Params] and must leave the entry of the same name in [Other] at 9.
  ASSERT_TRUE(store.WriteProfileInt(kParams, "FntSizSel", 5));
  // A new entry goes straight after the last readable entry of its section, here FntSizSel, and so
  // before the damaged line and the blank line that follow.
  ASSERT_TRUE(store.WriteProfileInt(kParams, "DelimSel", 2));
  // The section does not exist yet, so it is added at the end of the file with a blank line before
  // it.
  ASSERT_TRUE(store.WriteProfileString("Window", "Title", "Show"));

  EXPECT_EQ(ReadWholeFile(File()),
            "; kept by hand\n"
            "[Other]\n"
            "FntSizSel=9\n"
            "\n"
            "[Params]\n"
            "Unknown=stays\n"
            "FntSizSel=5\n"
            "DelimSel=2\n"
            "damaged line\n"
            "\n"
            "[Third]\n"
            "x=y\n"
            "\n"
            "[Window]\n"
            "Title=Show\n");
}

TEST_F(ProfileStoreTest, AByteOrderMarkDoesNotHideTheFirstSection) {
  WriteFileByHand("\xEF\xBB\xBF[Params]\nFntSizSel=3\n");
  EXPECT_EQ(store.GetProfileInt(kParams, "FntSizSel", 0), 3u);
  // The three mark bytes are not part of the first header when reading, yet the rewrite has to put
  // them back in front of it.
  ASSERT_TRUE(store.WriteProfileInt(kParams, "FntSizSel", 4));
  EXPECT_EQ(ReadWholeFile(File()), "\xEF\xBB\xBF[Params]\nFntSizSel=4\n");
}

TEST_F(ProfileStoreTest, NamesMatchWithoutRegardToCase) {
  WriteFileByHand("[params]\nfntsizsel=3\n");
  EXPECT_EQ(store.GetProfileInt(kParams, "FntSizSel", 0), 3u);
  ASSERT_TRUE(store.WriteProfileInt(kParams, "FNTSIZSEL", 4));
  // The write finds the existing entry and keeps the spelling already in the file, so no second
  // section or entry appears.
  EXPECT_EQ(ReadWholeFile(File()), "[params]\nfntsizsel=4\n");
}

TEST_F(ProfileStoreTest, NamesThatCannotBeWrittenAsTheyAreAreRefused) {
  // Each name would be read back as something else: a bracket closes the header early, a line end
  // splits the line, an outer space is trimmed, an equals sign ends the entry name, and a leading
  // [ or ; turns the entry into a header or a comment. Empty names and a null section are refused
  // as well.
  const std::pair<const char*, const char*> cases[] = {
      {nullptr, "Entry"}, {"", "Entry"},   {"Par]ams", "Entry"}, {"Par\nams", "Entry"}, {" Params", "Entry"},
      {kParams, ""},      {kParams, "a=b"}, {kParams, "[x"},      {kParams, ";x"},       {kParams, "x\n"},
  };
  for (const auto& [section, entry] : cases) {
    EXPECT_FALSE(store.WriteProfileInt(section, entry, 1)) << (section ? section : "null") << " / " << entry;
    // Reading under a refused name gives the default 8 and does not fail in some other way.
    EXPECT_EQ(store.GetProfileInt(section, entry, 8), 8u);
  }
  // The refusal comes before the disk is touched: after ten refused writes there is still no file.
  EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(ProfileStoreTest, ANullValueRemovesTheEntryAndANullEntryTheSection) {
  // A occurs twice on purpose. Removing it must take out both lines, since a remaining A=3 would
  // bring the entry back.
  WriteFileByHand("[Params]\nA=1\nB=2\nA=3\n[Other]\nC=4\n");
  ASSERT_TRUE(store.WriteProfileString(kParams, "A", nullptr));
  EXPECT_EQ(ReadWholeFile(File()), "[Params]\nB=2\n[Other]\nC=4\n");
  // A null entry removes the header together with its lines and leaves the next section as it was.
  ASSERT_TRUE(store.WriteProfileString(kParams, nullptr, nullptr));
  EXPECT_EQ(ReadWholeFile(File()), "[Other]\nC=4\n");
}

// The writer "crashes" (exits at once) after the new text is on the disk in
// its temporary file and before the rename.
TEST_F(ProfileStoreTest, AWriteStoppedBeforeTheRenameLeavesTheOldFile) {
  ASSERT_TRUE(store.WriteProfileInt(kParams, "FntSizSel", 1));
  const std::string before = ReadWholeFile(File());

  store.SetBeforeRenameHookForTesting([] { _exit(0); });
  // EXPECT_EXIT runs the write in a child process, so the exit ends that child and not the test
  // program. _exit skips destructors and exit handlers, which leaves the temporary file behind and
  // spares the folder this test still uses.
  EXPECT_EXIT(store.WriteProfileInt(kParams, "FntSizSel", 4), ::testing::ExitedWithCode(0), "");
  // The hook is still set in this process, since the child merely had a copy. Without the reset,
  // the write at the end would end the test program.
  store.SetBeforeRenameHookForTesting({});

  EXPECT_EQ(ReadWholeFile(File()), before);
  EXPECT_EQ(ProfileStore("Velta", "velta").GetProfileInt(kParams, "FntSizSel", 0), 1u);
  const std::vector<std::string> leftovers = LeftoverFiles();
  ASSERT_EQ(leftovers.size(), 1u) << "the stopped write should have left its temporary file";
  // The leftover already holds the new value, which shows that the write got as far as the rename
  // and that the old file was not touched before it.
  EXPECT_NE(ReadWholeFile(Folder() + "/" + leftovers[0]).find("FntSizSel=4"), std::string::npos);

  ASSERT_TRUE(store.WriteProfileInt(kParams, "FntSizSel", 5));
  EXPECT_EQ(store.GetProfileInt(kParams, "FntSizSel", 0), 5u);
}

TEST_F(ProfileStoreTest, AWriteIntoAReadOnlyFolderFailsAndKeepsTheOldFile) {
  ASSERT_TRUE(store.WriteProfileInt(kParams, "FntSizSel", 1));
  const std::string before = ReadWholeFile(File());
  // The modes are set before the privileges are dropped. The outer folder must let another user
  // pass through, 0555 forbids creating the temporary file, and 0644 keeps the settings readable,
  // so that the write alone fails.
  chmod(temp.Path().c_str(), 0755);
  chmod(Folder().c_str(), 0555);
  chmod(File().c_str(), 0644);

  {
    // Root is not held back by file modes, so the test drops its privileges for this block. They
    // come back at the closing brace, before the final checks.
    ScopedUnprivileged unprivileged;
    ASSERT_TRUE(unprivileged.Active());
    EXPECT_FALSE(store.WriteProfileInt(kParams, "FntSizSel", 4));
    EXPECT_EQ(store.GetProfileInt(kParams, "FntSizSel", 0), 1u);
  }
  EXPECT_EQ(ReadWholeFile(File()), before);
  EXPECT_TRUE(LeftoverFiles().empty());
}

// A disk that fills up while the new file is written: the file size limit
// makes write() fail the same way (EFBIG instead of ENOSPC).
TEST_F(ProfileStoreTest, AFailedDiskWriteKeepsTheOldFile) {
  ASSERT_TRUE(store.WriteProfileString(kParams, "LastTextPath", "/shows/old.txt"));
  const std::string before = ReadWholeFile(File());

  rlimit saved {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default SIGXFSZ ends the process. With the signal ignored, the write that goes over the
  // limit returns an error that the store can handle.
  auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  // Lowers the soft limit alone. The hard limit stays as it was, so the old soft limit can be set
  // again without special rights.
  rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // 8000 characters do not fit under the limit of 4096 bytes. The result is kept and checked
  // later, because the limit holds for the whole process and has to be lifted before a failed
  // check could leave the test or write output.
  const bool written = store.WriteProfileString(kParams, "LastTextPath", std::string(8000, 'x').c_str());
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(written);
  EXPECT_EQ(ReadWholeFile(File()), before);
  EXPECT_EQ(store.GetProfileString(kParams, "LastTextPath"), "/shows/old.txt");
  EXPECT_TRUE(LeftoverFiles().empty());
}

TEST_F(ProfileStoreTest, AFileThatCannotBeReadIsLeftAlone) {
  // Too big to be ours.
  const std::string huge = "[Params]\nFntSizSel=3\n" + std::string(2 * 1024 * 1024, ';');
  // The padding is one long comment, so the text itself is well formed and size is the sole reason
  // to refuse it. A write must not replace it either, as that would lose content the store could
  // not read.
  WriteFileByHand(huge);
  EXPECT_EQ(store.GetProfileInt(kParams, "FntSizSel", 2), 2u);
  EXPECT_FALSE(store.WriteProfileInt(kParams, "FntSizSel", 4));
  EXPECT_EQ(ReadWholeFile(File()), huge);

  // Not a file at all.
  std::filesystem::remove(File());
  // A folder now has the name of the settings file. Reading gives the default, and the write must
  // neither remove the folder nor put a file in its place.
  std::filesystem::create_directories(File());
  EXPECT_EQ(store.GetProfileInt(kParams, "FntSizSel", 2), 2u);
  EXPECT_FALSE(store.WriteProfileInt(kParams, "FntSizSel", 4));
  EXPECT_TRUE(std::filesystem::is_directory(File()));
}

TEST_F(ProfileStoreTest, TheFolderAndTheFileArePrivate) {
  // With an empty mask the modes found below are those the store asked for; a usual mask such as
  // 022 would hide a mode that is too open. It is restored before the first check that can leave
  // the test.
  const mode_t savedMask = umask(0);
  const bool written = store.WriteProfileInt(kParams, "FntSizSel", 1);
  umask(savedMask);
  ASSERT_TRUE(written);
  struct stat folder {}, file {};
  ASSERT_EQ(stat(Folder().c_str(), &folder), 0);
  ASSERT_EQ(stat(File().c_str(), &file), 0);
  // 07777 keeps the permission bits along with set-id and sticky, and drops the file type that
  // st_mode also holds.
  EXPECT_EQ(folder.st_mode & 07777, 0700u);
  EXPECT_EQ(file.st_mode & 07777, 0600u);
}

TEST_F(ProfileStoreTest, ALinkedSettingsFileStaysALink) {
  const std::string real = temp / "dotfiles-velta.ini";
  WriteWholeFile(real, "[Params]\nFntSizSel=1\n");
  std::filesystem::create_directories(Folder());
  std::filesystem::create_symlink(real, File());

  ASSERT_TRUE(store.WriteProfileInt(kParams, "FntSizSel", 3));
  // A rename onto the link's own name would replace the link with a plain file, so the new text
  // has to go to the file it points to.
  EXPECT_TRUE(std::filesystem::is_symlink(File()));
  EXPECT_EQ(ReadWholeFile(real), "[Params]\nFntSizSel=3\n");
}

// A link whose target does not exist yet (a dotfiles checkout not made
// yet): the write creates the target and the link stays.
TEST_F(ProfileStoreTest, ADanglingLinkIsKeptAndItsTargetCreated) {
  const std::string real = temp / "dotfiles/config/velta.ini";
  std::filesystem::create_directories(Folder());
  // The relative target counts from the folder holding the link: Velta/../dotfiles/config is
  // dotfiles/config under the temp folder. Neither of those two folders exists yet, so the write
  // has to make them as well.
  std::filesystem::create_symlink("../dotfiles/config/velta.ini", File());

  ASSERT_TRUE(store.WriteProfileInt(kParams, "FntSizSel", 3)) << store.LastProblem();
  EXPECT_TRUE(std::filesystem::is_symlink(File()));
  EXPECT_EQ(ReadWholeFile(real), "[Params]\nFntSizSel=3\n");
  EXPECT_EQ(store.GetProfileInt(kParams, "FntSizSel", 0), 3u);
}

TEST_F(ProfileStoreTest, ALoopOfLinksIsRefusedWithTheSystemsReason) {
  std::filesystem::create_directories(Folder());
  // The link names itself, so following it has no end and the system reports ELOOP. The text
  // expected below is glibc's wording for that error.
  std::filesystem::create_symlink("velta.ini", File());
  EXPECT_FALSE(store.WriteProfileInt(kParams, "FntSizSel", 3));
  EXPECT_EQ(store.LastProblem(), "Too many levels of symbolic links");
  EXPECT_TRUE(std::filesystem::is_symlink(File()));
}

// Each failed write says why, in the words the operator will be shown.
TEST_F(ProfileStoreTest, AFailedWriteSaysWhy) {
  // The header line adds 9 bytes to a comment that already has the full permitted size, so the
  // file is just over the limit.
  WriteFileByHand("[Params]\n" + std::string(kMaxProfileFileSize, ';'));
  std::string why;
  EXPECT_EQ(store.Probe(&why), ProfileReadResult::Failed);
  EXPECT_EQ(why, "larger than 1 MB");
  EXPECT_FALSE(store.WriteProfileInt(kParams, "FntSizSel", 4));
  EXPECT_EQ(store.LastProblem(), "larger than 1 MB");

  // The name has to be free before a folder can take it. The same call clears the empty folder
  // away again further down.
  std::filesystem::remove(File());
  std::filesystem::create_directories(File());
  EXPECT_EQ(store.Probe(&why), ProfileReadResult::Failed);
  EXPECT_EQ(why, "not a regular file");
  EXPECT_FALSE(store.WriteProfileInt(kParams, "FntSizSel", 4));
  EXPECT_EQ(store.LastProblem(), "not a regular file");
  std::filesystem::remove(File());

  // A value that would make the file too big to be read again is refused,
  // and the file keeps what it had.
  ASSERT_TRUE(store.WriteProfileInt(kParams, "FntSizSel", 1));
  const std::string long60k(60000, 'p');
  // Seventeen values of 60,000 bytes make 1,020,000 and still fit. The eighteenth would bring the
  // total to at least 1,080,000, which is over the limit.
  for (int i = 0; i < 17; ++i) {
    ASSERT_TRUE(store.WriteProfileString(kParams, ("Path" + std::to_string(i)).c_str(), long60k.c_str()));
  }
  EXPECT_FALSE(store.WriteProfileString(kParams, "Path17", long60k.c_str()));
  EXPECT_EQ(store.LastProblem(), "larger than 1 MB");
  // The refused write left a file that can still be read, with its first entry intact. Had the
  // large text been saved, later reads would be refused for its size.
  EXPECT_EQ(store.Probe(&why), ProfileReadResult::Read);
  EXPECT_EQ(store.GetProfileInt(kParams, "FntSizSel", 0), 1u);

  {
    // With the file gone, the write has to create one in a folder that allows no new names, so the
    // reason reported is about permission and not about the content.
    std::filesystem::remove(File());
    chmod(temp.Path().c_str(), 0755);
    chmod(Folder().c_str(), 0555);
    ScopedUnprivileged unprivileged;
    ASSERT_TRUE(unprivileged.Active());
    EXPECT_FALSE(store.WriteProfileInt(kParams, "FntSizSel", 4));
    EXPECT_EQ(store.LastProblem(), "Permission denied");
  }
  // Makes the folder writable again so that what is in it can be removed. This comes after the
  // block, when the former privileges are back.
  chmod(Folder().c_str(), 0700);
}

// A batch reaches the file in one replacement: stopped before its rename,
// nothing of it is there; once through, all of it.
TEST_F(ProfileStoreTest, ABatchIsWrittenInOneReplacement) {
  ASSERT_TRUE(store.WriteProfileInt(kParams, "A", 1));
  ASSERT_TRUE(store.WriteProfileInt(kParams, "B", 1));
  const std::string before = ReadWholeFile(File());
  int renames = 0;
  // The comparison adds 1 for a rename and 0 for other steps, so the counter holds the number of
  // times the file was replaced.
  store.SetWriteHookForTesting([&](ProfileWriteStep step) { renames += step == ProfileWriteStep::Renamed; });
  store.BeginBatch();
  // Inside a batch a write returns TRUE once it is accepted, although the file has not changed.
  // Success on the disk is what CommitBatch reports.
  EXPECT_TRUE(store.WriteProfileInt(kParams, "A", 2));
  EXPECT_TRUE(store.WriteProfileString(kParams, "C", "three"));
  EXPECT_TRUE(store.WriteProfileString(kParams, "B", nullptr));
  EXPECT_EQ(ReadWholeFile(File()), before) << "nothing is written before the commit";
  EXPECT_TRUE(store.CommitBatch());
  EXPECT_EQ(renames, 1);
  // The commit applies a change, an addition and a removal together: A goes from 1 to 2, C is
  // added and B disappears, with a single rename for the three.
  EXPECT_EQ(ReadWholeFile(File()), "[Params]\nA=2\nC=three\n");
}

// Temporary files left by writers that crashed are removed by the next
// write; what is not certainly stale stays.
TEST_F(ProfileStoreTest, TheNextWriteRemovesTemporaryFilesLeftByACrash) {
  ASSERT_TRUE(store.WriteProfileInt(kParams, "FntSizSel", 1));
  // SIGKILL cannot be caught, so the child gets no chance to clean up after itself, much as in a
  // real crash.
  store.SetBeforeRenameHookForTesting([] { raise(SIGKILL); });
  EXPECT_EXIT(store.WriteProfileInt(kParams, "FntSizSel", 4), ::testing::KilledBySignal(SIGKILL), "");
  store.SetBeforeRenameHookForTesting({});
  std::vector<std::string> crashed = LeftoverFiles();
  ASSERT_EQ(crashed.size(), 1u);
  // Searching backwards from position 0 can match at the start alone, so a result of 0 means that
  // the name begins with this prefix.
  EXPECT_EQ(crashed[0].rfind("velta.ini.tmp-", 0), 0u) << crashed[0];

  // The crash happened in an earlier run: its file is older than this one.
  const auto makeOld = [](const std::string& path) {
    // The two times are last access and last modification, both set an hour back, so the file
    // looks older than the running process.
    const timespec anHourAgo[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
    return utimensat(AT_FDCWD, path.c_str(), anHourAgo, 0) == 0;
  };
  ASSERT_TRUE(makeOld(Folder() + "/" + crashed[0]));
  // Not ours: other names beside the file, old as well.
  for (const char* name : {"velta.ini.backup", "velta.ini.tmp-notours", "other.ini.tmp-ABCDEF"}) {
    // Made old too, so that age cannot be what saves them: their names must. The suffix "notours"
    // has seven characters, against six in NEWONE and LOCKED.
    WriteWholeFile(Folder() + "/" + name, "keep");
    ASSERT_TRUE(makeOld(Folder() + "/" + name));
  }
  // Newer than this process: perhaps another Velta writing right now.
  WriteWholeFile(Folder() + "/velta.ini.tmp-NEWONE", "keep");
  // Old, but its writer holds it locked: still at work.
  const std::string locked = Folder() + "/velta.ini.tmp-LOCKED";
  WriteWholeFile(locked, "keep");
  ASSERT_TRUE(makeOld(locked));
  // An flock lock belongs to this opening of the file, so it also blocks an attempt made through
  // another descriptor in the same process. That lets the test play the other writer without
  // starting one.
  const int lockedFd = open(locked.c_str(), O_RDONLY);
  ASSERT_GE(lockedFd, 0);
  ASSERT_EQ(flock(lockedFd, LOCK_EX), 0);

  ASSERT_TRUE(store.WriteProfileInt(kParams, "FntSizSel", 5));
  // Closing the descriptor releases the lock, so it must stay open until the write, and the
  // cleanup that comes with it, has finished.
  close(lockedFd);
  std::vector<std::string> left = LeftoverFiles();
  // A folder is listed in no fixed order, so the names are sorted before the comparison. The file
  // of the crashed writer is the one missing from the expected list.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"other.ini.tmp-ABCDEF", "velta.ini.backup", "velta.ini.tmp-LOCKED",
                                            "velta.ini.tmp-NEWONE", "velta.ini.tmp-notours"}));
  EXPECT_EQ(store.GetProfileInt(kParams, "FntSizSel", 0), 5u);
}

// A line the reader ignores is written back byte for byte, and so stays
// ignored: CR CR LF must not come back as CR LF, which would make the line
// an entry.
TEST_F(ProfileStoreTest, ADamagedLineIsKeptByteForByteAndStaysDamaged) {
  struct Case {
    const char* what;
    std::string file;
    std::string afterWrite;
    UINT a;  // what entry A of [Params] reads afterwards (7: not there)
  };
  // One CR before the LF belongs to the line end; a further one stays in the line and makes it
  // damaged. When text is added after an unfinished last line, an LF is put in first: A=1 with a
  // lone CR then ends in CR LF and reads as 1, while Mute=1 with two CRs ends in CR CR LF and
  // stays ignored.
  const Case cases[] = {
      {"CrCrLf", "[Params]\nMute=1\r\r\nFntSizSel=2\n", "[Params]\nMute=1\r\r\nFntSizSel=3\n", 7},
      {"CrCrAtTheEnd", "[Params]\nFntSizSel=2\nMute=1\r\r", "[Params]\nFntSizSel=3\nMute=1\r\r", 7},
      {"CrInTheMiddle", "[Params]\nMute=1\rA=2\r\nFntSizSel=2\r\n", "[Params]\nMute=1\rA=2\r\nFntSizSel=3\r\n", 7},
      {"NewSectionAfterCrCrAtTheEnd", "[Other]\nMute=1\r\r", "[Other]\nMute=1\r\r\n\n[Params]\nFntSizSel=3\n", 7},
      {"NewEntryAfterALoneCrAtTheEnd", "[Params]\nA=1\r", "[Params]\nA=1\r\nFntSizSel=3\n", 1},
      {"NewEntryAfterNoLineEnd", "[Params]\nA=1", "[Params]\nA=1\nFntSizSel=3\n", 1},
  };
  for (const Case& c : cases) {
    WriteFileByHand(c.file);
    ASSERT_TRUE(store.WriteProfileInt(kParams, "FntSizSel", 3)) << c.what;
    EXPECT_EQ(ReadWholeFile(File()), c.afterWrite) << c.what;
    // 7 is the default, so it means that Mute is still not an entry after the rewrite. Both
    // sections are asked, because one case has the line under [Other].
    EXPECT_EQ(store.GetProfileInt(kParams, "Mute", 7), 7u) << c.what;
    EXPECT_EQ(store.GetProfileInt("Other", "Mute", 7), 7u) << c.what;
    EXPECT_EQ(store.GetProfileInt(kParams, "A", 7), c.a) << c.what;
    EXPECT_EQ(store.GetProfileInt(kParams, "FntSizSel", 0), 3u) << c.what;
  }
}

// An empty optional unsets the variable, whereas an empty string sets it to nothing. The expected
// part is appended to the temp folder's path and so begins with a slash.
struct LocationCase {
  const char* what;
  std::optional<std::string> xdg;  // relative to the temp folder when it starts without '/'
  std::string expectedUnderTemp;
};

TEST(ProfileLocation, ConfigHomeComesFromXdgThenHome) {
  TempFolder temp;
  ASSERT_FALSE(temp.Path().empty());
  // HOME stays the same for the whole table, while XDG_CONFIG_HOME is set anew in each pass and
  // restored at its end. Just the absolute value wins; empty, unset and relative ones fall back to
  // .config under HOME.
  ScopedEnv home("HOME", temp / "home");
  const LocationCase cases[] = {
      {"absolute XDG_CONFIG_HOME", temp / "xdg", "/xdg/Velta/velta.ini"},
      {"empty XDG_CONFIG_HOME", std::string(), "/home/.config/Velta/velta.ini"},
      {"unset XDG_CONFIG_HOME", std::nullopt, "/home/.config/Velta/velta.ini"},
      {"relative XDG_CONFIG_HOME", std::string("relative/xdg"), "/home/.config/Velta/velta.ini"},
  };
  for (const LocationCase& c : cases) {
    ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
    EXPECT_EQ(ProfileFilePath("Velta", "velta"), temp.Path() + c.expectedUnderTemp) << c.what;
  }
}

TEST(ProfileLocation, NamesThatAreNotSingleFileNamesGiveNoPlace) {
  // Empty names, dot names and a slash would lead to another folder or to none. The embedded NUL
  // would cut the path short in a system call, and the length 6 is needed to get it into the
  // string at all.
  const std::pair<std::string, std::string> cases[] = {
      {"", "velta"}, {"Velta", ""}, {"..", "velta"}, {"Velta", "."}, {"Ve/lta", "velta"},
      {"Velta", std::string("vel\0ta", 6)},
  };
  for (const auto& [key, app] : cases) EXPECT_EQ(ProfileFilePath(key, app), "") << key << " / " << app;
}

TEST(ProfileLocation, SettingsWrittenWithoutXdgLandUnderHome) {
  TempFolder temp;
  ASSERT_FALSE(temp.Path().empty());
  ScopedEnv home("HOME", temp.Path());
  ScopedEnv xdg("XDG_CONFIG_HOME", std::nullopt);
  ProfileStore store("Velta", "velta");
  ASSERT_TRUE(store.WriteProfileInt(kParams, "MovSizSel", 3));
  // The temp folder starts without .config, so the write has to create that folder as well as
  // Velta inside it.
  EXPECT_EQ(ReadWholeFile(temp / ".config/Velta/velta.ini"), "[Params]\nMovSizSel=3\n");
  EXPECT_EQ(store.GetProfileInt(kParams, "MovSizSel", 1), 3u);
}

TEST(ProfileLocation, AStoreWithNoPlaceGivesDefaultsAndRefusesWrites) {
  // An empty second name gives no path. Such a store can still be used: reads return the default
  // passed in, and writes return FALSE.
  ProfileStore store("Velta", "");
  EXPECT_EQ(store.FilePath(), "");
  EXPECT_EQ(store.GetProfileInt(kParams, "FntSizSel", 2), 2u);
  EXPECT_FALSE(store.WriteProfileInt(kParams, "FntSizSel", 3));
}

}  // namespace
