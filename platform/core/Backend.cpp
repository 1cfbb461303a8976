/*
 * Holds the process-wide backend pointer, where null stands for a default that is built on first
 * use.
 */
#include "platform/core/Backend.h"

#include <atomic>

#include "platform/core/DefaultBackend.h"
#include "platform/core/TickCount.h"

namespace {

std::atomic<Backend*> installed{nullptr};

Backend& DefaultInstance() {
  static DefaultBackend instance;
  return instance;
}

}  // namespace

Backend& CurrentBackend() {
  Backend* backend = installed.load(std::memory_order_acquire);
  return backend != nullptr ? *backend : DefaultInstance();
}

Backend* SetBackend(Backend* backend) {
  // The release half publishes the new backend to threads that load it with acquire; neither
  // backend is deleted here.
  Backend* previous = installed.exchange(backend, std::memory_order_acq_rel);
  // A new tick source: the 64-bit count starts over from its ticks.
  CoreClock().Reset();
  return previous;
}

std::vector<ScreenInfo> Backend::Screens() {
  const SIZE size = ScreenSize();
  return {ScreenInfo{"Screen 1", RECT{0, 0, size.cx, size.cy}}};
}
