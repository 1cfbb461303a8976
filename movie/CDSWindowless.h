// The player tried first for every movie: a GraphPlayer whose graph ends in a
// windowless video renderer drawing into the movie pane. Its state is the
// graph player's PlayState; Play, Pause and Stop refuse a transition that
// state does not allow, and change nothing then.
//
// Beside it the player can keep standbys: graph players on the same movie and
// renderer, each paused at a position the operator is likely to ask for next
// (the next cue's start, the previous one's), their pictures parked outside
// the pane. A seek to such a position swaps that standby with the graph in the
// pane (its picture moves in, the other's out), so the frame is there at once
// instead of after a second of decoding; the graph let go becomes a standby
// where it stood. One standby always; a second only when the memory available
// leaves room for it (StandbyRoom.h). A renderer whose sink draws over the
// whole pane wherever it is placed gets none.
#pragma once

#include <memory>
#include <vector>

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
  // A standby kept there already is left there; otherwise the first calls
  // after an open open a standby (each waits as an open does,
  // movie/FirstFrame.h), and later ones send the standby asked for least
  // recently there, returning at once. False without a movie or when no
  // standby can be had.
  bool KeepStandbyAt(double seconds) override;

  // The graph player (null before AttachWindow); for tests and the probe.
  GraphPlayer* Engine() const { return graphPlayer.get(); }
  // The standby sent to that position (null when there is none), and how
  // many there are; for tests and benchmarks.
  GraphPlayer* StandbyAt(double seconds) const;
  int StandbyCount() const { return static_cast<int>(standbys.size()); }

 private:
  void DeleteGraphPlayer();
  struct Standby {
    std::unique_ptr<GraphPlayer> graph;
    REFERENCE_TIME position = -1;  // where it was sent or stood; -1: nowhere known
    unsigned lastAsked = 0;        // the KeepStandbyAt call that last asked for it
  };
  void DropStandbys();
  void DropStandby(Standby* standby);
  // A new standby graph player; null when it cannot be opened.
  std::unique_ptr<GraphPlayer> OpenStandby();
  bool RoomForAnotherStandby() const;
  Standby* StandbyFor(REFERENCE_TIME position);
  // Whether a seek to position is a standby's to show, and if so the swap.
  bool SwapInStandby(REFERENCE_TIME position);
  // The picture's place in the pane, and the standby's outside it.
  RECT Placement() const;
  RECT ParkedPlacement() const;

  std::unique_ptr<GraphPlayer> graphPlayer;
  std::vector<Standby> standbys;
  unsigned standbyAsks = 0;
  bool standbyRefused = false;         // an open failed: none opened again before the next movie
  REFERENCE_TIME shownPosition = -1;   // where the graph in the pane stands; -1: unknown or playing
  bool placed = false;                  // SetVideoSize has given the picture's size
  int placedWidth = 0;
  int placedHeight = 0;
  bool openTimedOut = false;
};
