// How long each operator action keeps the window's thread away from its
// message loop, with the real players on production-sized movies: open, a
// step to a cue, the Timer button, Escape, a run's end, and on a cue without
// timing a typed time, the slider, PLAY and PAUSE. The dialog runs on the
// headless core with its clock following real time; an action's time is the
// wall time of the call that hands it to the window and runs everything it
// queues, so it is at least the longest single message among them. Beside it,
// ", unpainted": the longest stretch of that call in which the window was not
// drawn (the waits of an open and of a seek draw it between their slices).
//
// The goal: no action longer than the decode of the frames it must show plus
// 50 ms. A step's seek far from a key frame at 1080p decodes up to a whole
// group of pictures, so its figure is that decode; a Timer start and a run's
// end on a cue already shown decode nothing and should stay near 0, and so
// should a step to the next cue once the player has kept its frame ready.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/movie/OffScreenPlayers.h"
#include "movie/CDSWindowless.h"
#include "run/RunFacts.h"
#include "resources/ResourceIds.h"
#include "tests/testing/DialogDriver.h"

namespace {

using Clock = std::chrono::steady_clock;

// Cue starts far from the key frames (at 0 s and 10 s) and near them.
constexpr const char* kScript = "|S0.5 D1.5 One|S4.2 D1.5 Two|S7.9 D1.5 Three|S10.3 D1.5 Four|S13.6 D1.5 Five";
// A script without timing: the movie plays freely, and a typed time or the
// slider moves it (only while it is paused).
constexpr const char* kUntimedScript = "|Notes without timing";
constexpr const char* kTypedTimes[] = {"0:00:03.3", "0:00:09.1", "0:00:01.0", "0:00:06.6"};

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Timed(const std::function<void()>& action) {
  const auto begin = Clock::now();
  action();
  return Ms(Clock::now() - begin);
}

// How long the window went without a repaint during an action: the longest
// stretch of its call between the busy waits' draws (an open's or a seek's
// waits draw the window every 20 to 30 ms; a wait outside them draws nothing).
struct Unpainted {
  Clock::time_point lastDrawn;
  double longest = 0;
};
Unpainted* watching = nullptr;

void WatchBusyDraws(DialogDriver& ui) {
  ui.backend.SetBusyDrawWatcher([] {
    if (watching == nullptr) return;
    const auto now = Clock::now();
    watching->longest = std::max(watching->longest, Ms(now - watching->lastDrawn));
    watching->lastDrawn = now;
  });
}

// Real time passes for `ms`: the dialog's clock catches up every 2 ms. The
// longest catch-up is the longest the loop was held meanwhile.
double LetTimePass(DialogDriver& ui, int ms, const std::function<bool()>& until = nullptr) {
  const auto begin = Clock::now();
  auto shown = begin;
  double longest = 0;
  while (Clock::now() - begin < std::chrono::milliseconds(ms)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const auto step = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - shown);
    shown += step;
    longest = std::max(longest, Timed([&] { ui.Advance(static_cast<DWORD>(step.count())); }));
    if (until && until()) break;
  }
  return longest;
}

struct Figures {
  std::map<std::string, std::vector<double>> byAction;
  void Add(const std::string& action, double ms) { byAction[action].push_back(ms); }
  // The action's whole time, and the longest the window went unpainted in it.
  void AddTimed(const std::string& action, const std::function<void()>& run) {
    Unpainted unpainted{Clock::now(), 0};
    watching = &unpainted;
    const double ms = Timed(run);
    watching = nullptr;
    unpainted.longest = std::max(unpainted.longest, Ms(Clock::now() - unpainted.lastDrawn));
    Add(action, ms);
    Add(action + ", unpainted", unpainted.longest);
  }
};

void Report(benchmark::State& state, const char* movie, const Figures& figures) {
  for (const auto& [action, values] : figures.byAction) {
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    const double longest = sorted.back();
    state.counters[action + "_max_ms"] = longest;
    std::printf("%-28s %-22s n=%2zu  median %7.1f ms  longest %7.1f ms\n", movie, action.c_str(), sorted.size(),
                median, longest);
  }
}

// Whether the windowless player has a standby standing, decoded, at the
// cue's start, or its graph in the pane stands there already (after a step to
// a cue beyond the movie's end, which moves no picture).
bool KeptReady(DialogDriver& ui, const std::optional<CueRecord>& cue) {
  auto* player = dynamic_cast<CDSWindowless*>(ui.dlg->player.get());
  if (player == nullptr || !cue.has_value()) return false;
  double position = -1;
  if (player->GetPosition(&position) && std::abs(position - cue->start) < 0.001) return true;
  GraphPlayer* standby = player->StandbyAt(cue->start);
  OAFilterState state = State_Stopped;
  return standby != nullptr && standby->control->GetState(0, &state) == S_OK;
}

