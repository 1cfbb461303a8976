// How a player hands pipeline events to the window that shows the movie.
#pragma once

#include "platform/core/WinTypes.h"

class GraphEventCallback {
 public:
  virtual ~GraphEventCallback() = default;
  virtual void OnEvent(long code, LONG_PTR param1, LONG_PTR param2) = 0;
};
