/*
 * Passes events from the threads that queue them to the caller of GetEvent, through a deque
 * guarded by one mutex. Queue and QueueFailure append under the lock and wake the waiters once it
 * is released; GetEvent sleeps on the condition variable and pops from the front. The notification
 * settings share that mutex, so a post never mixes an old window with a new message.
 */
#include "platform/media/GraphEvents.h"

#include <chrono>

#include "platform/media/FilterGraph.h"
#include "platform/media/MediaSettings.h"

GraphEvents::GraphEvents(FilterGraph* graph) : TearOff(graph) {}

HRESULT GraphEvents::GetEvent(long* code, LONG_PTR* param1, LONG_PTR* param2, long msTimeout) {
  if (code == nullptr || param1 == nullptr || param2 == nullptr) return E_POINTER;
  std::unique_lock<std::mutex> hold(lock_);
  auto ready = [this] { return !events_.empty(); };
  // A negative timeout waits without limit, 0 only looks at what is queued, and 40 gives up after
  // 40 ms with zeroed outputs.
  if (msTimeout < 0) {
    queued_.wait(hold, ready);
  } else if (!queued_.wait_for(hold, std::chrono::milliseconds(msTimeout), ready)) {
    *code = 0;
    *param1 = 0;
    *param2 = 0;
    return E_ABORT;
  }
  const Event event = events_.front();
  events_.pop_front();
  *code = event.code;
  *param1 = event.param1;
  *param2 = event.param2;
  return S_OK;
}

HRESULT GraphEvents::FreeEventParams(long, LONG_PTR, LONG_PTR) {
  // No event of this layer carries allocated parameters.
  return S_OK;
}

HRESULT GraphEvents::SetNotifyWindow(HWND window, long message, LONG_PTR instance) {
  std::lock_guard<std::mutex> hold(lock_);
  window_ = window;
  message_ = static_cast<UINT>(message);
  instance_ = instance;
  return S_OK;
}

void GraphEvents::Queue(long code, LONG_PTR param1, LONG_PTR param2) {
  {
    std::lock_guard<std::mutex> hold(lock_);
    QueueLocked(code, param1, param2);
  }
  queued_.notify_all();
}

void GraphEvents::QueueFailure(HRESULT hr, std::string description) {
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (failed_) return;  // the same failure, told by another element
    failed_ = true;
    descriptions_.push_back(std::move(description));
    // The pointer is taken from the stored string, after the push: appending to a deque leaves its
    // existing elements in place, so the param2 of earlier failures stays valid.
    QueueLocked(EC_ERRORABORT, hr, reinterpret_cast<LONG_PTR>(descriptions_.back().c_str()));
  }
  queued_.notify_all();
}

bool GraphEvents::Failed() {
  std::lock_guard<std::mutex> hold(lock_);
  return failed_;
}

HWND GraphEvents::NotifyWindow() {
  std::lock_guard<std::mutex> hold(lock_);
  return window_;
}

// Clears only the flag: events already queued and their descriptions stay.
void GraphEvents::Rearm() {
  std::lock_guard<std::mutex> hold(lock_);
  failed_ = false;
}

void GraphEvents::QueueLocked(long code, LONG_PTR param1, LONG_PTR param2) {
  events_.push_back(Event{code, param1, param2});
  // Posted under the lock, so that whoever takes the event finds it announced
  // already. The post only queues a message and never waits.
  if (window_ != nullptr) PostNotify(window_, message_, 0, instance_);
}
