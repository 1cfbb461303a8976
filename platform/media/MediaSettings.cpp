/*
 * Holds the process-wide choices that renderers and graphs look up: sink descriptions, the window
 * resolver and the event poster. The first two share one mutex in a single lazily made object; the
 * poster is a separate atomic, so posting an event never waits for that mutex.
 */
#include "platform/media/MediaSettings.h"

#include <array>
#include <atomic>
#include <mutex>
#include <utility>

#include "platform/core/PostMessage.h"

namespace {

// Indexed by MediaOutput's value, so the order must follow the enum: Audio is 4 and gets the fifth
// entry.
constexpr std::array<const char*, 5> kDefaultElements = {
    "glimagesink",    // EVR
    "xvimagesink",    // VMR9
    "ximagesink",     // VMR7
    "autovideosink",  // Legacy
    "autoaudiosink",  // Audio
};

struct Settings {
  std::mutex lock;
  std::array<std::string, 5> elements;
  NativeWindowResolver resolver;
  Settings() { Reset(); }
  // Takes no lock itself, so ResetMediaOutputElements holds it around the call. The resolver is
  // kept.
  void Reset() {
    for (std::size_t i = 0; i < elements.size(); ++i) elements[i] = kDefaultElements[i];
  }
};

Settings& TheSettings() {
  static Settings settings;
  return settings;
}

std::atomic<NotifyPoster> thePoster{nullptr};

std::size_t IndexOf(MediaOutput output) { return static_cast<std::size_t>(output); }

}  // namespace

void SetMediaOutputElement(MediaOutput output, const std::string& description) {
  Settings& s = TheSettings();
  std::lock_guard<std::mutex> hold(s.lock);
  s.elements[IndexOf(output)] = description;
}

std::string GetMediaOutputElement(MediaOutput output) {
  Settings& s = TheSettings();
  std::lock_guard<std::mutex> hold(s.lock);
  return s.elements[IndexOf(output)];
}

void ResetMediaOutputElements() {
  Settings& s = TheSettings();
  std::lock_guard<std::mutex> hold(s.lock);
  s.Reset();
}

// By default fakesink does not wait for the clock; without sync=true a stream would run through as
// fast as it decodes.
const char* const kOffScreenSink = "fakesink sync=true";

void DrawVideoOffScreen() {
  for (MediaOutput output : {MediaOutput::EVR, MediaOutput::VMR9, MediaOutput::VMR7, MediaOutput::Legacy}) {
    SetMediaOutputElement(output, kOffScreenSink);
  }
}

void PlaySoundOffScreen() { SetMediaOutputElement(MediaOutput::Audio, kOffScreenSink); }

void SetNativeWindowResolver(NativeWindowResolver resolver) {
  Settings& s = TheSettings();
  std::lock_guard<std::mutex> hold(s.lock);
  s.resolver = std::move(resolver);
}

std::uintptr_t ResolveNativeWindow(HWND window) {
  // The resolver is copied under the lock but called after its release, so it may use these
  // settings itself without deadlocking on the non-recursive mutex.
  NativeWindowResolver resolver;
  {
    Settings& s = TheSettings();
    std::lock_guard<std::mutex> hold(s.lock);
    resolver = s.resolver;
  }
  if (window == nullptr || !resolver) return 0;
  return resolver(window);
}

void SetNotifyPoster(NotifyPoster poster) { thePoster.store(poster); }

BOOL PostNotify(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Loaded once, so that the null check and the call see the same pointer even if another thread
  // changes the poster meanwhile.
  NotifyPoster poster = thePoster.load();
  if (poster == nullptr) return ::PostMessage(window, message, wParam, lParam);
  return poster(window, message, wParam, lParam);
}
