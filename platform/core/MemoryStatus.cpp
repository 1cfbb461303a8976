/*
 * Reads the start of /proc/meminfo into a buffer, picks out two lines by name and turns them into
 * byte counts and a percentage, writing to the caller's struct only when both figures are there
 * and agree.
 */
#include "platform/core/MemoryStatus.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The value of a "Name:   1234 kB" line, in bytes; false when there is none.
bool ReadKilobytes(const char* text, const char* name, DWORDLONG* bytes) {
  const std::size_t length = std::strlen(name);
  for (const char* line = text; line != nullptr && *line != '\0';) {
    // The colon test demands the whole name, so a longer name with the same beginning does not
    // match.
    if (std::strncmp(line, name, length) == 0 && line[length] == ':') {
      char* end = nullptr;
      const unsigned long long kilobytes = std::strtoull(line + length + 1, &end, 10);
      // An end pointer that has not moved means there was no number.
      if (end == line + length + 1) return false;
      *bytes = static_cast<DWORDLONG>(kilobytes) * 1024;
      return true;
    }
    line = std::strchr(line, '\n');
    if (line != nullptr) ++line;
  }
  return false;
}

}  // namespace

bool ReadMemoryStatus(const char* meminfo, MEMORYSTATUSEX* status) {
  if (meminfo == nullptr || status == nullptr) return false;
  DWORDLONG total = 0;
  DWORDLONG available = 0;
  if (!ReadKilobytes(meminfo, "MemTotal", &total) || !ReadKilobytes(meminfo, "MemAvailable", &available)) {
    return false;
  }
  // A zero total would divide by zero below, and a larger available figure would wrap the unsigned
  // subtraction.
  if (total == 0 || available > total) return false;
  status->ullTotalPhys = total;
  status->ullAvailPhys = available;
  // Fractions are dropped: 3000 total with 1000 available gives 66.
  status->dwMemoryLoad = static_cast<DWORD>((total - available) * 100 / total);
  return true;
}

BOOL GlobalMemoryStatusEx(MEMORYSTATUSEX* status) {
  if (status == nullptr) return FALSE;
  std::FILE* file = std::fopen("/proc/meminfo", "re");
  if (file == nullptr) return FALSE;
  char text[8192];
  const std::size_t read = std::fread(text, 1, sizeof text - 1, file);
  std::fclose(file);
  text[read] = '\0';
  return ReadMemoryStatus(text, status) ? TRUE : FALSE;
}
