// The movie player as the main window sees it: seconds, pixels and a volume
// level of 0..10000. Two players implement it (windowless and windowed); the
// run engine and the tests know only this interface.
#pragma once

#include "movie/GraphEventCallback.h"
#include "platform/core/WinTypes.h"

class CDS {
 public:
  virtual ~CDS() = default;                                          // slot 0
  virtual bool SetVideoSize(int width, int height) = 0;              // slot 1
  virtual bool Open(const char* path, int* width, int* height,
                    double* fps, double* seconds) = 0;               // slot 2
  virtual bool PrepareVideo(int width, int height) = 0;              // slot 3
  virtual void ClearPath() = 0;                                      // slot 4
  virtual bool Seek(double seconds) = 0;                             // slot 5
  virtual bool Play() = 0;                                           // slot 6
  virtual bool Pause() = 0;                                          // slot 7
  virtual bool Stop() = 0;                                           // slot 8
  virtual bool SetVolume(int level) = 0;                             // slot 9
  virtual bool GetPosition(double* seconds) = 0;                     // slot 10
  virtual bool AttachWindow(HWND window) = 0;                        // slot 11
  virtual bool Reset() = 0;                                          // slot 12
  virtual void PaintVideo(HDC dc) = 0;                               // slot 13
  virtual void GetRendererName(char* out) = 0;                       // slot 14: 256-byte buffer
  virtual HRESULT DrainEvents(GraphEventCallback* callback) = 0;     // slot 15
  // The start, in seconds of the movie, of the frame on screen now (not the
  // clock's position, which runs ahead of it between frames). False when no
  // frame has been shown yet.
  virtual bool GetFramePosition(double* seconds) = 0;                // slot 16
  // Whether the last Open failed because the file said nothing at all (no
  // data came within the open's wait): another player would wait as long
  // for the same file.
  virtual bool OpenTimedOut() const { return false; }                // slot 17
  // The position the operator will most likely ask for next (the next cue's
  // start): a player that can keeps it ready, so that a seek there shows its
  // frame at once. False when the player does not (a seek there then decodes
  // as any other).
  virtual bool KeepStandbyAt(double) { return false; }               // slot 18
};
