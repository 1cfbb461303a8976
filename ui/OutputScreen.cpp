/*
 * Picks the output's screen by name, then by where the main window's centre lies, and words the
 * screen captions.
 */
#include "ui/OutputScreen.h"

#include <cstdio>

namespace {
// The right and bottom edges are outside, so a point where two screens meet belongs to one: x =
// 1920 is not in 0 to 1920, but is in 1920 to 3840.
bool Holds(const RECT& area, POINT p) {
  return p.x >= area.left && p.x < area.right && p.y >= area.top && p.y < area.bottom;
}
}  // namespace

int ChooseOutputScreen(const std::vector<ScreenInfo>& screens, const std::string& saved, const RECT& mainWindow) {
  if (screens.empty()) return -1;
  for (std::size_t i = 0; i < screens.size(); ++i) {
    if (!saved.empty() && screens[i].name == saved) return static_cast<int>(i);
  }
  const POINT centre{(mainWindow.left + mainWindow.right) / 2, (mainWindow.top + mainWindow.bottom) / 2};
  for (std::size_t i = 0; i < screens.size(); ++i) {
    if (!Holds(screens[i].rect, centre)) return static_cast<int>(i);
  }
  return 0;
}

std::string ScreenCaption(const ScreenInfo& screen) {
  char size[48];
  std::snprintf(size, sizeof size, " (%ld x %ld)", static_cast<long>(screen.rect.Width()),
                static_cast<long>(screen.rect.Height()));
  return screen.name + size;
}
