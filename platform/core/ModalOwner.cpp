/*
 * Disables the owner's top-level window for the lifetime of an object and restores the focus
 * afterwards.
 */
#include "platform/core/ModalOwner.h"

#include "platform/core/Focus.h"
#include "platform/core/Window.h"

ModalOwner::ModalOwner(HWND owner) : window_(GetTopLevelWindow(owner)), focus_(GetFocus()) {
  // A window that is already disabled is left so; of two nested objects, only the outer enables
  // it.
  if (window_ != nullptr && IsWindowEnabled(window_)) {
    EnableWindow(window_, FALSE);
    disabled_ = true;
  }
}

ModalOwner::~ModalOwner() {
  if (disabled_ && IsWindow(window_)) EnableWindow(window_, TRUE);
  if (focus_ != nullptr && IsWindow(focus_) && GetFocus() != focus_) {
    SetFocus(focus_);
  } else if (GetFocus() == nullptr && IsWindow(window_)) {
    SetActiveWindow(window_);
  }
}