void DriveTheWindow(benchmark::State& state, const char* movie) {
  const std::string path = std::string(VELTA_BENCH_MOVIE_DIR) + "/" + movie;
  for (auto _ : state) {
    Figures figures;
    DialogDriver ui;
    InstallOffScreenRealPlayers();
    ui.app.CntDwnSel = 0;
    if (!ui.Start()) {
      state.SkipWithError("no window");
      return;
    }
    WatchBusyDraws(ui);
    ui.OpenCueFile(ui.files.Write("show.txt", kScript));
    for (int i = 0; i < 3; ++i) figures.AddTimed("open", [&] { ui.OpenMovieFile(path); });
    if (ui.dlg->moviePath[0] == '\0' || ui.Text(IDC_TIMER) != "Start Timer") {
      state.SkipWithError("the movie did not open");
      return;
    }
    LetTimePass(ui, 300);

    // Steps there and back: each seeks to a cue's start.
    for (UINT key : {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT}) {
      figures.AddTimed("step", [&] { ui.PressKey(key); });
      LetTimePass(ui, 100);
    }

    // Steps to the next cue and back once the player has had time to keep
    // their frames ready (standby graphs paused there): a swap, no decoding.
    // A cue whose start lies beyond the movie's end has no frame to keep:
    // its step is not counted.
    auto stepToKept = [&](UINT key, const char* action) {
      auto cue = [&] { return key == VK_RIGHT ? NextCue(ui.dlg->cueList) : PreviousCue(ui.dlg->cueList); };
      LetTimePass(ui, 8000, [&] { return KeptReady(ui, cue()); });
      const bool inMovie = cue().has_value() && cue()->start <= ui.dlg->movieDuration;
      if (!inMovie) {
        ui.PressKey(key);
        return;
      }
      if (!KeptReady(ui, cue())) std::printf("%s: its frame was not kept ready\n", action);
      figures.AddTimed(action, [&] { ui.PressKey(key); });
    };
    for (int i = 0; i < 4; ++i) stepToKept(VK_RIGHT, "step to the kept next cue");
    for (int i = 0; i < 4; ++i) stepToKept(VK_LEFT, "step back to the kept previous cue");
    LetTimePass(ui, 100);

    // Timer start on the cue shown, a moment of the run, Escape.
    for (int i = 0; i < 3; ++i) {
      figures.AddTimed("Timer start", [&] { ui.Click(IDC_TIMER); });
      figures.Add("running (each tick)", LetTimePass(ui, 500));
      figures.AddTimed("Escape", [&] { ui.PressKey(VK_ESCAPE); });
      LetTimePass(ui, 100);
    }

    // A run of the last cue to its end: the tick in which it ends.
    ui.PressKey(VK_RIGHT);
    ui.PressKey(VK_RIGHT);
    ui.PressKey(VK_RIGHT);
    ui.PressKey(VK_RIGHT);
    LetTimePass(ui, 100);
    ui.Click(IDC_TIMER);
    figures.Add("run's end (tick)",
                LetTimePass(ui, 6000, [&] { return ui.Text(IDC_TIMER) == "Start Timer"; }));

    // Without timing: typed times and slider moves, the movie paused (the
    // field and the slider take no input while it plays).
    ui.OpenCueFile(ui.files.Write("notes.txt", kUntimedScript));
    LetTimePass(ui, 100);
    if (!ui.Visible(IDC_PLAY)) std::printf("the movie's own controls are not offered\n");
    // A time past the movie's end is refused: the field takes back its text.
    for (const char* time : kTypedTimes) {
      const std::string before = ui.Text(IDC_MOVIE_TIME);
      ui.Type(IDC_MOVIE_TIME, time);
      figures.AddTimed("typed time (paused)", [&] { ui.Focus(IDC_CUE_TEXT); });
      LetTimePass(ui, 300);
      const bool inMovie = std::stod(time + 5) <= ui.dlg->movieDuration;  // "0:00:ss.s"
      const std::string expected = inMovie ? std::string("0") + time : before;
      if (ui.Text(IDC_MOVIE_TIME).rfind(expected, 0) != 0) {
        std::printf("typed %s, but the time field shows %s\n", time, ui.Text(IDC_MOVIE_TIME).c_str());
      }
    }
    for (int position : {300, 700, 100, 500}) {
      figures.AddTimed("slider (paused)", [&] { ui.MoveSlider(IDC_MOVIE_POS, position); });
      LetTimePass(ui, 300);
    }
    // Play, and pause again where it got to.
    figures.AddTimed("PLAY", [&] { ui.Click(IDC_PLAY); });
    LetTimePass(ui, 1000);
    figures.AddTimed("PAUSE", [&] { ui.Click(IDC_PLAY); });
    Report(state, movie, figures);
    ui.dlg.reset();
    SetNotifyPoster(nullptr);
  }
}

void BM_ActionsH264LongGop1080p(benchmark::State& state) { DriveTheWindow(state, "action-h264-1080p.mp4"); }
void BM_ActionsProRes1080p(benchmark::State& state) { DriveTheWindow(state, "action-prores-1080p.mov"); }
void BM_ActionsH264LongGop2160p(benchmark::State& state) { DriveTheWindow(state, "action-h264-2160p.mp4"); }

BENCHMARK(BM_ActionsH264LongGop1080p)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_ActionsProRes1080p)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_ActionsH264LongGop2160p)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
