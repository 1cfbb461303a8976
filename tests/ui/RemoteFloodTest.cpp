// A flood of 100,000 OSC packets in a burst on the loopback: every packet is
// either run once, dropped by the full inbox, or lost by the kernel before it
// could be read, and each of those is counted; the inbox never holds more
// than its bound; the drops are reported. (How long the window's loop is held
// meanwhile is measured by bench/remote, not here.)
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>

#include "resources/ResourceIds.h"
#include "tests/testing/DialogDriver.h"
#include "tests/testing/OscTestClient.h"
#include "ui/RemoteControl.h"

namespace {

constexpr int Flood = 100000;

// One /velta/next after another as fast as the socket takes them.
void SendFlood(std::uint16_t port, std::atomic<bool>* done) {
  const int sock = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const std::vector<std::uint8_t> next = EncodeOsc(OscMessage{"/velta/next", {}});
  for (int i = 0; i < Flood; ++i) {
    ::sendto(sock, next.data(), next.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  }
  ::close(sock);
  done->store(true);
}

TEST(RemoteFloodTest, EveryPacketIsRunOnceOrCountedAsDroppedAndTheInboxStaysWithinItsBound) {
  DialogDriver ui;
  ui.app.CntDwnSel = 0;
  ui.app.StartOscPort = 0;
  ASSERT_TRUE(ui.Start());
  ASSERT_TRUE(ui.dlg->remote && ui.dlg->remote->osc);
  const std::uint16_t port = ui.dlg->remote->osc->Port();
  // One more cue than packets: each /velta/next that runs steps exactly once.
  std::string script;
  script.reserve(3 * (Flood + 1));
  for (int i = 0; i <= Flood; ++i) script += "|c";
  ASSERT_TRUE(ui.OpenCueFile(ui.files.Write("long.txt", script)));
  ASSERT_EQ(ui.dlg->cueList.count, Flood + 1);

  ::testing::internal::CaptureStderr();
  const std::uint64_t floodStart = ui.Elapsed();
  std::atomic<bool> done{false};
  std::thread sender(SendFlood, port, &done);
  while (!done.load()) ui.Advance(RemoteControl::DrainPeriodMs);
  sender.join();

  // A last command from another sender, until one gets through: its reply
  // comes after everything queued before it, and the kernel's count of lost
  // packets comes with it.
  OscTestClient last;
  int lastSent = 0;
  std::string reply;
  while (reply != "ok" && lastSent < 100) {
    ++lastSent;
    reply = last.Command(ui, port, "/velta/state");
    for (int i = 0; i < 100 && ui.dlg->remote->draining; ++i) ui.Advance(RemoteControl::DrainPeriodMs);
  }
  ASSERT_EQ(reply, "ok");
  while (ui.dlg->remote->draining) ui.Advance(RemoteControl::DrainPeriodMs);
  int stateReplies = 1;
  for (const OscMessage& message : last.Collect(ui)) {
    if (message.address == "/velta/reply") ++stateReplies;
  }
  const std::string errors = ::testing::internal::GetCapturedStderr();

  const OscListenerCounts listener = ui.dlg->remote->osc->Counts();
  const RemoteInboxCounts inbox = ui.dlg->remote->inbox.Counts();
  const RemoteWindowCounts window = ui.dlg->remote->counts;
  const std::uint64_t sent = Flood + static_cast<std::uint64_t>(lastSent);
  RecordProperty("read", std::to_string(listener.packets));
  RecordProperty("kernel_dropped", std::to_string(listener.kernelDropped));
  RecordProperty("inbox_dropped", std::to_string(inbox.dropped));
  RecordProperty("run", std::to_string(window.processed));

  EXPECT_EQ(listener.packets + listener.kernelDropped, sent) << "every packet read or counted lost";
  EXPECT_EQ(listener.refused, 0u);
  EXPECT_EQ(inbox.queued + inbox.dropped, listener.packets) << "every packet read queued or counted dropped";
  EXPECT_EQ(window.processed, inbox.queued) << "every queued command run";
  EXPECT_EQ(window.outOfOrder, 0u) << "none run twice, none out of turn";
  EXPECT_LE(inbox.highWater, ui.dlg->remote->inbox.Capacity());
  EXPECT_LE(window.largestBatch, RemoteControl::BatchSize);
  // Each /velta/next that ran stepped once: the cue number counts them.
  const std::uint64_t nextsRun = window.processed - static_cast<std::uint64_t>(stateReplies);
  EXPECT_EQ(static_cast<std::uint64_t>(ui.dlg->cueList.current), nextsRun);
  EXPECT_EQ(ui.SpinPos(), ui.dlg->cueList.current + 1);
  EXPECT_GT(inbox.dropped + listener.kernelDropped, 0u) << "a burst this size cannot all be run";
  if (inbox.dropped > 0) {
    EXPECT_NE(errors.find(std::to_string(inbox.dropped) + " dropped so far"), std::string::npos) << errors;
  }
  // The first drop, then one line in 5 s of the window's clock, then the total.
  const auto lines = static_cast<std::uint64_t>(std::count(errors.begin(), errors.end(), '\n'));
  EXPECT_LE(lines, 2 + (ui.Elapsed() - floodStart) / RemoteControl::DropReportPeriodMs) << errors;
  // The window answers at once afterwards.
  EXPECT_EQ(last.Command(ui, port, "/velta/prev"), "ok");
}

}  // namespace
