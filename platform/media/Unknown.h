// The root of every reference-counted media object. Whoever obtains an
// interface (QueryInterface, a creating call, an enumerator) owns one reference
// and gives it back with Release.
#pragma once

#include "platform/core/WinTypes.h"
#include "platform/media/MediaGuids.h"

class IUnknown {
 public:
  // On success *out holds an added reference; otherwise *out is null and the
  // result is E_NOINTERFACE.
  virtual HRESULT QueryInterface(REFIID iid, void** out) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  virtual ~IUnknown() = default;
};
