// Exact seeks in the production formats, Velta's windowless player beside
// Debian's mpv on the same files and the same positions. For each movie, 30
// positions spread over it with a fixed seed, each sought by Velta and then by
// mpv before the next; Velta's seek ends when the frame
// whose display interval holds the position is shown (a seek that has not
// shown it after 30 s counts as not exact), mpv's at its "playback-restart"
// event. Reported per movie: medians and 95th percentiles in ms, the ratio of
// the medians (Velta / mpv: below 1, Velta is faster) and how many of Velta's
// seeks showed the right frame. Without mpv (scripts/install-deps --bench) only
// Velta's figures are given.
//
// mpv's seeks are checked too: one is exact when mpv shows the frame Velta
// shows or the one after it (mpv's hr-seek shows the first frame that starts
// at or after the position). Its MPEG program and transport stream demuxers
// start a seek at the first key frame after the time they are asked for, so
// with nothing more mpv shows the next group's key frame, up to half a second
// late, having decoded one frame. A row in which any of mpv's seeks is not
// exact is made again, Velta's seeks too, with mpv's demuxer asked for an
// earlier time (its --hr-seek-demuxer-offset, the next of kMpvDemuxerOffsets),
// so that both players are timed doing the same work: the row reports the
// offset it took and how many of mpv's seeks were exact.
//
// The OnScreen rows make the same seeks with the renderers an operator has:
// the GL renderer drawing into a real X window on the display that DISPLAY
// names (Xvfb's software GL here), the sound into an off-screen sink; mpv's
// figures there are its null output's, as in the other rows. Without a
// display they are skipped.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/movie/MpvPeer.h"
#include "bench/movie/WindowlessSeeks.h"
#include "movie/MediaUnits.h"
#include "platform/media/MediaSettings.h"
#include "tests/platform/media/testing/XTestWindow.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPositions = 30;
constexpr std::chrono::milliseconds kSeekGiveUp{30000};

std::string MoviePath(const char* name) { return std::string(VELTA_BENCH_MOVIE_DIR) + "/" + name; }

std::vector<double> Positions(double length) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> spread(0.0, length);
  std::vector<double> positions;
  for (int i = 0; i < kPositions; ++i) positions.push_back(spread(random));
  return positions;
}

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

enum class Drawing { OffScreen, OnScreen };

// The window the on-screen seeks draw into, a quarter of a 1080p screen as
// the pane often is; kept for the process, as a program's pane is. The
// outputs are set at every call: an off-screen row in between sets its own.
bool DrawOnScreen() {
  static std::unique_ptr<media_test::XTestWindow> pane;
  if (pane == nullptr) {
    if (std::getenv("DISPLAY") == nullptr) return false;
    auto window = std::make_unique<media_test::XTestWindow>();
    if (!window->Open(960, 540)) return false;
    pane = std::move(window);
  }
  StartOffScreenMedia();  // the rest of its set-up (COM, the player's choices)
  ResetMediaOutputElements();
  PlaySoundOffScreen();
  SetNativeWindowResolver([id = pane->Id()](HWND) { return id; });
  return true;
}

// The earliest that makes every one of mpv's seeks exact is taken, each
// offset costing mpv a little more decoding than the one before.
constexpr double kMpvDemuxerOffsets[] = {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1, 1.5, 2.5};

// What one pass over the positions measured.
struct Row {
  std::vector<double> velta;
  std::vector<double> mpv;
  std::chrono::duration<double> veltaTotal{0};
  int exact = 0;
  int mpvExact = 0;
  bool mpvRan = false;
};

// Whether mpv showed Velta's frame (`shown`, on the movie's timeline) or the
// next one, give or take a millisecond.
bool MpvShowsTheFrame(double mpvSeconds, const ShownFrame& shown) {
  const double mpvTime = mpvSeconds * 1000.0 * static_cast<double>(kUnitsPerMillisecond);
  const double slack = static_cast<double>(kUnitsPerMillisecond);
  return mpvTime >= static_cast<double>(shown.start) - slack &&
         mpvTime <= static_cast<double>(shown.start + shown.duration) + slack;
}

// Both players, fresh, over the positions; false (with the state's error
// set) when one of them could not go on.
bool MeasureRow(benchmark::State& state, const char* movie, const std::vector<double>& positions,
                double mpvDemuxerOffset, Row* row) {
  CDSWindowless player;
  if (!OpenAndPrepare(player, MoviePath(movie))) {
    state.SkipWithError("Velta did not open the movie");
    return false;
  }
  std::unique_ptr<MpvPeer> peer;
  if (MpvPeer::Available()) {
    peer = std::make_unique<MpvPeer>();
    if (!peer->OpenBlocking(MoviePath(movie), mpvDemuxerOffset)) {
      state.SkipWithError("mpv did not open the movie");
      return false;
    }
  }
  // Each position by both, one right after the other, so that the shared
  // machine's load drifting during a row weighs on both alike.
  for (double seconds : positions) {
    const REFERENCE_TIME position = WindowlessTimeFromSeconds(seconds);
    const auto start = Clock::now();
    player.Seek(seconds);
    const bool shown = WaitUntilShown(player, position, kSeekGiveUp);
    row->veltaTotal += Clock::now() - start;
    row->velta.push_back(MillisecondsSince(start));
    if (shown) ++row->exact;
    if (peer == nullptr) continue;
    const auto mpvStart = Clock::now();
    if (!peer->SeekBlocking(seconds)) {
      state.SkipWithError("mpv did not finish a seek");
      return false;
    }
    row->mpv.push_back(MillisecondsSince(mpvStart));
    // Judged by Velta's frame, which Shows has checked against the position.
    ShownFrame frame;
    double mpvSeconds = 0;
    if (shown && GetShownFrame(player.Engine()->graph, &frame) == S_OK && peer->ShownSecondsBlocking(&mpvSeconds) &&
        MpvShowsTheFrame(mpvSeconds, frame)) {
      ++row->mpvExact;
    }
  }
  row->mpvRan = peer != nullptr;
  return true;
}

