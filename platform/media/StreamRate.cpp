/*
 * Answers with the frame rate fraction in the caps of a connected pin, setting the outputs to 0/1
 * first so that later failures leave them defined.
 */
#include "platform/media/StreamRate.h"

#include "platform/media/Pin.h"
#include "platform/media/StreamFacts.h"

HRESULT GetStreamFrameRate(IPin* pin, int* numerator, int* denominator) {
  if (pin == nullptr || numerator == nullptr || denominator == nullptr) return E_POINTER;
  *numerator = 0;
  *denominator = 1;
  Pin* own = Pin::From(pin);
  if (own == nullptr) return E_INVALIDARG;
  IPin* peer = nullptr;
  if (own->ConnectedTo(&peer) != S_OK) return VFW_E_NOT_CONNECTED;
  // The peer was asked for only to test the connection, so its reference goes back at once.
  peer->Release();
  GstPtr<GstCaps> caps(own->StreamCaps());
  VideoFacts facts;
  if (!ReadVideoFacts(caps.get(), &facts)) return E_INVALIDARG;
  if (facts.rateNumerator <= 0) return S_FALSE;
  *numerator = facts.rateNumerator;
  *denominator = facts.rateDenominator;
  return S_OK;
}
