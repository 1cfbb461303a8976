// The application object's settings against a real settings file in a
// scratch XDG_CONFIG_HOME.
#include "app/VeltaApp.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/core/ProfileStore.h"
#include "tests/testing/ScratchFolder.h"

namespace {

class VeltaAppSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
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
    ProfileStore("Velta", "velta").WriteProfileInt("Params", entry, value);
  }
  void Store(const char* entry, const std::string& value) const {
    ProfileStore("Velta", "velta").WriteProfileString("Params", entry, value.c_str());
  }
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
  app.WriteSettings();
  const std::string text = FileText();
  EXPECT_NE(text.find("[Params]"), std::string::npos);
  for (const char* entry : {"FntSizSel", "DelimSel", "CntDwnSel", "FPSSel", "WinPosBottom", "WinPosLeft",
                            "WinPosRight", "WinPosTop", "LastTextPath", "LastMoviePath", "AudioVolume", "Mute",
                            "MovSizSel"}) {
    EXPECT_NE(text.find(std::string(entry) + "="), std::string::npos) << entry;
  }
}

// The tables behind the indices must never be read outside their bounds.
TEST_F(VeltaAppSettingsTest, AStoredIndexOutsideItsTableFallsBackToTheDefault) {
  struct Case {
    const char* entry;
    int stored;
    int CVeltaApp::*setting;
    int expected;
  };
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
  EXPECT_EQ(ProfileStore("Velta", "velta").GetProfileInt("Params", "Mute", -5), 1u);
}

TEST_F(VeltaAppSettingsTest, WindowEdgesAreReadAsSignedNumbers) {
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
  Store("FntSizSel", 4);
  CVeltaApp app;
  app.SetExeName("velta");
  app.ReadSettings();
  EXPECT_EQ(app.FntSizSel, 2);
  app.FntSizSel = 0;
  app.WriteSettings();
  EXPECT_EQ(ProfileStore("Velta", "velta").GetProfileInt("Params", "FntSizSel", -5), 4u);
}

}  // namespace
