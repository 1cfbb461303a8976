#include "platform/media/DecoderThreads.h"

#include <algorithm>

gint DecodingThreadCount() {
  return std::min(static_cast<gint>(g_get_num_processors()) + 1, kMostDecodingThreads);
}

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
}
