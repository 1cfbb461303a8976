/*
 * Walks a filter's pins with a cursor into a list fixed at construction, so pins the filter gains
 * later do not show up. The listed pointers carry no reference of their own: the one held on the
 * filter from constructor to destructor keeps them valid, and Next adds one for each pin it hands
 * out.
 */
#include "platform/media/PinEnumerator.h"

#include <utility>

#include "platform/media/MediaFilter.h"
#include "platform/media/Pin.h"

PinEnumerator::PinEnumerator(MediaFilter* filter, std::vector<Pin*> pins)
    : filter_(filter), pins_(std::move(pins)) {
  filter_->AddRef();
}

PinEnumerator::~PinEnumerator() { filter_->Release(); }

HRESULT PinEnumerator::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (iid == IID_IUnknown || iid == IID_IEnumPins) return HandOut<IEnumPins>(this, out);
  return E_NOINTERFACE;
}

HRESULT PinEnumerator::Next(ULONG count, IPin** pins, ULONG* fetched) {
  if (pins == nullptr) return E_POINTER;
  if (fetched == nullptr && count != 1) return E_POINTER;
  ULONG given = 0;
  while (given < count && next_ < pins_.size()) {
    Pin* pin = pins_[next_++];
    pin->AddRef();
    pins[given++] = pin;
  }
  if (fetched != nullptr) *fetched = given;
  // With two pins left, a request for three gives both and returns S_FALSE.
  return given == count ? S_OK : S_FALSE;
}

HRESULT PinEnumerator::Skip(ULONG count) {
  const std::size_t left = pins_.size() - next_;
  // Compared with what is left before adding, so that a huge count cannot wrap next_.
  if (count > left) {
    next_ = pins_.size();
    return S_FALSE;
  }
  next_ += count;
  return S_OK;
}

HRESULT PinEnumerator::Reset() {
  next_ = 0;
  return S_OK;
}
