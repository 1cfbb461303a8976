// The player tried first for every movie: a GraphPlayer whose graph ends in a
// windowless video renderer drawing into the movie pane. Its state is the
// graph player's PlayState; Play, Pause and Stop refuse a transition that
// state does not allow, and change nothing then.
//
// Beside it the player can keep a standby: a second graph player on the same
// movie and renderer, paused at the cue the operator will most likely go to
// next, its picture parked outside the pane. A seek to that position swaps
// the two (the standby's picture moves into the pane, the other's out), so the
// frame is there at once instead of after a second of decoding; the graph let
// go becomes the standby, sent to the next position asked for. A renderer
// whose sink draws over the whole pane wherever it is placed gets no standby.
#pragma once

#include <memory>

#include "movie/CDSBase.h"
#include "movie/GraphPlayer.h"

class CDSWindowless final : public CDSBase {
 public:
  CDSWindowless() = default;
  ~CDSWindowless() override;  // the graph player torn down and deleted, then the base

  bool SetVideoSize(int width, int height) override;
  bool Open(const char* path, int* width, int* height, double* fps, double* seconds) override;
  bool PrepareVideo(int width, int height) override;
  bool Seek(double seconds) override;
  bool Play() override;
  bool Pause() override;
  bool Stop() override;
  // Remembered, and applied at once when the movie has audio.
  bool SetVolume(int level) override;
  bool GetPosition(double* seconds) override;
  bool GetFramePosition(double* seconds) override;
  // Makes a new graph player for the window (video and events).
  bool AttachWindow(HWND window) override;
  bool Reset() override;
  void PaintVideo(HDC dc) override;
  void GetRendererName(char* out) override;
  HRESULT DrainEvents(GraphEventCallback* callback) override;
  bool OpenTimedOut() const override { return openTimedOut; }
  // The first call after an open opens the standby (waits as an open does,
  // movie/FirstFrame.h); later ones only send it to the new position and
  // return at once. False without a movie or when the standby cannot be had.
  bool KeepStandbyAt(double seconds) override;

  // The graph player (null before AttachWindow); for tests and the probe.
  GraphPlayer* Engine() const { return graphPlayer.get(); }
  // The standby's graph player (null when there is none); for tests.
  GraphPlayer* Standby() const { return standby.get(); }

 private:
  void DeleteGraphPlayer();
  void DropStandby();
  bool OpenStandby();
  // Whether a seek to position is the standby's to show, and if so the swap.
  bool SwapInStandby(REFERENCE_TIME position);
  // The picture's place in the pane, and the standby's outside it.
  RECT Placement() const;
  RECT ParkedPlacement() const;

  std::unique_ptr<GraphPlayer> graphPlayer;
  std::unique_ptr<GraphPlayer> standby;
  REFERENCE_TIME standbyPosition = -1;  // where the standby was sent; -1: nowhere yet
  bool standbyRefused = false;          // its open failed: not tried again before the next open
  bool placed = false;                  // SetVideoSize has given the picture's size
  int placedWidth = 0;
  int placedHeight = 0;
  bool openTimedOut = false;
};
