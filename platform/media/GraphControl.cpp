#include "platform/media/GraphControl.h"

#include "platform/media/FilterGraph.h"
#include "platform/media/PipelineState.h"

GraphControl::GraphControl(FilterGraph* graph) : TearOff(graph) {}

HRESULT GraphControl::Run() { return Change(GST_STATE_PLAYING, State_Running); }

HRESULT GraphControl::Pause() { return Change(GST_STATE_PAUSED, State_Paused); }

HRESULT GraphControl::Stop() {
  if (!owner()->IsActive()) {
    owner()->SetReportedState(State_Stopped);
    return S_OK;
  }
  return Change(GST_STATE_PAUSED, State_Stopped);
}

HRESULT GraphControl::StopWhenReady() { return Change(GST_STATE_PAUSED, State_Stopped); }

HRESULT GraphControl::GetState(long msTimeout, OAFilterState* state) {
  if (state == nullptr) return E_POINTER;
  *state = owner()->ReportedState();
  if (!owner()->IsActive()) return S_OK;
  return WaitPipelineState(owner()->Pipeline(), msTimeout);
}

HRESULT GraphControl::Change(GstState state, OAFilterState reported) {
  HRESULT hr = owner()->Activate();
  if (FAILED(hr)) return hr;
  hr = ChangePipelineState(owner()->Pipeline(), state, kStateChangeWaitMs);
  if (SUCCEEDED(hr)) owner()->SetReportedState(reported);
  return hr;
}
