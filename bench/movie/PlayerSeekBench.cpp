// Seek latency of the windowless player, from the Seek call until the frame at
// the position is shown, and the time to open a movie as "Open movie" does
// (Open and PrepareVideo, first frame shown). The video is drawn off-screen,
// as velta-probe --headless does; the movies are the test fixtures.
//
// Seeks go to positions spread over the movie with a fixed seed. Besides the
// mean per iteration, each run reports the median and the 95th percentile of
// its seeks in ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "movie/CDSWindowless.h"
#include "movie/MediaUnits.h"
#include "movie/RendererSelection.h"
#include "platform/media/Com.h"
#include "platform/media/MediaProbe.h"
#include "platform/media/MediaSettings.h"

namespace {

using Clock = std::chrono::steady_clock;

HWND const kPane = reinterpret_cast<HWND>(0x5A1E);

std::string MoviePath(const char* name) { return std::string(VELTA_BENCH_MOVIE_DIR) + "/" + name; }

void StartMedia() {
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  for (MediaOutput output : {MediaOutput::EVR, MediaOutput::VMR9, MediaOutput::VMR7, MediaOutput::Legacy,
                             MediaOutput::Audio}) {
    SetMediaOutputElement(output, "fakesink sync=true");
  }
  RendererMode = 0;
  DoubleOpen = false;
}

bool OpenAndPrepare(CDSWindowless& player, const char* movie) {
  player.AttachWindow(kPane);
  int width = 0;
  int height = 0;
  double fps = 0;
  double seconds = 0;
  return player.Open(MoviePath(movie).c_str(), &width, &height, &fps, &seconds) &&
         player.PrepareVideo(width, height);
}

bool Shows(CDSWindowless& player, REFERENCE_TIME position) {
  ShownFrame frame;
  return GetShownFrame(player.Engine()->graph, &frame) == S_OK && frame.start <= position &&
         position < frame.start + frame.duration;
}

double Percentile(std::vector<double> samples, double fraction) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  const auto index = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5);
  return samples[std::min(index, samples.size() - 1)];
}

void SeekToFrameShown(benchmark::State& state, const char* movie, double length) {
  StartMedia();
  CDSWindowless player;
  if (!OpenAndPrepare(player, movie)) {
    state.SkipWithError("the movie did not open");
    return;
  }
  std::mt19937 random(7);
  std::uniform_real_distribution<double> spread(0.0, length);
  std::vector<double> samples;
  for (auto _ : state) {
    const double seconds = spread(random);
    const REFERENCE_TIME position = WindowlessTimeFromSeconds(seconds);
    const auto start = Clock::now();
    player.Seek(seconds);
    while (!Shows(player, position) && Clock::now() - start < std::chrono::seconds(5)) {
    }
    const std::chrono::duration<double> elapsed = Clock::now() - start;
    state.SetIterationTime(elapsed.count());
    samples.push_back(elapsed.count() * 1000.0);
  }
  state.counters["median_ms"] = Percentile(samples, 0.5);
  state.counters["p95_ms"] = Percentile(samples, 0.95);
}

void OpenMovie(benchmark::State& state, const char* movie) {
  StartMedia();
  std::vector<double> samples;
  for (auto _ : state) {
    const auto start = Clock::now();
    CDSWindowless player;
    if (!OpenAndPrepare(player, movie)) {
      state.SkipWithError("the movie did not open");
      return;
    }
    const std::chrono::duration<double> elapsed = Clock::now() - start;
    state.SetIterationTime(elapsed.count());
    samples.push_back(elapsed.count() * 1000.0);
  }
  state.counters["median_ms"] = Percentile(samples, 0.5);
  state.counters["p95_ms"] = Percentile(samples, 0.95);
}

// H.264 with one key frame in 10 s and B-frames: the worst case for a seek.
BENCHMARK_CAPTURE(SeekToFrameShown, LongGopH264, "longgop.mp4", 9.99)
    ->UseManualTime()->Iterations(60)->Unit(benchmark::kMillisecond);
// MJPEG: every frame a key frame.
BENCHMARK_CAPTURE(SeekToFrameShown, Mjpeg, "av25.avi", 3.99)
    ->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenMovie, H264WithAac, "av25.mp4")
    ->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenMovie, MjpegWithPcm, "av25.avi")
    ->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
