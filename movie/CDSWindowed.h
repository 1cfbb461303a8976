// The fallback player: the pipeline builds the whole graph for the file by
// itself and its video window becomes a child of the movie pane. Its renderer
// is reported as "Legacy Video Renderer". It has no state of its own and
// follows the pipeline's: stopped after Open, paused after PrepareVideo, after
// every Seek and every paint that found it not running, running after Play.
#pragma once

#include "movie/CDSBase.h"

class CDSWindowed final : public CDSBase {
 public:
  CDSWindowed() = default;
  ~CDSWindowed() override;  // ReleaseInterfaces, then the base

  bool SetVideoSize(int width, int height) override;
  bool Open(const char* path, int* width, int* height, double* fps, double* seconds) override;
  bool PrepareVideo(int width, int height) override;
  // Seeks in whole milliseconds and always ends paused on the new frame.
  bool Seek(double seconds) override;
  bool Play() override;
  bool Pause() override;
  bool Stop() override;
  bool SetVolume(int level) override;
  bool GetPosition(double* seconds) override;
  bool GetFramePosition(double* seconds) override;
  // Re-cues the current frame whenever the movie is not running.
  void PaintVideo(HDC dc) override;
  void GetRendererName(char* out) override;
  HRESULT DrainEvents(GraphEventCallback* callback) override;

 private:
  // Lets go of the pipeline interfaces and forgets the movie. While DoubleOpen
  // is set the video window is abandoned on the pane instead of released.
  void ReleaseInterfaces();

  IMediaControl* control = nullptr;     // owned
  IMediaSeeking* seeking = nullptr;     // owned
  IBasicVideo* video = nullptr;         // owned
  IBasicAudio* audio = nullptr;         // owned
  IVideoWindow* videoWindow = nullptr;  // owned; obtained by PrepareVideo
};
