#include "platform/text/Utf8.h"

#include <algorithm>

namespace {

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

}  // namespace

void Utf8Validator::Feed(std::string_view bytes) {
  for (const char c : bytes) {
    if (failed_) return;
    const auto byte = static_cast<unsigned char>(c);
    if (pending_ > 0) {
      if (byte < low_ || byte > high_) {
        failed_ = true;
      } else {
        --pending_;
        low_ = 0x80;
        high_ = 0xBF;
      }
      continue;
    }
    // A lead byte: how many continuation bytes follow, and the narrower range of the first of them that rules out
    // overlong forms (E0, F0), surrogates (ED) and code points above U+10FFFF (F4).
    if (byte < 0x80) continue;
    if (byte >= 0xC2 && byte <= 0xDF) {
      pending_ = 1;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
      pending_ = 2;
      if (byte == 0xE0) low_ = 0xA0;
      if (byte == 0xED) high_ = 0x9F;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
      pending_ = 3;
      if (byte == 0xF0) low_ = 0x90;
      if (byte == 0xF4) high_ = 0x8F;
    } else {
      failed_ = true;  // a stray continuation byte, C0, C1 or F5..FF
    }
  }
}

bool IsValidUtf8(std::string_view bytes) {
  Utf8Validator validator;
  validator.Feed(bytes);
  return validator.Valid();
}

std::size_t WholeUtf8Prefix(std::string_view text, std::size_t limit) {
  std::size_t end = std::min(limit, text.size());
  // A continuation byte just past the cut means the character before it is cut in half: leave it out whole.
  while (end > 0 && end < text.size() && IsContinuation(static_cast<unsigned char>(text[end]))) --end;
  return end;
}