void SeekBesideMpv(benchmark::State& state, const char* movie, double length, Drawing drawing) {
  if (drawing == Drawing::OnScreen) {
    if (!DrawOnScreen()) {
      state.SkipWithError("needs an X display (DISPLAY)");
      return;
    }
  } else {
    SetNativeWindowResolver(nullptr);
    StartOffScreenMedia();
  }
  const std::vector<double> positions = Positions(length);
  Row row;
  double offset = 0;
  for (auto _ : state) {
    for (double tried : kMpvDemuxerOffsets) {
      row = Row{};
      offset = tried;
      if (!MeasureRow(state, movie, positions, offset, &row)) return;
      if (!row.mpvRan || row.mpvExact == static_cast<int>(positions.size())) break;
    }
    state.SetIterationTime(row.veltaTotal.count());
  }
  state.counters["velta_median_ms"] = Percentile(row.velta, 0.5);
  state.counters["velta_p95_ms"] = Percentile(row.velta, 0.95);
  state.counters["exact"] = row.exact;
  state.counters["seeks"] = static_cast<double>(row.velta.size());
  if (row.mpvRan) {
    state.counters["mpv_median_ms"] = Percentile(row.mpv, 0.5);
    state.counters["mpv_p95_ms"] = Percentile(row.mpv, 0.95);
    state.counters["mpv_exact"] = row.mpvExact;
    state.counters["mpv_demuxer_offset_s"] = offset;
    state.counters["ratio"] = Percentile(row.velta, 0.5) / Percentile(row.mpv, 0.5);
  } else {
    state.SetLabel("mpv not found: scripts/install-deps --bench");
  }
}

#define SEEK_BESIDE_MPV(name, file, length)                                                             \
  BENCHMARK_CAPTURE(SeekBesideMpv, name, file, length, Drawing::OffScreen)                             \
      ->UseManualTime()                                                                                \
      ->Iterations(1)                                                                                  \
      ->Unit(benchmark::kMillisecond)
#define SEEK_ON_SCREEN_BESIDE_MPV(name, file, length)                                                  \
  BENCHMARK_CAPTURE(SeekBesideMpv, name##_OnScreen, file, length, Drawing::OnScreen)                   \
      ->UseManualTime()                                                                                \
      ->Iterations(1)                                                                                  \
      ->Unit(benchmark::kMillisecond)

SEEK_BESIDE_MPV(H264_1080p25_Gop250, "seek-h264-1080p25.mp4", 19.9);
SEEK_BESIDE_MPV(H264_1080p23976, "seek-h264-1080p23976.mp4", 19.9);
SEEK_BESIDE_MPV(Hevc_1080p25_Gop250, "seek-hevc-1080p25.mp4", 19.9);
SEEK_BESIDE_MPV(H264_2160p25_Gop250, "seek-h264-2160p25.mp4", 9.9);
SEEK_BESIDE_MPV(ProRes422Proxy_1080p25, "seek-prores-1080p25.mov", 9.9);
SEEK_BESIDE_MPV(DNxHD_1080p25, "seek-dnxhd-1080p25.mov", 9.9);
SEEK_BESIDE_MPV(Vp9_720p25_WebM, "seek-vp9-720p25.webm", 9.9);
SEEK_BESIDE_MPV(Mpeg2_576i_ProgramStream, "seek-mpeg2-576i.mpg", 9.9);
SEEK_BESIDE_MPV(Mpeg2_576i_TransportStream, "seek-mpeg2-576i.ts", 9.9);
SEEK_BESIDE_MPV(H264_1080p_VariableRate, "seek-h264-1080p-vfr.mp4", 23.2);
SEEK_ON_SCREEN_BESIDE_MPV(H264_1080p25_Gop250, "seek-h264-1080p25.mp4", 19.9);
SEEK_ON_SCREEN_BESIDE_MPV(Hevc_1080p25_Gop250, "seek-hevc-1080p25.mp4", 19.9);
SEEK_ON_SCREEN_BESIDE_MPV(ProRes422Proxy_1080p25, "seek-prores-1080p25.mov", 9.9);

}  // namespace

BENCHMARK_MAIN();
