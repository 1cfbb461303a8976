#include "platform/media/GstRuntime.h"

#include <gst/gst.h>

#include <cstdlib>
#include <mutex>

#include "platform/media/AvDecoder.h"

namespace {

void LowerRank(const char* name) {
  GstRegistry* registry = gst_registry_get();
  if (GstPluginFeature* feature = gst_registry_lookup_feature(registry, name)) {
    gst_plugin_feature_set_rank(feature, GST_RANK_NONE);
    gst_object_unref(feature);
  }
}

}  // namespace

void StartGstRuntime() {
  static std::once_flag once;
  std::call_once(once, [] {
    // The program's windows are X11 windows: GL sinks must not try Wayland
    // first (it prints an error when XDG_RUNTIME_DIR is unset).
    setenv("GST_GL_WINDOW", "x11", 0);
    gst_init(nullptr, nullptr);
    LowerRank("dfbvideosink");
    LowerRank("gtkwaylandsink");
    // The automatic audio output tries its candidates in rank order and,
    // when none has a device, plays on a silent clock-synced sink. OpenAL's
    // sink is no real choice here (PulseAudio and ALSA come first) and, on a
    // machine without sound, prints "AL lib: (EE) ..." lines on every open.
    LowerRank("openalsink");
    RegisterAvDecoder();
  });
}
