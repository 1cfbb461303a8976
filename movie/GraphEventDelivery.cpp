/*
 * The queue is emptied into a local vector before the callback first runs, and each event taken
 * has its parameters freed once, by the delivery loop or by the loop after it.
 */
#include "movie/GraphEventDelivery.h"

#include <vector>

namespace {

struct TakenEvent {
  long code;
  LONG_PTR param1;
  LONG_PTR param2;
};

}  // namespace

HRESULT DeliverGraphEvents(IMediaEventEx* events, GraphEventCallback* callback) {
  if (callback == nullptr) return E_POINTER;
  if (events == nullptr) return E_UNEXPECTED;
  // A timeout of 0: never waits; a failure means the queue is empty.
  std::vector<TakenEvent> taken;
  TakenEvent event{};
  while (SUCCEEDED(events->GetEvent(&event.code, &event.param1, &event.param2, 0))) taken.push_back(event);

  HRESULT result = S_OK;
  std::size_t next = 0;
  while (next < taken.size()) {
    // next moves on before the callback runs, so if the second of three events fails to free, next
    // is already 2 and the last loop frees only the third.
    const TakenEvent& current = taken[next++];
    callback->OnEvent(current.code, current.param1, current.param2);
    result = events->FreeEventParams(current.code, current.param1, current.param2);
    if (FAILED(result)) break;
  }
  for (; next < taken.size(); ++next) events->FreeEventParams(taken[next].code, taken[next].param1, taken[next].param2);
  return result;
}
