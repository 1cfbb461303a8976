// The timecode parser and the typed movie position on any text: the first byte chooses the frame rate.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cue/Timecode.h"

namespace {

void Require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  static constexpr double Rates[] = {24, 25, 30, 50, 60, 29.97, 23.976, 1, 0.5, 1000};
  const double fps = Rates[data[0] % (sizeof Rates / sizeof Rates[0])];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);  // ends at its first NUL, as a token would

  ParsedTimecode parsed;
  if (ParseTimecode(text.c_str(), fps, &parsed)) {
    Require(std::isfinite(parsed.total) && parsed.total >= 0, "a timecode outside the day's range");
    Require(parsed.base >= 0 && parsed.frames >= 0 && parsed.frames < fps, "a field outside its limits");
    Require(parsed.total == TimecodeSeconds(parsed.base, parsed.frames, fps), "total is not base + frames / fps");
  }
  double seconds = -1;
  if (ParseTypedMoviePosition(text.c_str(), 3600, &seconds)) {
    Require(seconds >= 0 && seconds <= 3600, "a typed position outside the movie");
  }
  return 0;
}
