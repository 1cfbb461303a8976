#include "platform/media/PipelineStop.h"

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/core/BusyWait.h"

namespace {

// Shared by the caller and the stopping thread: whichever comes second
// decides who runs the late work.
struct StopOutcome {
  std::mutex lock;
  std::condition_variable changed;
  bool stopped = false;
  bool callerLeft = false;
  std::function<void()> afterLateStop;
};

}  // namespace

bool StopElementWithin(GstElement* element, std::chrono::milliseconds bound,
                       std::function<void()> afterLateStop) {
  if (element == nullptr) return true;
  GstState current = GST_STATE_VOID_PENDING;
  GstState pending = GST_STATE_VOID_PENDING;
  gst_element_get_state(element, &current, &pending, 0);
  if (current == GST_STATE_NULL && pending == GST_STATE_VOID_PENDING) return true;  // nothing runs
  auto outcome = std::make_shared<StopOutcome>();
  outcome->afterLateStop = std::move(afterLateStop);
  gst_object_ref(element);  // the stopping thread's own reference
  std::thread([outcome, element] {
    gst_element_set_state(element, GST_STATE_NULL);
    gst_object_unref(element);
    std::function<void()> late;
    {
      std::lock_guard<std::mutex> hold(outcome->lock);
      outcome->stopped = true;
      if (outcome->callerLeft) late = std::move(outcome->afterLateStop);
      outcome->changed.notify_all();
    }
    if (late) late();
  }).detach();

  // In slices, so that a busy window repaints meanwhile.
  const auto deadline = std::chrono::steady_clock::now() + bound;
  std::unique_lock<std::mutex> hold(outcome->lock);
  for (;;) {
    const auto sliceEnd = std::min(deadline, std::chrono::steady_clock::now() + kBusyWaitSlice);
    if (outcome->changed.wait_until(hold, sliceEnd, [&] { return outcome->stopped; })) return true;
    if (std::chrono::steady_clock::now() >= deadline) break;
    hold.unlock();
    KeepPaintingWhileBusy();
    hold.lock();
  }
  outcome->callerLeft = true;
  return false;
}
