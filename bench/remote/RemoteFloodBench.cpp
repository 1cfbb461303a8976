// How long the window's loop is held while OSC packets flood in: 100,000
// /velta/next in a burst on the loopback against the dialog on the headless
// core. Each turn of the loop (everything queued plus the timers due in the
// next 10 ms of the virtual clock) is timed in real time, and the
// distribution is reported (hold_p50_us, hold_p99_us, hold_max_us), beside
// the same turn with no flood and a turn that runs 16 arrow-key presses, the
// most one remote turn takes. The goal: under the flood no turn holds the
// loop much longer than those 16 key presses do.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Input.h"
#include "platform/remote/OscCodec.h"
#include "resources/ResourceIds.h"
#include "tests/testing/DialogDriver.h"
#include "ui/RemoteControl.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int Flood = 100000;
constexpr int Cues = 2000;

void SendFlood(std::uint16_t port, std::atomic<bool>* done) {
  const int sock = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Forward and back, so the cues never run out.
  const std::vector<std::uint8_t> next = EncodeOsc(OscMessage{"/velta/next", {}});
  const std::vector<std::uint8_t> prev = EncodeOsc(OscMessage{"/velta/prev", {}});
  for (int i = 0; i < Flood; ++i) {
    const std::vector<std::uint8_t>& packet = (i / 500) % 2 == 0 ? next : prev;
    ::sendto(sock, packet.data(), packet.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  }
  ::close(sock);
  done->store(true);
}

void Report(benchmark::State& state, std::vector<double> holds) {
  if (holds.empty()) return;
  std::sort(holds.begin(), holds.end());
  auto at = [&](double q) { return holds[static_cast<std::size_t>(q * static_cast<double>(holds.size() - 1))]; };
  state.counters["turns"] = static_cast<double>(holds.size());
  state.counters["hold_p50_us"] = at(0.5);
  state.counters["hold_p99_us"] = at(0.99);
  state.counters["hold_max_us"] = holds.back();
}

struct Window {
  DialogDriver ui;
  std::uint16_t port = 0;
  Window() {
    ui.app.CntDwnSel = 0;
    ui.app.StartOscPort = 0;
    ui.Start();
    port = ui.dlg->remote->osc->Port();
    std::string script;
    for (int i = 0; i < Cues; ++i) script += "|cue " + std::to_string(i + 1);
    ui.OpenCueFile(ui.files.Write("show.txt", script));
  }
  // One turn of the loop, timed.
  double Turn() {
    const auto begin = Clock::now();
    ui.Advance(RemoteControl::DrainPeriodMs);
    return std::chrono::duration<double, std::micro>(Clock::now() - begin).count();
  }
};

void BM_LoopTurnIdle(benchmark::State& state) {
  Window window;
  std::vector<double> holds;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) holds.push_back(window.Turn());
  }
  Report(state, holds);
}

void BM_LoopTurnSixteenKeys(benchmark::State& state) {
  Window window;
  std::vector<double> holds;
  for (auto _ : state) {
    for (int i = 0; i < 200; ++i) {
      const UINT key = (i / 10) % 2 == 0 ? VK_RIGHT : VK_LEFT;
      for (int k = 0; k < static_cast<int>(RemoteControl::BatchSize); ++k) InjectKeyDown(key);
      holds.push_back(window.Turn());
    }
  }
  Report(state, holds);
}

void BM_LoopTurnUnderFlood(benchmark::State& state) {
  for (auto _ : state) {
    Window window;
    std::vector<double> holds;
    std::atomic<bool> done{false};
    std::thread sender(SendFlood, window.port, &done);
    while (!done.load()) holds.push_back(window.Turn());
    sender.join();
    while (window.ui.dlg->remote->draining) holds.push_back(window.Turn());
    Report(state, holds);
    const RemoteInboxCounts inbox = window.ui.dlg->remote->inbox.Counts();
    const OscListenerCounts listener = window.ui.dlg->remote->osc->Counts();
    state.counters["run"] = static_cast<double>(window.ui.dlg->remote->counts.processed);
    state.counters["inbox_dropped"] = static_cast<double>(inbox.dropped);
    state.counters["kernel_dropped"] = static_cast<double>(listener.kernelDropped);
  }
}

}  // namespace

BENCHMARK(BM_LoopTurnIdle)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoopTurnSixteenKeys)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoopTurnUnderFlood)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
