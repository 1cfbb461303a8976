#include "platform/media/ProgramStreamQueue.h"

#include <cstring>

#include "platform/media/BinElements.h"

namespace {

bool IsMadeBy(GstElement* element, const char* factoryName) {
  GstElementFactory* factory = gst_element_get_factory(element);
  return factory != nullptr && std::strcmp(GST_OBJECT_NAME(factory), factoryName) == 0;
}

bool BesideProgramStreamDemuxer(GstElement* queue) {
  GstObject* parent = gst_object_get_parent(GST_OBJECT(queue));
  if (parent == nullptr) return false;
  bool found = false;
  if (GST_IS_BIN(parent)) {
    VisitElementsIn(GST_BIN(parent), [&found](GstElement* element) {
      found = IsMadeBy(element, "mpegpsdemux");
      return !found;
    });
  }
  gst_object_unref(parent);
  return found;
}

// On the thread that set the limit; setting it again here notifies once more,
// and then the limit is high enough.
void OnBufferLimitSet(GObject* queue, GParamSpec*, gpointer) {
  guint buffers = 0;
  g_object_get(queue, "max-size-buffers", &buffers, nullptr);
  if (buffers == 0 || buffers >= kProgramStreamPackets) return;
  if (!BesideProgramStreamDemuxer(GST_ELEMENT(queue))) return;
  g_object_set(queue, "max-size-buffers", kProgramStreamPackets, nullptr);
}

}  // namespace

void KeepProgramStreamPacketsQueued(GstElement* element) {
  if (element == nullptr || !IsMadeBy(element, "multiqueue")) return;
  g_signal_connect(element, "notify::max-size-buffers", G_CALLBACK(&OnBufferLimitSet), nullptr);
}
