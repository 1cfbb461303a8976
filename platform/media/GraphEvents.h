// The graph's event queue (IMediaEventEx). Streaming threads queue events
// under a lock and announce each one by posting the registered message; the
// user-interface thread takes them with GetEvent.
//
// A failure is queued once as EC_ERRORABORT, however many elements report it
// (a sink that cannot negotiate fails, then the demuxer that feeds it): param1
// is the failure's HRESULT, param2 its description, a NUL-terminated text
// that lives as long as the graph. The graph counts as failed from then on
// until it is started again (a seek elsewhere, or Run), and a failure after
// that is a new one.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>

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
  void QueueFailure(HRESULT hr, std::string description);
  bool Failed();
  HWND NotifyWindow();
  // The graph starts again: a failure from now on is queued anew.
  void Rearm();

 private:
  struct Event {
    long code;
    LONG_PTR param1;
    LONG_PTR param2;
  };

  void QueueLocked(long code, LONG_PTR param1, LONG_PTR param2);

  std::mutex lock_;
  std::condition_variable queued_;
  std::deque<Event> events_;
  std::deque<std::string> descriptions_;  // of the failures; never moved once added
  bool failed_ = false;
  HWND window_ = nullptr;
  UINT message_ = 0;
  LONG_PTR instance_ = 0;
};
