// What the seek benchmarks share: the windowless player drawing off-screen
// (as velta-probe --headless does), opened as "Open movie" opens it, whether
// it shows the frame a position lies in, and the percentiles they report.
#pragma once

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "movie/CDSWindowless.h"
#include "movie/RendererSelection.h"
#include "platform/media/Com.h"
#include "platform/media/MediaProbe.h"
#include "platform/media/MediaSettings.h"

inline void StartOffScreenMedia() {
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  DrawVideoOffScreen();
  PlaySoundOffScreen();
  RendererMode = 0;
  DoubleOpen = false;
}

// Open and PrepareVideo, the first frame shown.
inline bool OpenAndPrepare(CDSWindowless& player, const std::string& path) {
  static HWND const pane = reinterpret_cast<HWND>(0x5A1E);
  player.AttachWindow(pane);
  int width = 0;
  int height = 0;
  double fps = 0;
  double seconds = 0;
  return player.Open(path.c_str(), &width, &height, &fps, &seconds) && player.PrepareVideo(width, height);
}

// Whether the frame on screen is the one whose display interval holds the position.
inline bool Shows(CDSWindowless& player, REFERENCE_TIME position) {
  ShownFrame frame;
  return GetShownFrame(player.Engine()->graph, &frame) == S_OK && frame.start <= position + kRoundedStampSlack &&
         position < frame.start + frame.duration;
}

// Waits until the frame at the position is shown, at most giveUp; true when
// it is. Polls every millisecond: a spinning wait would take one of the
// decoder's cores.
inline bool WaitUntilShown(CDSWindowless& player, REFERENCE_TIME position, std::chrono::milliseconds giveUp) {
  const auto start = std::chrono::steady_clock::now();
  while (!Shows(player, position)) {
    if (std::chrono::steady_clock::now() - start >= giveUp) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

inline double Percentile(std::vector<double> samples, double fraction) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  const auto index = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5);
  return samples[std::min(index, samples.size() - 1)];
}
