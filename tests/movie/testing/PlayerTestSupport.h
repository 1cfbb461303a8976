// What the player tests share: the generated movies, a fixture that starts the
// media runtime with the video renderers mapped to off-screen test sinks, and
// a callback that records the events delivered to it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "movie/CDSWindowed.h"
#include "movie/CDSWindowless.h"
#include "movie/GraphEventCallback.h"
#include "platform/media/MediaProbe.h"

namespace player_test {

// A movie made by tests/fixtures/make-movies.sh.
std::string MoviePath(const char* name);

// What Open wrote; -1 where it wrote nothing.
struct MovieFacts {
  int width = -1;
  int height = -1;
  double fps = -1;
  double seconds = -1;
};

// Stands for the movie pane when no real window is needed.
inline HWND FakePane() { return reinterpret_cast<HWND>(0x5A1E); }
// Makes every window resolve to a native window id of this value, so that the
// renderers take it (their sinks here are off-screen and never draw into it).
// The fixture's TearDown puts the resolver back.
void ResolveWindowsTo(std::uintptr_t nativeWindow);

// Every test starts with free renderer selection and without the double open
// (the tests of the double open arm it themselves); both are put back after.
class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A windowless player attached to the pane, with the movie open.
  std::unique_ptr<CDSWindowless> OpenWindowless(const char* movie, MovieFacts* facts = nullptr,
                                                HWND pane = FakePane());
  // A windowed player attached to the pane, with the movie open.
  std::unique_ptr<CDSWindowed> OpenWindowed(const char* movie, MovieFacts* facts = nullptr,
                                            HWND pane = FakePane());

 private:
  int savedMode_ = 0;
  bool savedDoubleOpen_ = true;
};

// Play, and wait (up to 20 s) until the movie runs. The first Play of a movie
// that shows no frame yet answers false (the pipeline is still decoding it:
// Run answers S_FALSE) and plays all the same; true when the player and its
// pipeline are running by the end of the wait.
bool StartsPlaying(CDSWindowless& player);

// The frame the player's video renderer shows once its pipeline has settled
// (a seek only starts the decoding of the frame at the new position).
ShownFrame FrameShownBy(CDSWindowless& player);

class RecordingCallback : public GraphEventCallback {
 public:
  void OnEvent(long code, LONG_PTR param1, LONG_PTR param2) override;
  std::vector<long> codes;
};

}  // namespace player_test
