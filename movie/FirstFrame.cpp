#include "movie/FirstFrame.h"

#include <chrono>

#include "platform/core/BusyWait.h"
#include "platform/media/MediaProbe.h"

namespace {

// GetState is asked in slices so that a failure ends the wait at once.
constexpr long kSliceMs = 20;

}  // namespace

bool WaitForFirstFrame(IMediaControl* control, IUnknown* graph) {
  if (control == nullptr || graph == nullptr) return false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kFirstFrameWaitMs);
  OAFilterState state = State_Stopped;
  HRESULT hr = control->GetState(kSliceMs, &state);
  while (hr == VFW_S_STATE_INTERMEDIATE && std::chrono::steady_clock::now() < deadline) {
    KeepPaintingWhileBusy();  // a busy window repaints meanwhile
    hr = control->GetState(kSliceMs, &state);
  }
  // Settled without a frame: the stream ended (or held no picture) first.
  ShownFrame frame;
  return hr == S_OK && GetShownFrame(graph, &frame) == S_OK;
}
