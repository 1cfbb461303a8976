#include "platform/media/GraphControl.h"

#include <algorithm>
#include <chrono>

#include "platform/core/BusyWait.h"
#include "platform/media/FilterGraph.h"
#include "platform/media/PipelineState.h"

namespace {

constexpr long kBusySliceMs = static_cast<long>(kBusyWaitSlice.count());

}  // namespace

GraphControl::GraphControl(FilterGraph* graph) : TearOff(graph) {}

HRESULT GraphControl::Run() {
  HRESULT hr = owner()->Activate();
  if (FAILED(hr)) return hr;
  owner()->Seeking().LeaveCue();  // a graph that failed starts again from there
  hr = RequestPipelineState(owner()->Pipeline(), GST_STATE_PLAYING);
  if (SUCCEEDED(hr)) owner()->SetReportedState(State_Running);
  return hr;
}

HRESULT GraphControl::Pause() { return Hold(State_Paused); }

HRESULT GraphControl::Stop() {
  if (!owner()->IsActive() || owner()->IsRetired()) {
    owner()->SetReportedState(State_Stopped);
    return S_OK;
  }
  return Hold(State_Stopped);
}

HRESULT GraphControl::StopWhenReady() { return Hold(State_Stopped); }

HRESULT GraphControl::GetState(long msTimeout, OAFilterState* state) {
  if (state == nullptr) return E_POINTER;
  // Inside a busy wait (a movie being opened) the window repaints between
  // slices of the wait; the wait as a whole is as long as ever.
  if (!IsBusy() || (msTimeout >= 0 && msTimeout <= kBusySliceMs)) return WaitForState(msTimeout, state);
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    long slice = kBusySliceMs;
    if (msTimeout >= 0) {
      const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
      slice = std::clamp<long>(msTimeout - static_cast<long>(spent.count()), 0, kBusySliceMs);
    }
    const HRESULT hr = WaitForState(slice, state);
    if (hr != VFW_S_STATE_INTERMEDIATE || slice == 0) return hr;
    KeepPaintingWhileBusy();
  }
}

HRESULT GraphControl::WaitForState(long msTimeout, OAFilterState* state) {
  *state = owner()->ReportedState();
  if (!owner()->IsActive()) return S_OK;
  // A failed graph will not complete its change: nothing waits for it.
  if (owner()->Events().Failed()) return E_FAIL;
  // A seek kept for the end of the first preroll comes first: until it has
  // gone out, the state reached says nothing about its frame.
  const auto start = std::chrono::steady_clock::now();
  FirstPreroll& preroll = owner()->Preroll();
  if (preroll.SeekPending()) {
    if (!preroll.WaitSeekSent(msTimeout)) return VFW_S_STATE_INTERMEDIATE;
    if (owner()->Events().Failed() || preroll.KeptSeekRefused()) return E_FAIL;
  }
  long remaining = msTimeout;
  if (msTimeout > 0) {
    const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    remaining = std::max<long>(0, msTimeout - static_cast<long>(spent.count()));
  }
  return WaitPipelineState(owner()->Pipeline(), remaining);
}

HRESULT GraphControl::Hold(OAFilterState reported) {
  HRESULT hr = owner()->Activate();
  if (FAILED(hr)) return hr;
  GstElement* pipeline = owner()->Pipeline();
  const bool wasRunning = PipelineRunning(pipeline);
  hr = RequestPipelineState(pipeline, GST_STATE_PAUSED);
  if (FAILED(hr)) return hr;
  owner()->SetReportedState(reported);
  // Only a pause that still waits for its first frame is on its way.
  if (hr == S_FALSE && (wasRunning || reported == State_Stopped)) return S_OK;
  return hr;
}
