// The screens Velta offers for its output. Normally the desktop's own
// (QScreen); VELTA_SCREENS names them by hand instead, for one wide display
// that stands for several (a video wall, a splitter box that joins two
// projectors into one wide picture, a virtual display in tests):
//   VELTA_SCREENS="left=1280x1024+0+0;right=1280x1024+1280+0"
#pragma once

#include <string>
#include <vector>

#include "platform/core/Backend.h"

// Reads "name=WxH+X+Y" entries separated by ';'. False (and nothing in
// `screens`) when any entry cannot be read or has no area.
bool ParseScreenList(const std::string& text, std::vector<ScreenInfo>* screens);
