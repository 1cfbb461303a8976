// `velta --osc PORT SCRIPT` starts a show ready for remote control: the real
// program on the offscreen platform, driven by velta-remote.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/app/RunningVelta.h"
#include "tests/testing/ScratchFolder.h"
#include "tests/tools/testing/ToolRun.h"

namespace {

using namespace program_test;

// A UDP port of 127.0.0.1 that was free a moment ago.
int FreeUdpPort() {
  const int sock = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(sock);
  return ntohs(address.sin_port);
}

TEST(RemoteProgram, StartedWithOscAndAScriptTheShowTakesRemoteCommands) {
  ScratchFolder folder;
  const std::string cues = folder.Write("show.txt", "|D4 One|D4 Two|D4 Three");
  const std::string port = std::to_string(FreeUdpPort());
  RunningVelta velta(folder, {"--osc", port, cues});
  ASSERT_GT(velta.Pid(), 0);

  // The listener opens with the window, the script a moment later: ready
  // once the state shows its first cue.
  ToolRun state;
  ASSERT_TRUE(PollFor(std::chrono::seconds(60), [&] {
    state = RunTool(VELTA_REMOTE_TOOL, {"--port", port, "--wait", "200", "state"});
    return state.exitStatus == 0 && state.out.find("/velta/state/cue 1 One") != std::string::npos;
  })) << velta.Err() << state.out;
  EXPECT_EQ(state.out, "/velta/state/cue 1 One\n/velta/state/run ready\n/velta/reply /velta/state ok\n");

  const ToolRun next = RunTool(VELTA_REMOTE_TOOL, {"--port", port, "next"});
  EXPECT_EQ(next.exitStatus, 0) << next.err;
  const ToolRun after = RunTool(VELTA_REMOTE_TOOL, {"--port", port, "state"});
  EXPECT_EQ(after.out, "/velta/state/cue 2 Two\n/velta/state/run ready\n/velta/reply /velta/state ok\n");

  ASSERT_EQ(kill(velta.Pid(), SIGTERM), 0);
  ASSERT_TRUE(velta.WaitForExit(std::chrono::seconds(60)));
  const std::string written = Slurp(folder.Path() / "Velta" / "velta.ini");
  EXPECT_NE(written.find("\nOscListen=0\n"), std::string::npos) << "--osc is for that run only\n" << written;
}

}  // namespace
