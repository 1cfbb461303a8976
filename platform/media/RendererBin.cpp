/*
 * Keeps a renderer's bin inside the pipeline but out of its state changes, by a state lock, until
 * the graph starts it.
 */
#include "platform/media/RendererBin.h"

void JoinPipeline(GstElement* bin, GstElement* pipeline) {
  if (GST_OBJECT_PARENT(bin) != nullptr) return;
  // Locked before it is added, so that no state change of the pipeline reaches it in between.
  gst_element_set_locked_state(bin, TRUE);
  gst_bin_add(GST_BIN(pipeline), bin);
}

HRESULT StartInPipeline(GstElement* bin) {
  gst_element_set_locked_state(bin, FALSE);
  return gst_element_sync_state_with_parent(bin) ? S_OK : E_FAIL;
}

void LeavePipeline(GstElement* bin) {
  GstObject* parent = GST_OBJECT_PARENT(bin);
  if (parent == nullptr) return;
  // Stopped before removal, which may drop the last reference: an element must be in NULL when it
  // is freed.
  gst_element_set_state(bin, GST_STATE_NULL);
  gst_bin_remove(GST_BIN(parent), bin);
}
