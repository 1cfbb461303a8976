// The application object: its run order and its profile calls.
#include <gtest/gtest.h>

#include "platform/core/Afx.h"
#include "platform/core/headless/HeadlessBackend.h"
#include "testing/TempFolder.h"

namespace {

// Logs the two hooks in call order. initResult decides whether the run goes on to the message
// loop; its default FALSE ends it before that.
class RecordingApp : public CWinApp {
 public:
  BOOL InitInstance() override {
    calls.push_back("init");
    return initResult;
  }
  int ExitInstance() override {
    calls.push_back("exit");
    // The base class's return value is passed on, so the override adds nothing but the log entry.
    return CWinApp::ExitInstance();
  }
  BOOL initResult = FALSE;
  std::vector<std::string> calls;
};

TEST(CWinAppTest, FalseFromInitInstanceSkipsTheLoopAndGoesToExitInstance) {
  HeadlessBackend backend;
  RecordingApp app;
  RunApplication(app);
  EXPECT_EQ(app.calls, (std::vector<std::string>{"init", "exit"}));
}

TEST(CWinAppTest, RunLoopsUntilQuitAndReturnsItsCode) {
  HeadlessBackend backend;
  RecordingApp app;
  app.initResult = TRUE;
  // The quit is already queued when the loop starts, so the run ends without any input.
  PostQuitMessage(7);
  EXPECT_EQ(RunApplication(app), 7);
  EXPECT_EQ(app.calls, (std::vector<std::string>{"init", "exit"}));
}

TEST(CWinAppTest, ProfileCallsGiveDefaultsUntilARegistryKeyIsSet) {
  TempFolder folder;
  // Points the configuration folder at a temporary one, so the values written below do not land in
  // the user's own settings.
  ScopedEnv config("XDG_CONFIG_HOME", folder.Path());
  CWinApp app;
  app.SetExeName("velta");
  EXPECT_EQ(app.GetProfileInt("Params", "FntSizSel", 2), 2u);
  EXPECT_FALSE(app.WriteProfileInt("Params", "FntSizSel", 4));
  app.SetRegistryKey("Velta");
  EXPECT_STREQ(app.m_pszRegistryKey, "Velta");
  EXPECT_TRUE(app.WriteProfileInt("Params", "WinPosLeft", -1));
  EXPECT_TRUE(app.WriteProfileString("Params", "LastTextPath", "/shows/a b.txt"));
  // A second object with the same names reads the values back, which shows that they were stored
  // outside the first one.
  CWinApp again;
  again.SetExeName("velta");
  again.SetRegistryKey("Velta");
  // The cast turns the unsigned result back into the -1 that was written.
  EXPECT_EQ(static_cast<int>(again.GetProfileInt("Params", "WinPosLeft", 0)), -1);
  EXPECT_EQ(again.GetProfileString("Params", "LastTextPath"), "/shows/a b.txt");
  EXPECT_EQ(again.GetProfileString("Params", "Missing", "fallback"), "fallback");
}

TEST(CWinAppTest, AppNameIsTheExecutableNameUnlessOneIsGiven) {
  CWinApp unnamed;
  unnamed.SetExeName("velta");
  EXPECT_EQ(unnamed.AppName(), "velta");
  EXPECT_STREQ(unnamed.m_pszExeName, "velta");
  CWinApp named("Velta Show");
  EXPECT_EQ(named.AppName(), "Velta Show");
  // With both objects alive, AfxGetApp gives the one constructed last.
  EXPECT_EQ(AfxGetApp(), &named);
}

}  // namespace
