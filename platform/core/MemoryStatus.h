// How much memory the machine has and how much of it is free for new work,
// as the system reports it (Linux: /proc/meminfo's MemTotal and MemAvailable,
// the kernel's estimate of what can be had without swapping).
#pragma once

#include <cstdint>

#include "platform/core/WinTypes.h"

using DWORDLONG = std::uint64_t;

struct MEMORYSTATUSEX {
  DWORD dwLength = sizeof(MEMORYSTATUSEX);
  DWORD dwMemoryLoad = 0;      // percent in use
  DWORDLONG ullTotalPhys = 0;  // bytes
  DWORDLONG ullAvailPhys = 0;  // bytes
};

// FALSE (and nothing written) when the system does not tell.
BOOL GlobalMemoryStatusEx(MEMORYSTATUSEX* status);

// The figures from the text of /proc/meminfo; false when either is missing.
bool ReadMemoryStatus(const char* meminfo, MEMORYSTATUSEX* status);
