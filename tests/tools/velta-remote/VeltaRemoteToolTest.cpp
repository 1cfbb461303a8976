// velta-remote, run as an operator's script runs it, against the window
// listening on the loopback.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>

#include "resources/ResourceIds.h"
#include "tests/testing/DialogDriver.h"
#include "tests/testing/OscTestClient.h"
#include "tests/tools/testing/ToolRun.h"
#include "ui/RemoteControl.h"

namespace {

// Fixture with a started window, its OSC listener and three timed cues loaded, so a test begins at
// cue "One". The stored OSC port is 0, so the real number is read back from the listener once
// Start has made it.
class VeltaRemoteToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui.app.CntDwnSel = 0;
    ui.app.StartOscPort = 0;
    ASSERT_TRUE(ui.Start());
    ASSERT_TRUE(ui.dlg->remote->osc);
    port = std::to_string(ui.dlg->remote->osc->Port());
    ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("show.txt", "|D4 One|D4 Two|D4 Three")));
  }

  // The tool runs on another thread while the window's loop goes on here.
  ToolRun Run(std::vector<std::string> args) {
    // The tool waits for a reply that the window produces while its messages are pumped, so
    // running it on this thread would leave the request unanswered. The async policy is needed: a
    // deferred future never becomes ready and the loop below would not end.
    std::future<ToolRun> run = std::async(std::launch::async, RunTool, VELTA_REMOTE_TOOL, std::move(args), false);
    while (run.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) ui.RunPending();
    return run.get();
  }

  DialogDriver ui;
  std::string port;
};

TEST_F(VeltaRemoteToolTest, SendsACommandAndPrintsTheReply) {
  const ToolRun run = Run({"--port", port, "next"});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.out, "/velta/reply /velta/next ok\n");
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Two");
  // A full OSC address works as well as the short word. Cue numbers count from 1, so 3 is "Three".
  const ToolRun cue = Run({"--port", port, "/velta/cue", "3"});
  EXPECT_EQ(cue.exitStatus, 0) << cue.err;
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "Three");
}

TEST_F(VeltaRemoteToolTest, StatePrintsTheWholeStateBeforeTheReply) {
  const ToolRun run = Run({"--port", port, "state"});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.out, "/velta/state/cue 1 One\n/velta/state/run ready\n/velta/reply /velta/state ok\n");
}

TEST_F(VeltaRemoteToolTest, ARefusalExitsWithOne) {
  const ToolRun run = Run({"--port", port, "cue", "9"});
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.out, "/velta/reply /velta/cue error: no such cue\n");
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "One");
}

TEST_F(VeltaRemoteToolTest, NobodyListeningExitsWithTwo) {
  OscTestClient silent;  // a port where nothing answers
  // The 200 ms limit keeps the test short and comes back in the message.
  const ToolRun run = Run({"--port", std::to_string(silent.Port()), "--wait", "200", "go"});
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_NE(run.err.find("no reply from 127.0.0.1:" + std::to_string(silent.Port()) + " within 200 ms"),
            std::string::npos)
      << run.err;
}

TEST_F(VeltaRemoteToolTest, AWrongCommandLineSendsNothing) {
  // The first row spells out its type because the list's element type is deduced from it; the
  // other rows are bare braces.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--port", port, "explode"}, {"--port", port, "cue"}, {"--port", port, "cue", "x"},
        {"--port", port, "cue", "2.5"}, {"--port", port, "go", "1"}, {"--port", "0", "go"}, {"--port", port},
        {"--port", port, "seek", "ten"}, {"--frobnicate"}}) {
    const ToolRun run = Run(args);
    EXPECT_EQ(run.exitStatus, 64) << ::testing::PrintToString(args);
    EXPECT_NE(run.err.find("usage: velta-remote"), std::string::npos);
  }
  EXPECT_EQ(ui.dlg->remote->counts.processed, 0u);
  EXPECT_EQ(ui.Text(IDC_CUE_TEXT), "One");
}

}  // namespace
