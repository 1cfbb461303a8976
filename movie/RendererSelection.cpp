/*
 * Holds the mode and the double-open flag as plain globals and builds the operator's text from
 * them.
 */
#include "movie/RendererSelection.h"

#include <cstdio>

int RendererMode = 0;
bool DoubleOpen = true;

namespace {
// Indexed by mode, so the order must follow the mode numbers: entry 3 is VMR9.
constexpr const char* ModeNames[RendererModeCount] = {"Free VMR", "VMR7Windowed", "VMR7Windowless", "VMR9", "EVR"};
}  // namespace

const char* RendererModeName(int mode) {
  if (mode < 0 || mode >= RendererModeCount) return "";
  return ModeNames[mode];
}

const char* DescribeRendererSelection() {
  static char text[256];
  const char* name = RendererModeName(RendererMode);
  const int opens = DoubleOpen ? 2 : 1;
  if (RendererMode == 0) {
    std::snprintf(text, sizeof text, "%s*%d selection", name, opens);
  } else if (RendererMode == 1 || RendererMode == 2) {
    std::snprintf(text, sizeof text, "%s*%d forced", name, opens);
  } else {
    // Modes 3 and 4 come here without a count.
    std::snprintf(text, sizeof text, "%s forced", name);
  }
  return text;
}
