// Checking and cutting UTF-8 text.
#pragma once

#include <cstddef>
#include <string_view>

// Checks bytes for well-formed UTF-8 as they arrive, a piece at a time (a character may be split between pieces):
// no overlong forms, no surrogates (ED A0..BF), nothing above U+10FFFF, no stray continuation bytes.
class Utf8Validator {
 public:
  void Feed(std::string_view bytes);
  // True while everything fed so far is UTF-8 and ends on a whole character.
  bool Valid() const { return !failed_ && pending_ == 0; }

 private:
  int pending_ = 0;  // continuation bytes still due for the current character
  unsigned char low_ = 0x80;
  unsigned char high_ = 0xBF;  // the range the next continuation byte must fall in
  bool failed_ = false;
};

bool IsValidUtf8(std::string_view bytes);

// The length of the longest start of UTF-8 `text` that has at most `limit` bytes and ends on a whole character:
// the first 10 bytes of "Alle Grüße" end in the first byte of "ß", so the start kept is "Alle Grü", 9 bytes.
// Meant for valid UTF-8; any other text is cut at min(limit, size) or before the continuation bytes found there.
std::size_t WholeUtf8Prefix(std::string_view text, std::size_t limit);
