// A real player seen from outside: every operation goes straight to the
// player inside, and the pipeline events it hands to the movie pane are noted
// on their way, so that a test can tell which event ended a run.
#pragma once

#include <memory>
#include <vector>

#include "movie/CDS.h"

class ObservedPlayer final : public CDS {
 public:
  // `codes` collects the event codes delivered to the pane; it must outlive
  // the player.
  ObservedPlayer(std::unique_ptr<CDS> inner, std::vector<long>* codes);

  bool SetVideoSize(int width, int height) override;
  bool Open(const char* path, int* width, int* height, double* fps, double* seconds) override;
  bool PrepareVideo(int width, int height) override;
  void ClearPath() override;
  bool Seek(double seconds) override;
  bool Play() override;
  bool Pause() override;
  bool Stop() override;
  bool SetVolume(int level) override;
  bool GetPosition(double* seconds) override;
  bool GetFramePosition(double* seconds) override;
  bool AttachWindow(HWND window) override;
  bool Reset() override;
  void PaintVideo(HDC dc) override;
  void GetRendererName(char* out) override;
  HRESULT DrainEvents(GraphEventCallback* callback) override;

  CDS* Inner() const { return inner_.get(); }

 private:
  std::unique_ptr<CDS> inner_;
  std::vector<long>* codes_;
};
