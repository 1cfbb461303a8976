#include "tools/velta-cues/JsonText.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr char Hex[] = "0123456789abcdef";

// Writes the escape of one character code that JSON must escape and says whether it did: the short escapes, and
// \u00XX for the codes the caller counts as control.
bool AppendEscape(std::string& out, unsigned code, bool control) {
  switch (code) {
    case '"': out += "\\\""; return true;
    case '\\': out += "\\\\"; return true;
    case '\b': out += "\\b"; return true;
    case '\f': out += "\\f"; return true;
    case '\n': out += "\\n"; return true;
    case '\r': out += "\\r"; return true;
    case '\t': out += "\\t"; return true;
    default:
      if (!control) return false;
      out += "\\u00";
      out += Hex[code >> 4];
      out += Hex[code & 0xF];
      return true;
  }
}

// The escape of a byte that is a quote, a back slash, a control byte or above 0x7F.
char* WriteEscape(unsigned char byte, char* out) {
  char shortForm = 0;
  switch (byte) {
    case '"': shortForm = '"'; break;
    case '\\': shortForm = '\\'; break;
    case '\b': shortForm = 'b'; break;
    case '\f': shortForm = 'f'; break;
    case '\n': shortForm = 'n'; break;
    case '\r': shortForm = 'r'; break;
    case '\t': shortForm = 't'; break;
    default:
      out[0] = '\\';
      out[1] = 'u';
      out[2] = '0';
      out[3] = '0';
      out[4] = Hex[byte >> 4];
      out[5] = Hex[byte & 0xF];
      return out + 6;
  }
  out[0] = '\\';
  out[1] = shortForm;
  return out + 2;
}

// Whether all eight bytes of a word pass as they are: none above 0x7F, none below 0x20, no quote and no back slash.
// The borrow tests below are exact about whether some byte matches (a false mark can only follow a true one).
bool AllPlain(std::uint64_t word) {
  constexpr std::uint64_t Ones = 0x0101010101010101ull;
  constexpr std::uint64_t Highs = 0x8080808080808080ull;
  const auto zeroByte = [](std::uint64_t w) { return (w - Ones) & ~w & Highs; };
  const std::uint64_t below20 = (word - Ones * 0x20) & ~word & Highs;
  return ((word & Highs) | below20 | zeroByte(word ^ (Ones * '"')) | zeroByte(word ^ (Ones * '\\'))) == 0;
}

}  // namespace

std::string JsonString(std::string_view bytes) {
  std::string out;
  AppendJsonString(out, bytes);
  return out;
}

void AppendJsonString(std::string& out, std::string_view bytes) {
  const std::size_t before = out.size();
  out.resize(before + JsonStringRoom(bytes.size()));
  bool highBytes = false;
  char* const end = WriteJsonString(bytes, out.data() + before, &highBytes);
  out.resize(static_cast<std::size_t>(end - out.data()));
}

char* WriteJsonString(std::string_view bytes, char* out, bool* highBytes) {
  unsigned char seen = 0;
  *out++ = '"';
  out = WriteJsonChars(bytes, out, &seen);
  *out++ = '"';
  *highBytes = (seen & 0x80) != 0;
  return out;
}

char* WriteJsonChars(std::string_view bytes, char* out, unsigned char* seen) {
  unsigned char all = *seen;  // its top bit tells of a byte above 0x7F
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  while (p < end) {
    // Eight plain bytes at a time where they are; the others one by one.
    std::uint64_t word;
    if (end - p >= 8 && (std::memcpy(&word, p, sizeof word), AllPlain(word))) {
      std::memcpy(out, p, sizeof word);
      out += sizeof word;
      p += sizeof word;
      continue;
    }
    const auto byte = static_cast<unsigned char>(*p++);
    all |= byte;
    // Plain printable ASCII (and DEL) passes as it is.
    if (byte >= 0x20 && byte <= 0x7F && byte != '"' && byte != '\\') {
      *out++ = static_cast<char>(byte);
    } else {
      out = WriteEscape(byte, out);
    }
  }
  *seen = all;
  return out;
}

std::string JsonUtf8String(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() + 2);
  out += '"';
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    unsigned code = static_cast<unsigned char>(utf8[i]);
    // U+0080..U+009F are the pairs C2 80..C2 9F; every other character passes as the bytes it is.
    const bool c1Control =
        code == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) <= 0x9F;
    if (c1Control) code = static_cast<unsigned char>(utf8[++i]);
    if (!AppendEscape(out, code, code < 0x20 || c1Control)) out += utf8[i];
  }
  out += '"';
  return out;
}
