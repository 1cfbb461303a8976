#include "movie/GraphEventDelivery.h"

HRESULT DeliverGraphEvents(IMediaEventEx* events, GraphEventCallback* callback) {
  if (callback == nullptr) return E_POINTER;
  if (events == nullptr) return E_UNEXPECTED;
  HRESULT result = S_OK;
  long code = 0;
  LONG_PTR param1 = 0;
  LONG_PTR param2 = 0;
  // A timeout of 0: never waits; a failure means the queue is empty.
  while (SUCCEEDED(events->GetEvent(&code, &param1, &param2, 0))) {
    callback->OnEvent(code, param1, param2);
    result = events->FreeEventParams(code, param1, param2);
    if (FAILED(result)) return result;
  }
  return result;
}
