// While a modal box or dialog is up, its owner's top-level window is disabled
// (it takes no input; its timers keep running). Afterwards the owner is
// enabled again and the focus goes back where it was.
#pragma once

#include "platform/core/WinTypes.h"

class ModalOwner {
 public:
  explicit ModalOwner(HWND owner);
  ~ModalOwner();
  ModalOwner(const ModalOwner&) = delete;
  ModalOwner& operator=(const ModalOwner&) = delete;

 private:
  HWND window_;
  HWND focus_;
  bool disabled_ = false;
};
