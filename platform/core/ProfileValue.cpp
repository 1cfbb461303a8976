/*
 * Turns strings and 32-bit numbers into text for one settings line and back again.
 * EscapeProfileValue and UnescapeProfileValue are a pair: an escape added to the first must also
 * be understood by the second, which refuses escapes it does not know. NUL is the one byte that
 * does not make the round trip, since it is written as \x00 and refused on reading. Both readers
 * report failure by their result and write the output only on success.
 */
#include "platform/core/ProfileValue.h"

#include <cstdint>
#include <utility>

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

bool IsControlByte(unsigned char c) { return c < 0x20 || c == 0x7F; }

void AppendHexEscape(std::string* out, unsigned char c) {
  out->append("\\x");
  out->push_back(kHexDigits[c >> 4]);
  out->push_back(kHexDigits[c & 0x0F]);
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string EscapeProfileValue(std::string_view raw) {
  std::string out;
  out.reserve(raw.size() + 8);
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(raw[i]);
    // Inner spaces stay readable: " a b " becomes "\x20a b\x20". A lone space is both first and
    // last and is escaped once.
    const bool atEdge = i == 0 || i + 1 == raw.size();
    if (c == '\\') {
      out.append("\\\\");
    } else if (c == '\n') {
      out.append("\\n");
    } else if (c == '\r') {
      out.append("\\r");
    } else if (IsControlByte(c) || (c == ' ' && atEdge)) {
      AppendHexEscape(&out, c);
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out;
}

bool UnescapeProfileValue(std::string_view stored, std::string* raw) {
  std::string out;
  out.reserve(stored.size());
  for (std::size_t i = 0; i < stored.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(stored[i]);
    if (c != '\\') {
      // A raw tab is let through, although EscapeProfileValue itself writes a tab as \x09.
      if (IsControlByte(c) && c != '\t') return false;
      out.push_back(static_cast<char>(c));
      continue;
    }
    if (++i == stored.size()) return false;
    switch (stored[i]) {
      case '\\': out.push_back('\\'); break;
      case 'n': out.push_back('\n'); break;
      case 'r': out.push_back('\r'); break;
      case 'x': {
        // Here i is on the 'x'. A cut-off "\x2" has size 3 and i = 1, so i + 2 = 3 is refused
        // before either digit is read.
        if (i + 2 >= stored.size()) return false;
        const int high = HexValue(stored[i + 1]);
        const int low = HexValue(stored[i + 2]);
        if (high < 0 || low < 0) return false;
        const int byte = high * 16 + low;
        if (byte == 0) return false;
        out.push_back(static_cast<char>(byte));
        // Leaves i on the second digit; the loop's own increment then steps past the escape.
        i += 2;
        break;
      }
      default: return false;
    }
  }
  *raw = std::move(out);
  return true;
}

std::string FormatProfileDword(DWORD value) { return std::to_string(value); }

bool ParseProfileDword(std::string_view text, DWORD* value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // Refuses empty text and a sign with no digits after it.
  if (i == text.size()) return false;
  // The largest magnitude allowed needs 32 bits; stop before a 64-bit
  // accumulator could overflow on a long run of digits.
  const std::uint64_t limit = negative ? 2147483648ull : 4294967295ull;
  // Digits are gathered without the sign, which is applied at the end by unsigned subtraction:
  // "-1" gives magnitude 1, and 0 - 1 wraps to 4294967295.
  std::uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    if (magnitude > limit) return false;
  }
  *value = negative ? static_cast<DWORD>(0u - static_cast<DWORD>(magnitude)) : static_cast<DWORD>(magnitude);
  return true;
}
