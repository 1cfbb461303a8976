/*
 * Checks values from the settings store before they are used; the only thing changed here is the
 * path buffer the caller passes in.
 */
#include "app/SettingRules.h"

#include <cstring>

// The fallback is returned unchecked, so the caller must pass one that fits the table.
int ValidIndexOr(int value, std::size_t count, int fallback) {
  return value >= 0 && static_cast<std::size_t>(value) < count ? value : fallback;
}

bool CopyStoredPath(const char* text, char (&buffer)[256]) {
  if (text == nullptr) return false;
  const std::size_t length = std::strlen(text);
  if (length >= sizeof buffer) return false;
  // Clearing the whole buffer supplies the terminator that memcpy leaves out.
  std::memset(buffer, 0, sizeof buffer);
  std::memcpy(buffer, text, length);
  return true;
}

bool IsRestorableWindowRect(int left, int top, int right, int bottom, int screenWidth, int screenHeight) {
  // Differences in 64 bits: stored values may be anything a settings file holds.
  const long long width = static_cast<long long>(right) - left;
  const long long height = static_cast<long long>(bottom) - top;
  return width > 0 && height > 0 && right > 0 && bottom > 0 && left < screenWidth && top < screenHeight;
}
