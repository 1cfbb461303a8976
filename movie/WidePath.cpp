#include "movie/WidePath.h"

#include <cstring>

namespace {

constexpr char32_t kEscapedByteBase = 0xDC00;

// Decodes one UTF-8 character at text (length bytes left). Returns the bytes
// it took, 0 when the bytes there are not a well-formed character (overlong
// forms, surrogates and values past U+10FFFF included).
std::size_t DecodeUtf8(const unsigned char* text, std::size_t length, char32_t* character) {
  const unsigned char lead = text[0];
  if (lead < 0x80) {
    *character = lead;
    return 1;
  }
  std::size_t size = 0;
  char32_t value = 0;
  char32_t smallest = 0;
  if ((lead & 0xE0) == 0xC0) {
    size = 2;
    value = lead & 0x1F;
    smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    size = 3;
    value = lead & 0x0F;
    smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    size = 4;
    value = lead & 0x07;
    smallest = 0x10000;
  } else {
    return 0;
  }
  if (size > length) return 0;
  for (std::size_t i = 1; i < size; ++i) {
    if ((text[i] & 0xC0) != 0x80) return 0;
    value = (value << 6) | (text[i] & 0x3F);
  }
  if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  *character = value;
  return size;
}

}  // namespace

bool WidenPath(const char* path, wchar_t (&wide)[kWidePathSize]) {
  wide[0] = 0;
  if (path == nullptr) return false;
  const std::size_t length = std::strlen(path);
  if (length > kMaxPathLength) return false;
  const auto* bytes = reinterpret_cast<const unsigned char*>(path);
  std::size_t units = 0;  // UTF-16 units so far
  std::size_t out = 0;
  for (std::size_t at = 0; at < length;) {
    char32_t character = 0;
    std::size_t taken = DecodeUtf8(bytes + at, length - at, &character);
    if (taken == 0) {
      character = kEscapedByteBase + bytes[at];
      taken = 1;
    }
    units += character >= 0x10000 ? 2 : 1;
    if (units + 1 > kWidePathSize) {
      wide[0] = 0;
      return false;
    }
    wide[out++] = static_cast<wchar_t>(character);
    at += taken;
  }
  wide[out] = 0;
  return true;
}
