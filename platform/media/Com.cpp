/*
 * Keeps a process-wide count of initialisations and refuses to create objects while it is zero.
 */
#include "platform/media/Com.h"

#include <atomic>

#include "platform/media/ClassFactory.h"
#include "platform/media/GstRuntime.h"
#include "platform/media/Unknown.h"

namespace {

std::atomic<int> initialisations{0};

}  // namespace

HRESULT CoInitializeEx(void*, DWORD) {
  StartGstRuntime();
  return initialisations.fetch_add(1) == 0 ? S_OK : S_FALSE;
}

void CoUninitialize() {
  int count = initialisations.load();
  // A failed exchange reloads count, so the test against zero is repeated and a surplus call
  // cannot push it below.
  while (count > 0 && !initialisations.compare_exchange_weak(count, count - 1)) {
  }
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (initialisations.load() == 0) return CO_E_NOTINITIALIZED;
  if (outer != nullptr) return CLASS_E_NOAGGREGATION;
  if ((context & CLSCTX_INPROC_SERVER) == 0) return REGDB_E_CLASSNOTREG;
  IUnknown* object = CreateMediaObject(clsid);
  if (object == nullptr) return REGDB_E_CLASSNOTREG;
  const HRESULT hr = object->QueryInterface(iid, out);
  // Drops the creation reference: the caller keeps the one from QueryInterface, or the object goes
  // if that failed.
  object->Release();
  return hr;
}
