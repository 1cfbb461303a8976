/*
 * Imitates movie players for the dialog: the installed makers create players that log what they
 * are asked into one shared PlayerScript and take their answers from it. The answers are looked up
 * at each call, so a test can change them while a player lives. Position is computed, not stepped:
 * position_ holds the place at playTick_, and ModelPosition adds the time run since then.
 */
#include "tests/testing/RecordingPlayer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "movie/PlayerFactory.h"
#include "platform/core/Window.h"
#include "platform/core/TickCount.h"

namespace {
// "%g" of value, with a point whatever the locale (some tests run under one that writes decimal commas).
std::string Number(double value) {
  char text[64];
  const std::to_chars_result written =
      std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
  // to_chars writes no terminator, so its end pointer gives the length: 12.5 becomes "12.5" and
  // 60.0 becomes "60".
  return std::string(text, written.ptr);
}

std::string NameOf(const std::string& call) {
  // A call without arguments has no space; find then gives npos and substr returns the whole text.
  return call.substr(0, call.find(' '));
}
}  // namespace

std::vector<std::string> PlayerScript::CallsOf(const std::string& name) const {
  std::vector<std::string> found;
  for (const std::string& call : calls) {
    if (NameOf(call) == name) found.push_back(call);
  }
  return found;
}

int PlayerScript::CountOf(const std::string& name) const {
  return static_cast<int>(CallsOf(name).size());
}

RecordingPlayer::RecordingPlayer(std::shared_ptr<PlayerScript> script, Kind kind)
    : script_(std::move(script)), kind_(kind) {
  ++script_->playersMade;
}

RecordingPlayer::~RecordingPlayer() {
  ++script_->playersDeleted;
  // Counts only a player that was attached to a window which no longer exists; one never attached
  // is not counted.
  if (window_ != nullptr && !IsWindow(window_)) ++script_->deletedAfterTheirWindow;
}

const PlayerAnswers& RecordingPlayer::Answers() const {
  return kind_ == Kind::Windowless ? script_->windowless : script_->windowed;
}

void RecordingPlayer::Record(const std::string& call) {
  script_->calls.push_back(call);
}

// With position_ 10, a latency of 200 ms and speed 0.5, 1200 ms after playTick_ gives 10 + 1.0 *
// 0.5 = 10.5. The result is not held to the movie's duration.
double RecordingPlayer::ModelPosition() const {
  if (!playing_) return position_;
  const DWORD elapsed = GetTickCount() - playTick_;  // unsigned: right across the wrap
  const DWORD latency = script_->startLatencyMs;
  // Must come before the subtraction below: both values are unsigned, and a smaller elapsed would
  // wrap to a huge number.
  if (elapsed <= latency) return position_;
  return position_ + (elapsed - latency) / 1000.0 * script_->speed;
}

bool RecordingPlayer::SetVideoSize(int width, int height) {
  Record("SetVideoSize " + std::to_string(width) + " " + std::to_string(height));
  return true;
}

// openTimedOut counts only while open is false, so setting it alone changes nothing.
bool RecordingPlayer::OpenTimedOut() const { return !Answers().open && Answers().openTimedOut; }

bool RecordingPlayer::KeepStandbyAt(double seconds) {
  Record("KeepStandbyAt " + Number(seconds));
  if (script_->duringKeepStandby) script_->duringKeepStandby();
  return false;
}

bool RecordingPlayer::Open(const char* path, int* width, int* height, double* fps, double* seconds) {
  Record(std::string("Open ") + (path != nullptr ? path : "(null)"));
  if (script_->duringOpen) script_->duringOpen();
  // Looked up after the hook, so what duringOpen changes in the script decides this same call. On
  // a refusal the outputs, the position and the playing state stay as they were.
  const PlayerAnswers& answers = Answers();
  if (!answers.open) return false;
  *width = answers.width;
  *height = answers.height;
  *fps = answers.fps;
  *seconds = answers.duration;
  position_ = 0.0;
  playing_ = false;
  return true;
}

bool RecordingPlayer::PrepareVideo(int width, int height) {
  Record("PrepareVideo " + std::to_string(width) + " " + std::to_string(height));
  return Answers().prepareVideo;
}

void RecordingPlayer::ClearPath() {
  Record("ClearPath");
}

bool RecordingPlayer::Seek(double seconds) {
  Record("Seek " + Number(seconds));
  if (script_->duringSeek) script_->duringSeek();
  if (!Answers().seek) return false;
  position_ = seconds;
  // Time counts from the new position; without this the run before the seek would be added to it.
  // While playing, the start latency therefore applies again.
  playTick_ = GetTickCount();
  return true;
}

