// A movie player for tests: it plays nothing, reports every call it gets and
// answers as the test tells it. Every player the makers create shares one
// PlayerScript, so what a player was asked stays readable after the main
// window has deleted it.
//
//   auto script = std::make_shared<PlayerScript>();
//   InstallRecordingPlayers(script);        // both makers now give RecordingPlayers
//   script->windowless.duration = 125.0;    // the next Open reports a 125 s movie
//   ... drive the dialog ...
//   EXPECT_EQ(script->CallsOf("Seek"), (std::vector<std::string>{"Seek 12.5"}));
//
// Its transport is a small model of a real player: Seek moves the position
// (when the answer is true), Play runs it on with the tick counter, Pause
// holds it. GetPosition reports that position unless the test fixes another
// answer; GetFramePosition the start of the frame (at the answers' fps) that
// position lies in. A test can make the modelled movie start late after Play
// (the pipeline's start-up) and run at its own speed (a clock that drifts from
// the tick counter).
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "movie/CDS.h"

// How one kind of player answers.
struct PlayerAnswers {
  bool open = true;
  bool openTimedOut = false;  // with open false: the file said nothing
  int width = 320;
  int height = 240;
  double fps = 25.0;
  double duration = 60.0;
  bool prepareVideo = true;
  bool seek = true;
  bool play = true;
  bool pause = true;
  bool setVolume = true;
  std::string rendererName = "EVR";
};

struct PlayerEvent {
  long code = 0;
  LONG_PTR param1 = 0;
  LONG_PTR param2 = 0;
};

struct PlayerScript {
  PlayerAnswers windowless;
  PlayerAnswers windowed{.rendererName = "Legacy Video Renderer"};
  // When set, GetPosition and GetFramePosition write this instead of the
  // modelled position; a negative value means they write nothing and fail.
  std::optional<double> fixedPosition;
  // The modelled movie stands still for this long after Play, then runs at
  // `speed` seconds of movie per second of the tick counter.
  DWORD startLatencyMs = 0;
  double speed = 1.0;
  // Called in the middle of every Open, as a real player's waits for the
  // streams and the first frame are.
  std::function<void()> duringOpen;
  // Called in the middle of every Seek, as a real player's wait for the new
  // frame is.
  std::function<void()> duringSeek;
  // Called inside each KeepStandbyAt, after it is recorded.
  std::function<void()> duringKeepStandby;
  // Handed to the callback by the next DrainEvents, in order.
  std::deque<PlayerEvent> pendingEvents;

  // Every call of every player, in order, as "Name" or "Name argument(s)"
  // (numbers in %g form: "Seek 12.5", "SetVolume 0", "Open /x/clip.mp4").
  std::vector<std::string> calls;
  int playersMade = 0;
  int playersDeleted = 0;
  // Players deleted while the window they were attached to was already gone.
  int deletedAfterTheirWindow = 0;

  std::vector<std::string> CallsOf(const std::string& name) const;
  int CountOf(const std::string& name) const;
  void ClearCalls() { calls.clear(); }
};

class RecordingPlayer : public CDS {
 public:
  enum class Kind { Windowless, Windowed };
  RecordingPlayer(std::shared_ptr<PlayerScript> script, Kind kind);
  ~RecordingPlayer() override;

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
  bool OpenTimedOut() const override;
  // Recorded; answers false (no standby), as a player without one does.
  bool KeepStandbyAt(double seconds) override;

  HWND AttachedWindow() const { return window_; }
  bool Playing() const { return playing_; }

 private:
  const PlayerAnswers& Answers() const;
  void Record(const std::string& call);
  double ModelPosition() const;

  std::shared_ptr<PlayerScript> script_;
  Kind kind_;
  HWND window_ = nullptr;
  double position_ = 0.0;
  bool playing_ = false;
  DWORD playTick_ = 0;
};

// Installs makers that give RecordingPlayers sharing `script` (windowless and
// windowed); the destructor of the returned guard puts the previous makers back.
class RecordingPlayersInstalled {
 public:
  explicit RecordingPlayersInstalled(std::shared_ptr<PlayerScript> script);
  ~RecordingPlayersInstalled();
  RecordingPlayersInstalled(const RecordingPlayersInstalled&) = delete;
  RecordingPlayersInstalled& operator=(const RecordingPlayersInstalled&) = delete;

 private:
  struct Previous;
  std::unique_ptr<Previous> previous_;
};
