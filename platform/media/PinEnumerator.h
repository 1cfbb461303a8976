// The enumeration of a filter's pins (IEnumPins), over a snapshot of the pins
// taken when it was made. Holds a reference on the filter.
#pragma once

#include <vector>

#include "platform/media/GraphInterfaces.h"
#include "platform/media/RefCounted.h"

class MediaFilter;
class Pin;

class PinEnumerator final : public RefCounted<IEnumPins> {
 public:
  PinEnumerator(MediaFilter* filter, std::vector<Pin*> pins);

  HRESULT QueryInterface(REFIID iid, void** out) override;
  HRESULT Next(ULONG count, IPin** pins, ULONG* fetched) override;
  HRESULT Skip(ULONG count) override;
  HRESULT Reset() override;

 private:
  ~PinEnumerator() override;

  MediaFilter* filter_;
  std::vector<Pin*> pins_;
  std::size_t next_ = 0;
};
