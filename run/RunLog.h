// The log of one run: JSON Lines, one record per event, one file per run
// under <state home>/Velta/runs/, named by the run's start time in UTC
// (20261215T100853.123Z.jsonl). Every record is one object with an "event"
// field, its tick ("tick", the tick counter) and wall-clock time ("time",
// ISO 8601 in UTC):
//
//   {"event":"start","script":...,"movie":...|null,"rate":25,"renderer":...|null,"cue":1,...}
//   {"event":"countdown","seconds":5,...}
//   {"event":"cue","cue":2,"start":12.5,"duration":3,"movie_position":12.48,"frames_off":0,...}
//   {"event":"gap","cue":3,"start":20,"movie_position":15.52,...}
//   {"event":"step","from":3,"to":4,...}
//   {"event":"stop","reason":"key","cue":3,"movie_position":16.04,...}
//
// Cues count from 1. "movie_position" is the start of the frame on screen
// when the record was made, null without a movie; "frames_off" is
// (movie_position - start) x the movie's rate, rounded, null when either is
// unknown. Records are made after the window has changed and handed to a
// LineLogWriter, which writes them off the UI thread.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/LineLogWriter.h"
#include "platform/core/WinTypes.h"

class RunLog {
 public:
  using WallClock = std::function<std::chrono::system_clock::time_point()>;

  // `folder`: where the logs go (RunLogFolder() in the program); `clock`:
  // the wall clock (the system's when empty).
  explicit RunLog(std::string folder, WallClock clock = {}, LineLogWriter::Opener opener = {});

  struct RunFacts {
    std::string script;                  // the cue file's path
    std::optional<std::string> movie;    // the movie's path, none without one
    double rate = 0;                     // frames per second in force
    std::optional<std::string> renderer; // the player's renderer, none without a player
    int cue = 0;                         // the first cue, from 1
  };
  // A new file; the start record.
  void Start(const RunFacts& facts, DWORD tick);
  void Countdown(int seconds, DWORD tick);
  // The cue's text has just been shown. `start` below 0 means the cue has
  // no start point; `framePosition` is nullopt without a movie.
  void Cue(int cue, double start, double duration, DWORD tick, std::optional<double> framePosition, double rate);
  // The run waits for the picture to reach cue `cue`'s start point.
  void Gap(int cue, double start, DWORD tick, std::optional<double> framePosition);
  void Step(int from, int to, DWORD tick);
  // The stop record; the file is closed.
  void Stop(const char* reason, int cue, DWORD tick, std::optional<double> framePosition);

  bool Open() const { return open_; }
  // The file of the current (or last) run's log.
  const std::string& Path() const { return path_; }
  // Blocks until every record so far is on the disk, at most `boundMs`.
  bool WaitWrittenFor(int boundMs) { return writer_.WaitWrittenFor(boundMs); }

 private:
  std::string Head(const char* event, DWORD tick) const;
  void Put(std::string record);

  std::string folder_;
  WallClock clock_;
  LineLogWriter writer_;
  bool open_ = false;
  std::string path_;
  std::string lastStamp_;
  int sameStamp_ = 0;
};

// <state home>/Velta/runs; empty when there is no home to put it in.
std::string RunLogFolder();

// Helpers of the record format, exposed for the tests.
// A JSON string: UTF-8 kept, control characters and quotes escaped, bytes
// that are not UTF-8 read as Latin-1 ("\u00e9").
std::string JsonString(const std::string& text);
// A number in the shortest form that reads back the same, with a point in
// every locale; "null" for NaN and infinities.
std::string JsonNumber(double value);
// "2026-12-15T10:08:53.123Z".
std::string IsoTime(std::chrono::system_clock::time_point time);
// frames_off: round((position - start) x rate); nullopt without a start
// point, a position or a usable rate.
std::optional<long long> FramesOff(double start, std::optional<double> position, double rate);
