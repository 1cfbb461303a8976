/*
 * Adds, searches and removes filters under COM reference counting: a reference handed out belongs
 * to the caller, and the others taken here are released before return. RemoveIfUnconnected decides
 * through FindPin, which puts its question to PinMatches one pin at a time.
 */
#include "movie/GraphUtilities.h"

#include "movie/SafeRelease.h"
#include "platform/media/Com.h"

HRESULT AddFilterByClsid(IGraphBuilder* graph, const CLSID& clsid, const wchar_t* name, IBaseFilter** out) {
  if (graph == nullptr || out == nullptr) return E_POINTER;
  *out = nullptr;
  IBaseFilter* filter = nullptr;
  HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                reinterpret_cast<void**>(&filter));
  if (SUCCEEDED(hr)) hr = graph->AddFilter(filter, name);
  if (SUCCEEDED(hr)) {
    // The caller's own reference; without it the release below would give up the one that out
    // hands over.
    filter->AddRef();
    *out = filter;
    // AddFilter can succeed with another code, such as the one for a duplicate name; callers see
    // plain S_OK.
    hr = S_OK;
  }
  SafeRelease(filter);  // the creation reference, in every case
  return hr;
}

HRESULT PinMatches(IPin* pin, bool wantConnected, PIN_DIRECTION wantDirection, bool* match) {
  if (pin == nullptr || match == nullptr) return E_POINTER;
  *match = false;
  IPin* peer = nullptr;
  HRESULT hr = pin->ConnectedTo(&peer);
  bool connected = false;
  if (SUCCEEDED(hr)) {
    connected = true;
    SafeRelease(peer);
  } else if (hr != VFW_E_NOT_CONNECTED) {
    // Only VFW_E_NOT_CONNECTED answers the question; after another failure the connection state is
    // unknown, so the error goes up.
    return hr;
  }
  // A mismatch is a successful answer with match left false, which lets FindPin go on to the next
  // pin.
  if (connected != wantConnected) return S_OK;
  PIN_DIRECTION direction = PINDIR_INPUT;
  hr = pin->QueryDirection(&direction);
  if (FAILED(hr)) return hr;
  *match = direction == wantDirection;
  return S_OK;
}

HRESULT FindPin(IBaseFilter* filter, bool wantConnected, PIN_DIRECTION wantDirection, IPin** out) {
  if (filter == nullptr || out == nullptr) return E_POINTER;
  *out = nullptr;
  IEnumPins* pins = nullptr;
  HRESULT hr = filter->EnumPins(&pins);
  if (FAILED(hr)) return hr;
  hr = VFW_E_NOT_FOUND;
  IPin* pin = nullptr;
  while (pins->Next(1, &pin, nullptr) == S_OK) {
    bool match = false;
    const HRESULT matched = PinMatches(pin, wantConnected, wantDirection, &match);
    // A pin that cannot be queried ends the search with its error, even if a later pin would
    // match.
    if (FAILED(matched)) {
      hr = matched;
      SafeRelease(pin);
      break;
    }
    if (match) {
      *out = pin;  // the enumerator's reference passes to the caller
      pin = nullptr;
      hr = S_OK;
      break;
    }
    SafeRelease(pin);
  }
  SafeRelease(pins);
  return hr;
}

HRESULT RemoveIfUnconnected(IBaseFilter* filter, IGraphBuilder* graph, bool* removed) {
  if (filter == nullptr || graph == nullptr || removed == nullptr) return E_POINTER;
  IPin* connectedInput = nullptr;
  if (SUCCEEDED(FindPin(filter, true, PINDIR_INPUT, &connectedInput)) && connectedInput != nullptr) {
    // The pin only proved that an input is connected, so its reference is dropped at once.
    SafeRelease(connectedInput);
    *removed = false;
    return S_OK;
  }
  const HRESULT hr = graph->RemoveFilter(filter);
  if (FAILED(hr)) return hr;
  *removed = true;
  return S_OK;
}
