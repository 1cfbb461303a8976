// How far each cue's text is from its frame over a 10-minute run that follows
// the movie: a script of 120 cues with gaps of 0.4 s to 2 s (and some cues
// straight after another) runs against a generated 10-minute movie with a
// frame counter and sound, in the dialog on the headless core with the real
// players. The dialog's clock goes with real time, as the program's does; the
// video and the sound play into clock-synced off-screen sinks.
//
// From the run log it reports, over all cues, the median and the largest
// difference between a cue's start point and the frame on screen when its
// text appeared, in frames (frames_off), for the windowless and the windowed
// player. The goal: the largest at most one frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/movie/OffScreenPlayers.h"
#include "platform/media/Com.h"
#include "resources/ResourceIds.h"
#include "tests/testing/DialogDriver.h"
#include "tests/testing/JsonRecord.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kMovieSeconds = 600.0;

// Cue i starts near 5 i + 1 s (some start points inside a frame); most leave
// a gap before the next, every fifth runs straight into it.
std::string TenMinuteScript(int* cues) {
  std::string script;
  *cues = 0;
  for (int i = 0;; ++i) {
    const double start = 1.0 + 5.0 * i + (i % 3) * 0.51;
    const double nextStart = 1.0 + 5.0 * (i + 1) + ((i + 1) % 3) * 0.51;
    // No cue outlasts the next one's start point: a cue that overlaps the
    // next holds it back until its own end, by the run's rule, and that
    // delay is the script's, not the picture lock's.
    const double duration = i % 5 == 4 ? nextStart - start : std::min(3.0 + (i % 4) * 0.4, nextStart - start);
    if (start + duration > kMovieSeconds - 2) break;
    char cue[96];
    std::snprintf(cue, sizeof cue, "|S%.2f D%.2f Cue %d", start, duration, i + 1);
    script += cue;
    ++*cues;
  }
  return script;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void RunAgainstTheMovie(benchmark::State& state, UINT rendererKey) {
  for (auto _ : state) {
    DialogDriver ui;
    InstallOffScreenRealPlayers();
    ui.app.CntDwnSel = 0;
    if (!ui.Start()) {
      state.SkipWithError("no window");
      return;
    }
    if (rendererKey != 0) ui.PressCtrlShift(rendererKey);
    int cueCount = 0;
    ui.OpenCueFile(ui.files.Write("show.txt", TenMinuteScript(&cueCount)));
    ui.OpenMovieFile(std::string(VELTA_BENCH_MOVIE_DIR) + "/run10min.mp4");
    if (ui.dlg->moviePath[0] == '\0' || ui.Text(IDC_TIMER) != "Start Timer") {
      state.SkipWithError("the movie did not open");
      return;
    }

    // The dialog's clock catches up with real time every 2 ms.
    ui.Click(IDC_TIMER);
    const auto begin = Clock::now();
    auto shown = begin;
    while (ui.Text(IDC_TIMER) != "Start Timer" && Clock::now() - begin < std::chrono::seconds(700)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      const auto step = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - shown);
      shown += step;
      ui.Advance(static_cast<DWORD>(step.count()));
    }

    std::vector<double> off;
    std::string stop;
    for (const std::string& line : ui.RunLogRecords()) {
      const std::optional<JsonRecord> record = ParseJsonRecord(line);
      if (!record) continue;
      const std::string event = Unquoted(record->at("event"));
      if (event == "cue" && record->at("frames_off") != "null") {
        const double frames = std::stod(record->at("frames_off"));
        off.push_back(std::abs(frames));
        if (std::abs(frames) >= 2) std::printf("  cue %s: %+.0f frames\n", record->at("cue").c_str(), frames);
      }
      if (event == "stop") stop = Unquoted(record->at("reason"));
    }
    state.counters["cues"] = static_cast<double>(off.size());
    state.counters["median_frames_off"] = Median(off);
    state.counters["max_frames_off"] = off.empty() ? 0 : *std::max_element(off.begin(), off.end());
    std::printf("%s player: %zu of %d cues shown, |frames_off| median %.1f, largest %.0f (run stopped: %s)\n",
                rendererKey == 0 ? "windowless" : "windowed", off.size(), cueCount, Median(off),
                off.empty() ? 0.0 : *std::max_element(off.begin(), off.end()), stop.c_str());
    // The distribution: how many cues were 0, 1, 2, 3 and more frames off.
    int counts[4] = {0, 0, 0, 0};
    for (double frames : off) ++counts[std::min(3, static_cast<int>(frames))];
    std::printf("  cues 0 frames off: %d, 1: %d, 2: %d, 3 or more: %d\n", counts[0], counts[1], counts[2], counts[3]);
    for (int i = 0; i < 4; ++i) state.counters["cues_" + std::to_string(i) + (i == 3 ? "_or_more" : "") + "_off"] = counts[i];
    std::fflush(stdout);
    ui.dlg.reset();
    SetNotifyPoster(nullptr);
  }
}

void BM_TenMinuteRunWindowless(benchmark::State& state) { RunAgainstTheMovie(state, 0); }
void BM_TenMinuteRunWindowed(benchmark::State& state) { RunAgainstTheMovie(state, VK_F3); }

BENCHMARK(BM_TenMinuteRunWindowless)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_TenMinuteRunWindowed)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
