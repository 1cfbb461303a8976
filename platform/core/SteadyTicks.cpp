/*
 * Reads a clock that system time changes do not move and keeps the low 32 bits.
 */
#include "platform/core/SteadyTicks.h"

#include <chrono>

DWORD SteadyTickCount() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
  return static_cast<DWORD>(static_cast<std::uint64_t>(ms));
}
