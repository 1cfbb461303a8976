#include "tools/velta-cues/JsonText.h"

namespace {

// Writes one character code that JSON must escape and says whether it did:
// the short escapes, and \u00XX for the codes the caller counts as control.
bool AppendEscape(std::string& out, unsigned code, bool control) {
  static constexpr char Hex[] = "0123456789abcdef";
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

}  // namespace

std::string JsonString(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + 2);
  AppendJsonString(out, bytes);
  return out;
}

void AppendJsonString(std::string& out, std::string_view bytes) {
  out += '"';
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (!AppendEscape(out, byte, byte < 0x20 || byte > 0x7F)) out += c;
  }
  out += '"';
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
