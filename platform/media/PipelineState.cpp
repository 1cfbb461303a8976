#include "platform/media/PipelineState.h"

namespace {

GstClockTime Timeout(long waitMs) {
  return waitMs < 0 ? GST_CLOCK_TIME_NONE : static_cast<GstClockTime>(waitMs) * GST_MSECOND;
}

}  // namespace

HRESULT ChangePipelineState(GstElement* pipeline, GstState state, long waitMs) {
  if (gst_element_set_state(pipeline, state) == GST_STATE_CHANGE_FAILURE) return E_FAIL;
  const HRESULT hr = WaitPipelineState(pipeline, waitMs);
  return hr == VFW_S_STATE_INTERMEDIATE ? S_FALSE : hr;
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
