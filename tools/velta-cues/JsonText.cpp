#include "tools/velta-cues/JsonText.h"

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
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    all |= byte;
    // Plain printable ASCII (and DEL) passes as it is.
    if (byte >= 0x20 && byte <= 0x7F && byte != '"' && byte != '\\') {
      *out++ = c;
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
