// The player tried first for every movie: a GraphPlayer whose graph ends in a
// windowless video renderer drawing into the movie pane. Its state is the
// graph player's PlayState; Play, Pause and Stop refuse a transition that
// state does not allow, and change nothing then.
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

  // The graph player (null before AttachWindow); for tests and the probe.
  GraphPlayer* Engine() const { return graphPlayer.get(); }

 private:
  void DeleteGraphPlayer();

  std::unique_ptr<GraphPlayer> graphPlayer;
  bool openTimedOut = false;
};
