// The main window with the program's own players on the real media layer:
// the dialog runs on the headless core with its virtual clock, the players
// play the generated movies through GStreamer, and every video renderer is
// mapped to an off-screen sink that keeps the frame shown and plays on the
// pipeline's clock, so no display is needed. Each player is observed on its
// way to the dialog (ObservedPlayer), so tests see which pipeline events the
// movie pane was handed.
//
// The pipeline runs on real time while the dialog's clock stands still until
// a test advances it: whatever the pipeline announces (its end, an error)
// reaches the dialog only as the movie pane's posted WM_APP + 1, so tests wait
// for it with PumpUntil, which runs the dialog's queue and waits for the posts
// in between, up to a real-time limit.
//
//   ASSERT_TRUE(ui.Start());           // SetUp has installed the players
//   ASSERT_TRUE(OpenMovie("av25.mp4"));
//   ui.Click(IDC_TIMER);
//   ASSERT_TRUE(PumpUntil([&] { return ui.Text(IDC_TIMER) == "Start Timer"; }));  // the movie ended
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "movie/CDS.h"
#include "platform/media/MediaProbe.h"
#include "tests/testing/DialogDriver.h"

namespace integration {

// How long the pipeline may take to announce something a test waits for (a
// 4 s movie reaching its end from 3 s, under the sanitizers).
constexpr std::chrono::milliseconds kPipelineLimit{15000};

// A movie made by tests/fixtures/make-movies.sh.
std::string MoviePath(const char* name);

class RealMovieDialog : public ::testing::Test {
 protected:
  RealMovieDialog();
  ~RealMovieDialog() override;
  void SetUp() override;
  void TearDown() override;

  // "Open movie", the file dialog answered with the generated movie; true
  // when the movie is loaded afterwards.
  bool OpenMovie(const char* movie);

  // Runs the dialog's queue until `done` holds, waiting for the pipeline's
  // posts (or a short while, for progress that posts nothing) in between;
  // false when the limit passed first.
  bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = kPipelineLimit);

  // Lets the dialog's clock go with real time, as the program's does: the
  // virtual clock is advanced by the real time that passed, again and again,
  // with the pipeline's posts handled in between, until `done` holds; false
  // when the limit passed first. For runs that follow the playing movie.
  bool PlayInRealTime(const std::function<bool()>& done, std::chrono::milliseconds limit = kPipelineLimit);

  // The dialog's player's graph (either player); null without one.
  IUnknown* MovieGraph() const;
  // The frame its video renderer shows now; start -1 when none is known.
  ShownFrame FrameShown() const;
  // The pipeline's state once settled (State_Stopped, _Paused, _Running); -1
  // without a graph.
  long PipelineState() const;
  // Seeks that reached the pipeline of the dialog's player so far; -1 without one.
  int PipelineSeeks() const;
  // Sets the caps of the element of that name in the dialog's player's
  // pipeline (a capsfilter in a video output); false when there is none.
  bool SetElementCaps(const char* name, const char* caps) const;
  // Whether the dialog's player is the windowless one.
  bool PlaysWindowless() const;
  // What Ctrl+Shift+F1 shows.
  std::string RendererInfo();
  // The event codes the movie pane was handed so far (1 the movie's end, 3 an
  // error), in order, from every player of the test.
  const std::vector<long>& PaneEvents() const { return paneEvents_; }

  std::unique_ptr<DialogDriver> driver_;
  DialogDriver& ui;

 private:
  // The real player behind the dialog's one (null without one).
  CDS* RealPlayer() const;

  std::vector<long> paneEvents_;
  int savedMode_ = 0;
  bool savedDoubleOpen_ = true;
};

// Seconds in 100-ns units, as the media layer counts.
constexpr LONGLONG Units(double seconds) { return static_cast<LONGLONG>(seconds * 10'000'000.0 + 0.5); }

}  // namespace integration
