// The application object's settings against a real settings file in a
// scratch XDG_CONFIG_HOME.
#include "app/VeltaApp.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/CWnd.h"
#include "platform/core/Input.h"
#include "platform/core/MessageBox.h"
#include "platform/core/ProfileStore.h"
#include "platform/core/WinMessages.h"
#include "platform/core/headless/HeadlessBackend.h"
#include "resources/VeltaResources.h"
#include "tests/testing/ScratchFolder.h"

namespace {

// Points XDG_CONFIG_HOME at a scratch folder for the length of one test and puts the old value
// back afterwards. GoogleTest builds a new fixture for each test, so no test sees a settings file
// that another one left.
class VeltaAppSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Stays empty when the variable was unset, which TearDown must tell apart from a variable set
    // to an empty string.
    if (const char* previous = getenv("XDG_CONFIG_HOME")) previous_ = previous;
    setenv("XDG_CONFIG_HOME", folder_.Path().c_str(), 1);
  }
  void TearDown() override {
    if (previous_) {
      setenv("XDG_CONFIG_HOME", previous_->c_str(), 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
  }

  // An application object as the program's start makes it: registry key
  // "Velta", the executable named velta.
  static void Prepare(CVeltaApp& app) {
    app.SetExeName("velta");
    app.SetRegistryKey("Velta");
  }
  std::filesystem::path SettingsFile() const { return folder_.Path() / "Velta" / "velta.ini"; }
  // Writes one stored value as another program (or an older Velta) might have.
  void Store(const char* entry, int value) const {
    // Goes straight to the store, past the application's own checks, so values the program would
    // not choose itself can be put into the file.
    ProfileStore("Velta", "velta").WriteProfileInt("Params", entry, value);
  }
  void Store(const char* entry, const std::string& value) const {
    ProfileStore("Velta", "velta").WriteProfileString("Params", entry, value.c_str());
  }
  // Gives an empty string when the file does not exist.
  std::string FileText() const {
    std::ifstream in(SettingsFile());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  ScratchFolder folder_;
  std::optional<std::string> previous_;
};

TEST_F(VeltaAppSettingsTest, FirstRunTakesEveryDefault) {
  CVeltaApp app;
  Prepare(app);
  app.ReadSettings();
  EXPECT_EQ(app.FntSizSel, 2);  // 20 points
  EXPECT_EQ(app.DelimSel, 0);   // "|"
  EXPECT_EQ(app.CntDwnSel, 1);  // 5 s
  EXPECT_EQ(app.FPSSel, 1);     // 25 frames per second
  // Four edges of -1 make a rectangle without width or height, which the window's start does not
  // restore.
  EXPECT_EQ(app.WinPosLeft, -1);
  EXPECT_EQ(app.WinPosTop, -1);
  EXPECT_EQ(app.WinPosRight, -1);
  EXPECT_EQ(app.WinPosBottom, -1);
  EXPECT_STREQ(app.LastTextPath, "");
  EXPECT_STREQ(app.LastMoviePath, "");
  EXPECT_EQ(app.AudioVolume, 10000);
  EXPECT_FALSE(app.Mute);
  EXPECT_EQ(app.MovSizSel, 1);  // 320
  EXPECT_FALSE(std::filesystem::exists(SettingsFile()));  // reading writes nothing
}

TEST_F(VeltaAppSettingsTest, WhatOneRunWritesTheNextRunReads) {
  CVeltaApp first;
  Prepare(first);
  // The values differ from the defaults. The zeros for the countdown and the volume also show that
  // a stored 0 is not mistaken for a missing entry, and the left edge shows that a negative number
  // survives the file.
  first.FntSizSel = 5;
  first.DelimSel = 5;
  first.CntDwnSel = 0;
  first.FPSSel = 4;
  first.WinPosLeft = -300;
  first.WinPosTop = 20;
  first.WinPosRight = 700;
  first.WinPosBottom = 620;
  std::snprintf(first.LastTextPath, sizeof first.LastTextPath, "/shows/opening night.txt");
  std::snprintf(first.LastMoviePath, sizeof first.LastMoviePath, "/films/clip.mp4");
  first.AudioVolume = 0;
  first.Mute = true;
  first.MovSizSel = 3;
  // ExitInstance does the writing; its 0 is the program's exit code.
  EXPECT_EQ(first.ExitInstance(), 0);

  CVeltaApp second;
  Prepare(second);
  second.ReadSettings();
  EXPECT_EQ(second.FntSizSel, 5);
  EXPECT_EQ(second.DelimSel, 5);
  EXPECT_EQ(second.CntDwnSel, 0);
  EXPECT_EQ(second.FPSSel, 4);
  EXPECT_EQ(second.WinPosLeft, -300);
  EXPECT_EQ(second.WinPosTop, 20);
  EXPECT_EQ(second.WinPosRight, 700);
  EXPECT_EQ(second.WinPosBottom, 620);
  EXPECT_STREQ(second.LastTextPath, "/shows/opening night.txt");
  EXPECT_STREQ(second.LastMoviePath, "/films/clip.mp4");
  EXPECT_EQ(second.AudioVolume, 0);
  EXPECT_TRUE(second.Mute);
  EXPECT_EQ(second.MovSizSel, 3);
}

TEST_F(VeltaAppSettingsTest, AllThirteenValuesLandInSectionParams) {
  CVeltaApp app;
  Prepare(app);
  // Nothing was read or changed before, so even settings still at their defaults must be written
  // out.
  app.WriteSettings();
  const std::string text = FileText();
  EXPECT_NE(text.find("[Params]"), std::string::npos);
  for (const char* entry : {"FntSizSel", "DelimSel", "CntDwnSel", "FPSSel", "WinPosBottom", "WinPosLeft",
                            "WinPosRight", "WinPosTop", "LastTextPath", "LastMoviePath", "AudioVolume", "Mute",
                            "MovSizSel"}) {
    // The equals sign makes the whole entry name match, not just the beginning of a longer one.
    EXPECT_NE(text.find(std::string(entry) + "="), std::string::npos) << entry;
  }
}

// The tables behind the indices must never be read outside their bounds.
TEST_F(VeltaAppSettingsTest, AStoredIndexOutsideItsTableFallsBackToTheDefault) {
  // The pointer to member lets one table of cases cover several settings: each case stores a
  // number under `entry` and then reads the matching field of the application object.
  struct Case {
    const char* entry;
    int stored;
    int CVeltaApp::*setting;
    int expected;
  };
  // The cases sit at the ends of the ranges: font size 0 to 5, delimiter 0 to 9, countdown 0 to 5,
  // frame rate 0 to 4, movie size 0 to 3 and volume 0 to 10000. A volume of 10001 falls back to
  // the default, which happens to equal the upper limit; -1 also gives 10000 and not 0, so values
  // are replaced, not clamped.
  for (const Case& c : {
           Case{"FntSizSel", 6, &CVeltaApp::FntSizSel, 2},
           Case{"FntSizSel", -1, &CVeltaApp::FntSizSel, 2},
           Case{"FntSizSel", 5, &CVeltaApp::FntSizSel, 5},
           Case{"DelimSel", 10, &CVeltaApp::DelimSel, 0},
           Case{"DelimSel", 9, &CVeltaApp::DelimSel, 9},
           Case{"CntDwnSel", 6, &CVeltaApp::CntDwnSel, 1},
           Case{"CntDwnSel", 0, &CVeltaApp::CntDwnSel, 0},
           Case{"FPSSel", 5, &CVeltaApp::FPSSel, 1},
           Case{"FPSSel", -7, &CVeltaApp::FPSSel, 1},
           Case{"MovSizSel", 4, &CVeltaApp::MovSizSel, 1},
           Case{"MovSizSel", 0, &CVeltaApp::MovSizSel, 0},
           Case{"AudioVolume", 10001, &CVeltaApp::AudioVolume, 10000},
           Case{"AudioVolume", -1, &CVeltaApp::AudioVolume, 10000},
           Case{"AudioVolume", 2500, &CVeltaApp::AudioVolume, 2500},
       }) {
    Store(c.entry, c.stored);
    CVeltaApp app;
    Prepare(app);
    app.ReadSettings();
    EXPECT_EQ(app.*c.setting, c.expected) << c.entry << " stored as " << c.stored;
    // Each case starts without a file, so the entry it stores is the only one there.
    std::filesystem::remove(SettingsFile());
  }
}

TEST_F(VeltaAppSettingsTest, AnyNonzeroMuteReadsAsMutedAndIsWrittenBackAsOne) {
  Store("Mute", 7);
  CVeltaApp app;
  Prepare(app);
  app.ReadSettings();
  EXPECT_TRUE(app.Mute);
  app.WriteSettings();
  // The default of -5 cannot be mistaken for the expected 1, so a missing entry would fail here
  // too.
  EXPECT_EQ(ProfileStore("Velta", "velta").GetProfileInt("Params", "Mute", -5), 1u);
}

TEST_F(VeltaAppSettingsTest, WindowEdgesAreReadAsSignedNumbers) {
  // As an unsigned 32-bit number -1200 would be 4294966096; it has to arrive as -1200, since a
  // window may start left of the screen.
  Store("WinPosLeft", -1200);
  Store("WinPosTop", -1);
  CVeltaApp app;
  Prepare(app);
  app.ReadSettings();
  EXPECT_EQ(app.WinPosLeft, -1200);
  EXPECT_EQ(app.WinPosTop, -1);
}

// A path longer than its 256-byte buffer is dropped, not cut to another name.
TEST_F(VeltaAppSettingsTest, AStoredPathTooLongForItsBufferIsDropped) {
  // One slash and 254 letters make 255 characters, which fit with their NUL. The other path has
  // 256 and would need 257 bytes.
  const std::string longest = "/" + std::string(254, 'x');
  const std::string tooLong = "/" + std::string(255, 'y');
  Store("LastTextPath", longest);
  Store("LastMoviePath", tooLong);
  CVeltaApp app;
  Prepare(app);
  app.ReadSettings();
  EXPECT_EQ(std::string(app.LastTextPath), longest);
  EXPECT_STREQ(app.LastMoviePath, "");
}

TEST_F(VeltaAppSettingsTest, WithoutARegistryKeyNothingIsReadOrWritten) {
  // The file does hold a 4, so the default 2 below shows that it was not read, and the 4 still
  // there at the end shows that the 0 was not written.
  Store("FntSizSel", 4);
  CVeltaApp app;
  app.SetExeName("velta");
  app.ReadSettings();
  EXPECT_EQ(app.FntSizSel, 2);
  app.FntSizSel = 0;
  app.WriteSettings();
  EXPECT_EQ(ProfileStore("Velta", "velta").GetProfileInt("Params", "FntSizSel", -5), 4u);
}

// The thirteen values as one comparable set.
std::vector<std::string> SettingSet(const CVeltaApp& app) {
  // Numbers, paths and the mute flag all become strings, so two sets compare with a single ==. A
  // setting left out here would escape the check for mixed sets in the killed-writer test.
  return {std::to_string(app.FntSizSel),    std::to_string(app.DelimSel),    std::to_string(app.CntDwnSel),
          std::to_string(app.FPSSel),       std::to_string(app.WinPosBottom), std::to_string(app.WinPosLeft),
          std::to_string(app.WinPosRight),  std::to_string(app.WinPosTop),   app.LastTextPath,
          app.LastMoviePath,                std::to_string(app.AudioVolume), std::to_string(app.Mute),
          std::to_string(app.MovSizSel)};
}

// Two sets that differ in every value.
void SetFirstSet(CVeltaApp& app) {
  // The numbers must stay inside their tables in both sets. ReadSettings replaces an index outside
  // its range, and the set read back would then match neither.
  app.FntSizSel = 1;
  app.DelimSel = 1;
  app.CntDwnSel = 2;
  app.FPSSel = 2;
  app.WinPosLeft = 10;
  app.WinPosTop = 20;
  app.WinPosRight = 810;
  app.WinPosBottom = 620;
  std::snprintf(app.LastTextPath, sizeof app.LastTextPath, "/shows/first.txt");
  std::snprintf(app.LastMoviePath, sizeof app.LastMoviePath, "/films/first.mp4");
  app.AudioVolume = 1000;
  app.Mute = false;
  app.MovSizSel = 0;
}

void SetSecondSet(CVeltaApp& app) {
  app.FntSizSel = 4;
  app.DelimSel = 7;
  app.CntDwnSel = 5;
  app.FPSSel = 4;
  app.WinPosLeft = 30;
  app.WinPosTop = 40;
  app.WinPosRight = 1030;
  app.WinPosBottom = 840;
  std::snprintf(app.LastTextPath, sizeof app.LastTextPath, "/shows/second.txt");
  std::snprintf(app.LastMoviePath, sizeof app.LastMoviePath, "/films/second.mp4");
  app.AudioVolume = 9000;
  app.Mute = true;
  app.MovSizSel = 3;
}

// The writer is killed at a random step of its close-time write (creating,
// writing and flushing the temporary file, renaming it): the file then holds
// the whole old set or the whole new one, never some of each.
TEST_F(VeltaAppSettingsTest, AWriterKilledDuringTheCloseLeavesTheOldSetOrTheNewOne) {
  CVeltaApp first;
  Prepare(first);
  SetFirstSet(first);
  CVeltaApp second;
  Prepare(second);
  SetSecondSet(second);
  // Taken before the trials as the only two results a reader may find.
  const std::vector<std::string> firstSet = SettingSet(first);
  const std::vector<std::string> secondSet = SettingSet(second);

  // The fixed seed gives the same sequence of kill steps on each run, so a failure can be
  // repeated.
  std::mt19937 random(14);
  int sawFirst = 0;
  int sawSecond = 0;
  for (int trial = 0; trial < 40; ++trial) {
    // Puts the old set back in full before each trial, whatever the last child left behind.
    ASSERT_TRUE(first.WriteSettings());
    // One write of the set has four steps; thirteen separate writes would have 52.
    const int killAt = 1 + static_cast<int>(random() % 8);
    // killAt lies between 1 and 8. With four steps in a write, 1 to 4 kill the child on the way,
    // while 5 to 8 are never reached and the new set is written whole. If the values were written
    // one by one, 5 to 8 would stop it between two of them and leave a mixed file.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int steps = 0;
      // Set after the fork, so the hook exists only in the child's copy of `second`. SIGKILL
      // cannot be caught, so no destructor or cleanup gets to tidy up the unfinished write.
      second.SetProfileWriteHookForTesting([&steps, killAt](ProfileWriteStep) {
        if (++steps == killAt) raise(SIGKILL);
      });
      second.WriteSettings();
      // Leaves without running destructors or exit handlers. Otherwise the child could delete the
      // scratch folder the parent still uses, or go on with the test itself.
      _exit(0);
    }
    int status = 0;
    // Waits until the child is gone before the file is read. The status is not checked, because
    // being killed and ending normally are both expected.
    ASSERT_EQ(waitpid(child, &status, 0), child);

    CVeltaApp reader;
    Prepare(reader);
    reader.ReadSettings();
    const std::vector<std::string> found = SettingSet(reader);
    // Compares whole sets, so a single value from the other set is enough to fail.
    ASSERT_TRUE(found == firstSet || found == secondSet)
        << "killed at step " << killAt << ":\n" << FileText();
    (found == firstSet ? sawFirst : sawSecond)++;
  }
  // Both outcomes must have occurred, or the trials would not have covered a kill before the new
  // set took effect as well as a completed write.
  EXPECT_GT(sawFirst, 0);
  EXPECT_GT(sawSecond, 0);
}

// Settings that cannot be saved at close: the operator is told once, in a
// message box and on standard error, with the file's path and the reason.
TEST_F(VeltaAppSettingsTest, SettingsThatCannotBeSavedAtCloseAreToldOnceWithThePathAndTheReason) {
  // `prepare` puts the obstacle in place, and `reason` is the text that must appear in both
  // messages. `unprivileged` marks a case that root would not run into, because permission bits do
  // not stop root.
  struct Case {
    const char* what;
    void (*prepare)(const std::filesystem::path& file);
    bool unprivileged;
    std::string reason;
  };
  const Case cases[] = {
      {"a folder in the file's place",
       [](const std::filesystem::path& file) { std::filesystem::create_directories(file); }, false,
       "not a regular file"},
      {"a file over 1 MB",
       [](const std::filesystem::path& file) {
         // The file is a valid settings file padded with 2097152 semicolons, so its size is the
         // only obstacle.
         std::filesystem::create_directories(file.parent_path());
         std::ofstream(file) << "[Params]\n" << std::string(2 * 1024 * 1024, ';');
       },
       false, "larger than 1 MB"},
      {"a read-only folder",
       [](const std::filesystem::path& file) {
         std::filesystem::create_directories(file.parent_path());
         // The scratch folder is opened for other users so that the user switched to below can
         // reach the settings folder. That one is then made read-only, which keeps a new file from
         // being created in it.
         chmod(file.parent_path().parent_path().c_str(), 0755);
         chmod(file.parent_path().c_str(), 0555);
       },
       true, "Permission denied"},
  };
  for (const Case& c : cases) {
    // Clears what the case before left, which may be a folder where the file belongs.
    std::filesystem::remove_all(SettingsFile().parent_path());
    c.prepare(SettingsFile());
    HeadlessBackend backend;
    // Answers the message box at once, as there is no operator to press OK.
    backend.SetMessageBoxResponder([](const MessageBoxRequest&) { return IDOK; });
    CVeltaApp app;
    Prepare(app);
    testing::internal::CaptureStderr();
    const bool asNobody = c.unprivileged && geteuid() == 0;
    // Only the effective user changes. The real user stays root, which is what allows the switch
    // back after ExitInstance.
    if (asNobody) {
      ASSERT_EQ(seteuid(65534), 0);
    }
    app.ExitInstance();
    if (asNobody) {
      ASSERT_EQ(seteuid(0), 0);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    // Makes the folder writable again, or an ordinary user could not remove what is in it. This
    // comes before the checks, because a failed ASSERT would leave the test with the folder still
    // locked.
    chmod(SettingsFile().parent_path().c_str(), 0700);

    // Exactly one box: thirteen values that cannot be saved must not give thirteen messages.
    ASSERT_EQ(backend.MessageBoxes().size(), 1u) << c.what;
    const std::string& text = backend.MessageBoxes()[0].text;
    EXPECT_NE(text.find("could not be saved"), std::string::npos) << c.what << ": " << text;
    EXPECT_NE(text.find(SettingsFile().string()), std::string::npos) << c.what << ": " << text;
    EXPECT_NE(text.find(c.reason), std::string::npos) << c.what << ": " << text;
    EXPECT_NE(err.find("could not be saved"), std::string::npos) << c.what << ": " << err;
    EXPECT_NE(err.find(SettingsFile().string()), std::string::npos) << c.what << ": " << err;
    EXPECT_NE(err.find(c.reason), std::string::npos) << c.what << ": " << err;
  }
}

// A settings file over 1 MB is never read, and every write would fail: the
// operator hears of it at start, with what to do, and again at close.
TEST_F(VeltaAppSettingsTest, ASettingsFileTooLargeToReadIsToldAtStartWithWhatToDo) {
  std::filesystem::create_directories(SettingsFile().parent_path());
  // The countdown of 3 stands at the very front, within the first megabyte. Finding the default 1
  // later shows that the file was refused whole and not read up to the limit.
  std::ofstream(SettingsFile()) << "[Params]\nCntDwnSel=3\n" << std::string(2 * 1024 * 1024, ';');
  HeadlessBackend backend;
  RegisterVeltaResources();
  backend.SetMessageBoxResponder([](const MessageBoxRequest&) { return IDOK; });
  CVeltaApp app;
  app.SetExeName("velta");
  // Counted while the window is open, which separates the box shown at start from the one shown at
  // close.
  std::size_t boxesAtStart = 0;
  // Runs inside RunApplication once the window is up, and closes it so that the call can return.
  backend.QueueStep([&] {
    boxesAtStart = backend.MessageBoxes().size();
    ASSERT_NE(app.m_pMainWnd, nullptr);
    EXPECT_TRUE(InjectClose(app.m_pMainWnd->m_hWnd));
  });
  testing::internal::CaptureStderr();
  RunApplication(app);
  const std::string err = testing::internal::GetCapturedStderr();

  EXPECT_EQ(app.CntDwnSel, 1) << "the defaults are used";
  ASSERT_EQ(boxesAtStart, 1u);
  // Boxes are kept in the order they appeared, so the first is the one from the start and the
  // second the one from the close.
  const std::string& start = backend.MessageBoxes()[0].text;
  EXPECT_NE(start.find(SettingsFile().string()), std::string::npos) << start;
  EXPECT_NE(start.find("larger than 1 MB"), std::string::npos) << start;
  EXPECT_NE(start.find("default settings"), std::string::npos) << start;
  EXPECT_NE(start.find("Move the file away or delete it"), std::string::npos) << start;
  ASSERT_EQ(backend.MessageBoxes().size(), 2u);
  EXPECT_NE(backend.MessageBoxes()[1].text.find("could not be saved"), std::string::npos);
  // Standard error was captured over the whole run, so it must hold both the advice from the start
  // and the failure at close.
  EXPECT_NE(err.find("Move the file away or delete it"), std::string::npos) << err;
  EXPECT_NE(err.find("could not be saved"), std::string::npos) << err;
}

}  // namespace
