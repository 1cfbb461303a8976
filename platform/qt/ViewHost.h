// What a view may ask of the backend that holds it.
#pragma once

#include <functional>

#include "platform/core/WinTypes.h"

class WindowView;

class ViewHost {
 public:
  virtual ~ViewHost() = default;

  virtual WindowView* FindView(HWND hwnd) = 0;
  // True while the backend itself changes widgets to follow the model: Qt's
  // events and signals of those changes are not the user's.
  virtual bool Syncing() const = 0;
  // A user's action went to the model, which may refuse or change it: the
  // view is brought back to the model at the next safe point.
  virtual void RecheckLater(HWND hwnd) = 0;
  // Work on the model for the next safe point (what the window manager did to
  // a window while core code may be running).
  virtual void AtSafePoint(std::function<void()> task) = 0;
  // The core has work that no posted message announces (a window marked for
  // painting).
  virtual void WakeCore() = 0;
  // Text the user typed into an edit: the model's text becomes it.
  virtual void UserTyped(HWND edit, const std::string& text) = 0;
};
