// One movie opened as the main window's "Open movie" opens it, in a hidden
// window of the window core standing in for the movie pane: the windowless
// player first, with the renderer mode given, the windowed player when it
// fails; the double open armed as at program start.
#pragma once

#include <memory>
#include <string>

#include "movie/CDSWindowed.h"
#include "movie/CDSWindowless.h"
#include "platform/core/headless/HeadlessBackend.h"
#include "tools/velta-probe/ProbeReport.h"

class ProbeSession {
 public:
  // The window core's headless backend and a hidden pane window; the media
  // runtime with the real players' settings.
  ProbeSession();
  ~ProbeSession();
  ProbeSession(const ProbeSession&) = delete;
  ProbeSession& operator=(const ProbeSession&) = delete;

  HWND Pane() const { return pane_; }

  // Open and PrepareVideo at the native size; false when neither player could.
  bool OpenMovie(const char* path, int rendererMode);
  // What the player reported and which renderer shows the movie.
  ProbeResult Facts() const;
  // Seeks through the player and waits (up to 5 s) until the frame at the
  // position is shown.
  ProbeSeek SeekAndWait(double seconds);

 private:
  IUnknown* MovieGraph() const;
  void PumpPosted();

  HeadlessBackend backend_;
  HWND pane_ = nullptr;
  std::unique_ptr<CDSWindowless> windowless_;
  std::unique_ptr<CDSWindowed> windowed_;
  CDS* player_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  double fps_ = 0;
  double seconds_ = 0;
};
