// The graph's event queue (IMediaEventEx). Streaming threads queue events
// under a lock and announce each one by posting the registered message; the
// user-interface thread takes them with GetEvent.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/media/GraphInterfaces.h"
#include "platform/media/RefCounted.h"

class FilterGraph;

class GraphEvents final : public TearOff<IMediaEventEx, FilterGraph> {
 public:
  explicit GraphEvents(FilterGraph* graph);

  HRESULT GetEvent(long* code, LONG_PTR* param1, LONG_PTR* param2, long msTimeout) override;
  HRESULT FreeEventParams(long code, LONG_PTR param1, LONG_PTR param2) override;
  HRESULT SetNotifyWindow(HWND window, long message, LONG_PTR instance) override;

  // Any thread.
  void Queue(long code, LONG_PTR param1, LONG_PTR param2);

 private:
  struct Event {
    long code;
    LONG_PTR param1;
    LONG_PTR param2;
  };

  std::mutex lock_;
  std::condition_variable queued_;
  std::deque<Event> events_;
  HWND window_ = nullptr;
  UINT message_ = 0;
  LONG_PTR instance_ = 0;
};
