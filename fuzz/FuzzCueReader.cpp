// The cue file reader and the timing check on any bytes: the first two bytes choose the delimiter and the frame
// rate, the rest is the file. The file lives in memory (a memfd), reached through its /proc path as a regular file.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cue/CueFileReader.h"
#include "cue/SettingTables.h"

namespace {

const std::string& ScriptPath() {
  static const std::string path = [] {
    const int fd = memfd_create("velta-fuzz-cues", 0);
    if (fd < 0) std::abort();
    return "/proc/self/fd/" + std::to_string(fd);
  }();
  return path;
}

void Require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const char delimiter = DelimiterChars[data[0] % DelimiterCount];
  static constexpr double Rates[] = {24, 25, 30, 50, 60, 29.97, 23.976, 1, 0.5, 1000};
  const double fps = Rates[data[1] % (sizeof Rates / sizeof Rates[0])];
  const int fd = std::atoi(ScriptPath().c_str() + std::strlen("/proc/self/fd/"));
  if (ftruncate(fd, 0) != 0 || pwrite(fd, data + 2, size - 2, 0) != static_cast<ssize_t>(size - 2)) return 0;

  CueList list;
  int messages = 0;
  const bool loaded = LoadCueFile(list, ScriptPath().c_str(), delimiter, fps, [&messages](const char* text) {
    Require(text != nullptr && text[0] != '\0', "an empty message");
    ++messages;
  });
  Require(loaded, "a regular file in memory failed to load");
  Require(messages <= 1, "more than one timing message");
  Require(list.count >= 0 && static_cast<std::size_t>(list.count) == list.records.size(), "count and records differ");
  for (const CueRecord cue : list.records) Require(cue.text != nullptr && cue.text[0] != '\0', "an empty cue text");
  return 0;
}
