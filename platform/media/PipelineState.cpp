/*
 * Turns GStreamer's state-change results into HRESULTs, for a request, a bounded wait and an
 * instant check. NO_PREROLL counts as success: a live source reaches PAUSED without delivering a
 * buffer, so there is nothing more to wait for.
 */
#include "platform/media/PipelineState.h"

namespace {

GstClockTime Timeout(long waitMs) {
  // 20 ms gives 20,000,000 ns; the cast comes first so that the product is 64-bit even where long
  // has 32 bits.
  return waitMs < 0 ? GST_CLOCK_TIME_NONE : static_cast<GstClockTime>(waitMs) * GST_MSECOND;
}

}  // namespace

HRESULT RequestPipelineState(GstElement* pipeline, GstState state) {
  switch (gst_element_set_state(pipeline, state)) {
    case GST_STATE_CHANGE_SUCCESS:
    case GST_STATE_CHANGE_NO_PREROLL:
      return S_OK;
    case GST_STATE_CHANGE_ASYNC:
      return S_FALSE;
    case GST_STATE_CHANGE_FAILURE:
    default:
      return E_FAIL;
  }
}

HRESULT WaitPipelineState(GstElement* pipeline, long waitMs) {
  switch (gst_element_get_state(pipeline, nullptr, nullptr, Timeout(waitMs))) {
    case GST_STATE_CHANGE_SUCCESS:
    case GST_STATE_CHANGE_NO_PREROLL:
      return S_OK;
    case GST_STATE_CHANGE_ASYNC:
      return VFW_S_STATE_INTERMEDIATE;
    case GST_STATE_CHANGE_FAILURE:
    default:
      return E_FAIL;
  }
}

bool PipelineRunning(GstElement* pipeline) {
  GstState current = GST_STATE_VOID_PENDING;
  // A zero timeout only looks: a pipeline still on its way to PLAYING reports the state it has
  // reached so far, hence false.
  gst_element_get_state(pipeline, &current, nullptr, 0);
  return current == GST_STATE_PLAYING;
}
