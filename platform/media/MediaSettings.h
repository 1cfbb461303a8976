// Process-wide settings of the media layer: which GStreamer element each
// renderer uses, how a window handle becomes a native window, and how a graph
// announces queued events. Set them on the user-interface thread before
// creating graphs; a change applies to renderers created afterwards.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/WinTypes.h"

enum class MediaOutput {
  EVR,     // windowless renderer, default "glimagesink"
  VMR9,    // windowless renderer, default "xvimagesink"
  VMR7,    // windowless renderer, default "ximagesink"
  Legacy,  // the video renderer of an automatic graph, default "autovideosink"
  Audio,   // the audio renderer's output, default "autoaudiosink"
};

// The element for an output, as a gst-launch description: one element with
// properties ("fakesink sync=true") or a chain ("identity ! fakesink").
void SetMediaOutputElement(MediaOutput output, const std::string& description);
std::string GetMediaOutputElement(MediaOutput output);
// Back to the defaults above.
void ResetMediaOutputElements();
// Every video output to a sink that draws nothing but keeps the frame shown
// and plays on the clock, as a real video sink does: for a process with no X
// display, where the desktop sinks cannot draw (GStreamer's GL sink, made
// without one, crashes in its own thread).
void DrawVideoOffScreen();
// The sound output to a sink that plays it silently on the same clock.
void PlaySoundOffScreen();
// The sink both use, for an output that must draw nothing itself.
extern const char* const kOffScreenSink;

// Maps a window to its native (X11) window id; 0 for none. Called on the
// user-interface thread only. Without a resolver, or when it answers 0, video
// is rendered off-screen (no window of its own is ever opened).
using NativeWindowResolver = std::function<std::uintptr_t(HWND)>;
void SetNativeWindowResolver(NativeWindowResolver resolver);
std::uintptr_t ResolveNativeWindow(HWND window);

// Posts a graph's event notification; called from GStreamer's streaming
// threads, so it must be thread-safe. Null means the core's PostMessage.
using NotifyPoster = BOOL (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void SetNotifyPoster(NotifyPoster poster);
BOOL PostNotify(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
