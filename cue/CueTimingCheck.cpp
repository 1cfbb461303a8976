#include "cue/CueTimingCheck.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "cue/Timecode.h"

namespace {

constexpr double DayLimit = 86400;
constexpr double SequenceTolerance = 0.05;
constexpr std::size_t TagListCut = 40;
constexpr const char* Legend = "\r\rA=Start error\rB=Duration error\rC=Bad sequence";

bool Known(double seconds) {
  return seconds >= 0;
}

// One sweep of the passes over the records. `changed` records whether any assignment gave a field a different value
// (compared bit for bit, so that even a NaN from a degenerate rate cannot keep the sweeps going).
class Sweep {
 public:
  Sweep(CueTiming* records, int count) : c_(records), n_(count) {}

  bool Run() {
    changed_ = false;
    PassA();
    PassB();
    PassC();
    PassD();
    return changed_;
  }

 private:
  double& s(int i) { return c_[i].start; }
  double& d(int i) { return c_[i].duration; }

  void Assign(double& field, double value) {
    if (std::bit_cast<std::uint64_t>(field) != std::bit_cast<std::uint64_t>(value)) changed_ = true;
    field = value;
  }

  // A cue with neither start nor duration starts where the previous cue ends.
  void PassA() {
    for (int i = 1; i < n_; ++i) {
      if (!Known(s(i)) && !Known(d(i)) && Known(s(i - 1)) && Known(d(i - 1))) Assign(s(i), s(i - 1) + d(i - 1));
    }
  }

  // A cue with a start but no duration lasts until the next start.
  void PassB() {
    for (int i = n_ - 2; i >= 0; --i) {
      if (Known(s(i)) && !Known(d(i)) && s(i) <= s(i + 1)) Assign(d(i), s(i + 1) - s(i));
    }
  }

  // A cue with a duration but no start starts where the previous cue ends, unless that contradicts the next start.
  void PassC() {
    for (int i = 1; i < n_; ++i) {
      if (Known(d(i)) && !Known(s(i)) && Known(s(i - 1)) && Known(d(i - 1)) &&
          (i == n_ - 1 || !Known(s(i + 1)) || s(i - 1) + d(i - 1) + d(i) == s(i + 1))) {
        Assign(s(i), s(i - 1) + d(i - 1));
      }
    }
  }

  // A cue with a duration but no start ends where the next cue starts, unless that contradicts the previous cue.
  // The start found may be negative; it then still counts as unknown.
  void PassD() {
    for (int i = n_ - 2; i >= 0; --i) {
      if (Known(d(i)) && !Known(s(i)) && Known(s(i + 1)) &&
          (i == 0 || !Known(s(i - 1)) || !Known(d(i - 1)) || s(i - 1) + d(i - 1) + d(i) == s(i + 1))) {
        Assign(s(i), s(i + 1) - d(i));
      }
    }
  }

  CueTiming* c_;
  int n_;
  bool changed_ = false;
};

bool AllTimingUnknown(const CueTiming* timing, int n) {
  for (int i = 0; i < n; ++i) {
    if (timing[i].start != -1 || timing[i].duration != -1) return false;
  }
  return true;
}

void Recompute(CueTiming* timing, int n, double fps) {
  for (int i = 0; i < n; ++i) {
    CueTiming& cue = timing[i];
    cue.start = cue.startFrames >= 0 ? TimecodeSeconds(cue.startBase, cue.startFrames, fps) : -1;
    cue.duration = cue.durationFrames >= 0 ? TimecodeSeconds(cue.durationBase, cue.durationFrames, fps) : -1;
  }
}

// The tag of cue i ("3AB"), or an empty string when its timing is sound.
std::string TagFor(const CueTiming* timing, int n, int i) {
  const double s = timing[i].start;
  const double d = timing[i].duration;
  std::string letters;
  if (s < 0 || s > DayLimit) letters += 'A';
  const bool lastWithoutDuration = i == n - 1 && d == -1;
  if ((d < 0 || d > DayLimit) && !lastWithoutDuration) letters += 'B';
  if (letters.empty() && i != n - 1) {
    const double next = timing[i + 1].start;
    if (Known(next) && std::fabs(s + d - next) > SequenceTolerance) letters += 'C';
  }
  if (letters.empty()) return letters;
  return std::to_string(i + 1) + letters;
}

std::string Report(const CueTiming* timing, int n) {
  std::string text;
  for (int i = 0; i < n; ++i) {
    const std::string tag = TagFor(timing, n, i);
    if (tag.empty()) continue;
    if (text.size() > TagListCut) {
      text += "...";
      break;
    }
    if (text.empty()) {
      char first[300];
      std::snprintf(first, sizeof first, "Cue timing errors: %s", tag.c_str());
      text = first;
    } else {
      text += ", ";
      text += tag;
    }
  }
  if (!text.empty()) text += Legend;
  return text;
}

}  // namespace

int RunTimingSweeps(CueTiming* records, int count) {
  Sweep sweep(records, count);
  int sweeps = 0;
  while (sweeps < count) {
    ++sweeps;
    if (!sweep.Run()) break;
  }
  return sweeps;
}

std::string CheckCueTiming(CueList& list, double fps, const CueMessageSink& sink) {
  // A script without any timing token keeps no timing at all: every time is unknown.
  CueTiming* timing = list.records.Timing();
  const int n = list.count;
  if (n <= 0 || timing == nullptr || AllTimingUnknown(timing, n)) return std::string();
  Recompute(timing, n, fps);
  RunTimingSweeps(timing, n);
  if (!Known(timing[0].start)) {
    timing[0].start = 0;
    RunTimingSweeps(timing, n);
  }
  std::string message = Report(timing, n);
  if (!message.empty() && sink) sink(message.c_str());
  return message;
}
