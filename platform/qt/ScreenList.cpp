/*
 * Turns a screen list in text form into named rectangles, all or nothing: entries collect in a
 * local vector that replaces the caller's once the last has parsed.
 */
#include "platform/qt/ScreenList.h"

#include <cstdio>

namespace {
bool ParseEntry(const std::string& entry, ScreenInfo* screen) {
  const std::size_t equals = entry.find('=');
  if (equals == std::string::npos || equals == 0) return false;
  int width = 0;
  int height = 0;
  int x = 0;
  int y = 0;
  char end = '\0';
  // %c catches anything after the last number.
  if (std::sscanf(entry.c_str() + equals + 1, "%dx%d+%d+%d%c", &width, &height, &x, &y, &end) != 4) return false;
  if (x < -100000 || x > 100000 || y < -100000 || y > 100000) return false;
  if (width <= 0 || height <= 0 || width > 100000 || height > 100000) return false;
  screen->name = entry.substr(0, equals);
  // Right and bottom are exclusive: "right=1280x1024+1280+0" gives 1280, 0, 2560, 1024.
  screen->rect = RECT{x, y, x + width, y + height};
  return true;
}
}  // namespace

bool ParseScreenList(const std::string& text, std::vector<ScreenInfo>* screens) {
  std::vector<ScreenInfo> parsed;
  std::size_t begin = 0;
  // With <= an empty entry after a trailing ';' is still parsed and fails the list, as an empty
  // text does.
  while (begin <= text.size()) {
    std::size_t end = text.find(';', begin);
    if (end == std::string::npos) end = text.size();
    ScreenInfo screen;
    if (!ParseEntry(text.substr(begin, end - begin), &screen)) return false;
    parsed.push_back(screen);
    begin = end + 1;
  }
  *screens = std::move(parsed);
  return true;
}
