/*
 * Strips the buffer pools from each answered allocation query that passes the pad, through a probe
 * that stays on it.
 */
#include "platform/media/DecodingMemory.h"

namespace {

GstPadProbeReturn OnAllocationAnswered(GstPad*, GstPadProbeInfo* info, gpointer) {
  // The probe runs twice per answered query; the answer is there only the second time, marked
  // PULL.
  if ((GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_PULL) == 0) return GST_PAD_PROBE_OK;
  GstQuery* query = GST_PAD_PROBE_INFO_QUERY(info);
  if (query == nullptr || GST_QUERY_TYPE(query) != GST_QUERY_ALLOCATION) return GST_PAD_PROBE_OK;
  while (gst_query_get_n_allocation_pools(query) > 0) gst_query_remove_nth_allocation_pool(query, 0);
  return GST_PAD_PROBE_OK;
}

}  // namespace

void DecodeIntoOwnMemory(GstPad* pad) {
  if (pad == nullptr) return;
  gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_QUERY_DOWNSTREAM, &OnAllocationAnswered, nullptr, nullptr);
}
