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

#include "bench/movie/WindowlessSeeks.h"
#include "movie/MediaUnits.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string MoviePath(const char* name) { return std::string(VELTA_BENCH_MOVIE_DIR) + "/" + name; }

void SeekToFrameShown(benchmark::State& state, const char* movie, double length) {
  StartOffScreenMedia();
  CDSWindowless player;
  if (!OpenAndPrepare(player, MoviePath(movie))) {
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
    WaitUntilShown(player, position, std::chrono::seconds(5));
    const std::chrono::duration<double> elapsed = Clock::now() - start;
    state.SetIterationTime(elapsed.count());
    samples.push_back(elapsed.count() * 1000.0);
  }
  state.counters["median_ms"] = Percentile(samples, 0.5);
  state.counters["p95_ms"] = Percentile(samples, 0.95);
}

void OpenMovie(benchmark::State& state, const char* movie) {
  StartOffScreenMedia();
  std::vector<double> samples;
  for (auto _ : state) {
    const auto start = Clock::now();
    CDSWindowless player;
    if (!OpenAndPrepare(player, MoviePath(movie))) {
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
