#include "platform/media/DecoderThreads.h"

#include <sched.h>

#include <algorithm>

#include "platform/media/IntraOnly.h"

namespace {

// The processors this thread may run on, as FFmpeg counts them: GLib counts
// the machine's (fifteen under `taskset -c 0,1`), and sixteen frame threads
// on two processors keep frames in flight that a seek waits for.
gint UsableProcessors() {
  cpu_set_t usable;
  CPU_ZERO(&usable);
  if (sched_getaffinity(0, sizeof(usable), &usable) == 0) {
    const int count = CPU_COUNT(&usable);
    if (count > 0) return count;
  }
  return static_cast<gint>(g_get_num_processors());
}

}  // namespace

gint DecodingThreadCount() { return std::min(UsableProcessors() + 1, kMostDecodingThreads); }

void UseDecodingThreadsOf(GstElement* element) {
  GParamSpec* property = g_object_class_find_property(G_OBJECT_GET_CLASS(element), "max-threads");
  if (property == nullptr || !G_IS_PARAM_SPEC_INT(property) || (property->flags & G_PARAM_WRITABLE) == 0) return;
  // Only FFmpeg's decoders: another element's "max-threads" may mean else.
  GstElementFactory* factory = gst_element_get_factory(element);
  if (factory == nullptr || !g_str_has_prefix(GST_OBJECT_NAME(factory), "avdec_")) return;
  gint threads = -1;
  g_object_get(element, "max-threads", &threads, nullptr);
  if (threads != 0) return;
  g_object_set(element, "max-threads", std::min(DecodingThreadCount(), G_PARAM_SPEC_INT(property)->maximum), nullptr);
  DecodeKeyFramesInSlices(element);
}

// Frame threads decode one frame a thread, and FFmpeg hands back a frame only
// once it has been fed as many frames as it has threads: a seek that shows one
// frame of a movie of key frames only fed FFmpeg sixteen (on fifteen
// processors) and waited for the slowest of them. Slice threads share each
// frame between them, and the frame comes back as soon as it is decoded: a
// 1080p ProRes seek took 5.9 ms with frame threads, 2.3 ms with slices (DNxHD
// 5.0 and 1.6 ms). Playing costs a little more a frame (1080p ProRes on
// three threads: 1.9 ms a frame against 1.5 ms with frame threads; DNxHD the
// same), far inside a frame's 40 ms. Left as it is where a method is chosen
// already.
void DecodeKeyFramesInSlices(GstElement* element) {
  GParamSpec* property = g_object_class_find_property(G_OBJECT_GET_CLASS(element), "thread-type");
  if (property == nullptr || !G_IS_PARAM_SPEC_FLAGS(property) || (property->flags & G_PARAM_WRITABLE) == 0) return;
  if (!DecodesKeyFramesOnly(element)) return;
  guint methods = 0;
  g_object_get(element, "thread-type", &methods, nullptr);
  if (methods == 0) gst_util_set_object_arg(G_OBJECT(element), "thread-type", "slice");
}