bool RecordingPlayer::Play() {
  Record("Play");
  if (!Answers().play) return false;
  // A second Play must leave playTick_ alone, or the time already run would be lost and the
  // position would jump back.
  if (!playing_) {
    playing_ = true;
    playTick_ = GetTickCount();
  }
  return true;
}

bool RecordingPlayer::Pause() {
  Record("Pause");
  if (!Answers().pause) return false;
  // Taken while playing_ is still true, since ModelPosition returns the old position_ once it is
  // false.
  position_ = ModelPosition();
  playing_ = false;
  return true;
}

bool RecordingPlayer::Stop() {
  Record("Stop");
  position_ = 0.0;
  playing_ = false;
  return true;
}

bool RecordingPlayer::SetVolume(int level) {
  Record("SetVolume " + std::to_string(level));
  return Answers().setVolume;
}

bool RecordingPlayer::GetPosition(double* seconds) {
  Record("GetPosition");
  // A fixed answer wins over the model, playing or not. A negative one fails and leaves the
  // caller's value untouched.
  if (script_->fixedPosition.has_value()) {
    if (*script_->fixedPosition < 0) return false;
    *seconds = *script_->fixedPosition;
    return true;
  }
  *seconds = ModelPosition();
  return true;
}

bool RecordingPlayer::GetFramePosition(double* seconds) {
  Record("GetFramePosition");
  if (script_->fixedPosition.has_value()) {
    if (*script_->fixedPosition < 0) return false;
    *seconds = *script_->fixedPosition;
    return true;
  }
  // The frame the position lies in; the small allowance keeps a position on
  // a frame's boundary (10.0 s at 25 fps) in that frame despite rounding.
  const double fps = Answers().fps > 0 ? Answers().fps : 25.0;
  *seconds = std::floor(ModelPosition() * fps + 1e-6) / fps;
  return true;
}

bool RecordingPlayer::AttachWindow(HWND window) {
  Record("AttachWindow");
  window_ = window;
  return true;
}

bool RecordingPlayer::Reset() {
  Record("Reset");
  return true;
}

void RecordingPlayer::PaintVideo(HDC) {
  Record("PaintVideo");
}

void RecordingPlayer::GetRendererName(char* out) {
  Record("GetRendererName");
  const std::string& name = Answers().rendererName;
  // At most 255 characters and a terminator are written, so the caller's buffer needs 256 bytes
  // for the longest name.
  const std::size_t length = std::min<std::size_t>(name.size(), 255);
  std::memcpy(out, name.data(), length);
  out[length] = '\0';
}

HRESULT RecordingPlayer::DrainEvents(GraphEventCallback* callback) {
  Record("DrainEvents");
  // Without a callback the events stay queued for a later call.
  if (callback == nullptr) return E_POINTER;
  while (!script_->pendingEvents.empty()) {
    // Copied and removed before the callback runs, so a callback that drains again does not get
    // the same event twice. Events it adds are delivered in this same loop.
    const PlayerEvent event = script_->pendingEvents.front();
    script_->pendingEvents.pop_front();
    callback->OnEvent(event.code, event.param1, event.param2);
  }
  return S_OK;
}

// Completed only here, so the guard's destructor has to be defined in this file, after it.
struct RecordingPlayersInstalled::Previous {
  PlayerMaker windowless;
  PlayerMaker windowed;
};

// Each maker holds its own share of the script, which therefore lives as long as the makers are
// installed or a player exists.
RecordingPlayersInstalled::RecordingPlayersInstalled(std::shared_ptr<PlayerScript> script)
    : previous_(std::make_unique<Previous>()) {
  previous_->windowless = SetWindowlessPlayerMaker([script]() -> std::unique_ptr<CDS> {
    return std::make_unique<RecordingPlayer>(script, RecordingPlayer::Kind::Windowless);
  });
  previous_->windowed = SetWindowedPlayerMaker([script]() -> std::unique_ptr<CDS> {
    return std::make_unique<RecordingPlayer>(script, RecordingPlayer::Kind::Windowed);
  });
}

// Puts back what was installed when this guard was made, so nested guards must go in reverse
// order.
RecordingPlayersInstalled::~RecordingPlayersInstalled() {
  SetWindowlessPlayerMaker(std::move(previous_->windowless));
  SetWindowedPlayerMaker(std::move(previous_->windowed));
}
