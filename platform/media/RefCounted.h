// Reference counting shared by the media objects: the count starts at one (the
// creator's reference) and the object deletes itself when it reaches zero
// (through Destroy).
// Streaming threads may hold references too, so the count is atomic.
#pragma once

#include <atomic>

#include "platform/core/WinTypes.h"
#include "platform/media/MediaGuids.h"
#include "platform/media/Unknown.h"

template <class Interface>
class RefCounted : public Interface {
 public:
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    const ULONG left = --refs_;
    if (left == 0) Destroy();
    return left;
  }

 protected:
  RefCounted() = default;
  ~RefCounted() override = default;
  // The last reference went. An object whose end can wait on other threads
  // decides here when (and whether) it is deleted.
  virtual void Destroy() { delete this; }

 private:
  std::atomic<ULONG> refs_{1};
};

// An interface implemented by a part of a larger object: its references and
// QueryInterface are the owner's, so handing it out keeps the owner alive.
// They are forwarded through the owner's IUnknown, so that a header that only
// names the owner (class FilterGraph;) can still declare a tear-off: some
// compilers (clang) instantiate these members wherever the vtable is needed.
template <class Interface, class Owner>
class TearOff : public Interface {
 public:
  explicit TearOff(Owner* owner) : owner_(owner), unknown_(owner) {}
  TearOff(const TearOff&) = delete;
  TearOff& operator=(const TearOff&) = delete;
  ~TearOff() override = default;

  HRESULT QueryInterface(REFIID iid, void** out) override { return unknown_->QueryInterface(iid, out); }
  ULONG AddRef() override { return unknown_->AddRef(); }
  ULONG Release() override { return unknown_->Release(); }

 protected:
  Owner* owner() const { return owner_; }

 private:
  Owner* owner_;
  IUnknown* unknown_;
};

// Hands out an interface pointer with a reference, as QueryInterface does.
template <class Interface>
HRESULT HandOut(Interface* object, void** out) {
  object->AddRef();
  *out = object;
  return S_OK;
}
