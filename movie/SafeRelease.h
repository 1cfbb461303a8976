// Letting go of a media interface: one reference given back, the pointer
// forgotten, so that a second release of the same field does nothing.
#pragma once

template <class Interface>
void SafeRelease(Interface*& object) {
  if (object != nullptr) {
    object->Release();
    object = nullptr;
  }
}
