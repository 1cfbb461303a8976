// Questions about the dialog's state that the run engine, the cue view and
// manual control ask again and again.
#pragma once

#include <cstddef>
#include <optional>

#include "cue/CueList.h"

// The current cue, or none when the script holds none at `current` (no
// file, or a loaded file without any cue): nothing may read a record then.
inline std::optional<CueRecord> CurrentCue(const CueList& list) {
  if (list.current < 0 || list.current >= list.count) return std::nullopt;
  if (static_cast<std::size_t>(list.current) >= list.records.size()) return std::nullopt;
  return list.records[static_cast<std::size_t>(list.current)];
}

// The record after the current one, when there is one.
inline std::optional<CueRecord> NextCue(const CueList& list) {
  const int next = list.current + 1;
  if (list.current < 0 || next >= list.count || static_cast<std::size_t>(next) >= list.records.size()) {
    return std::nullopt;
  }
  return list.records[static_cast<std::size_t>(next)];
}

// The record before the current one, when there is one.
inline std::optional<CueRecord> PreviousCue(const CueList& list) {
  const int previous = list.current - 1;
  if (previous < 0 || previous >= list.count || static_cast<std::size_t>(previous) >= list.records.size()) {
    return std::nullopt;
  }
  return list.records[static_cast<std::size_t>(previous)];
}

// Whether the movie position `p` lies in the movie (false for NaN too).
inline bool InMovie(double p, double movieDuration) { return p >= 0 && p <= movieDuration; }

// A movie is loaded exactly while its path is set.
inline bool MovieLoaded(const char* moviePath) {
  return moviePath[0] != '\0';
}
