#include "platform/media/ProgramStreamQueue.h"

#include "platform/media/BinElements.h"

namespace {

bool BesideProgramStreamDemuxer(GstElement* queue) {
  GstObject* parent = gst_object_get_parent(GST_OBJECT(queue));
  if (parent == nullptr) return false;
  const bool found = GST_IS_BIN(parent) && HoldsElementMadeBy(GST_BIN(parent), "mpegpsdemux");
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
  if (!MadeBy(element, "multiqueue")) return;
  g_signal_connect(element, "notify::max-size-buffers", G_CALLBACK(&OnBufferLimitSet), nullptr);
}
