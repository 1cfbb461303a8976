// JSON string literals for byte strings.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A JSON string literal (with its quotes) whose characters are the bytes of `bytes`, each byte the character of the
// same code 0x00..0xFF: \" and \\, \b \f \n \r \t, other control characters and every byte above 0x7F as \u00XX
// (lower-case hex). The result is plain ASCII whatever the bytes are.
std::string JsonString(std::string_view bytes);

// A JSON string literal (with its quotes) of UTF-8 text: its characters as they are, except those below 0x20,
// escaped as JsonString escapes them, and the controls U+0080..U+009F, as \u0080..\u009f, so that no control
// reaches a terminal raw. The text must be valid UTF-8 (DisplayTextUtf8 makes it so).
std::string JsonUtf8String(std::string_view utf8);

// The same literal, appended to `out`.
void AppendJsonString(std::string& out, std::string_view bytes);

// The most characters JsonString can make of `size` bytes: each byte as \u00XX, and the quotes.
constexpr std::size_t JsonStringRoom(std::size_t size) {
  return 6 * size + 2;
}

// Writes JsonString(bytes) at `out`, which has room for JsonStringRoom(bytes.size()) characters, and returns the
// end of what it wrote. `highBytes` is set when some byte is above 0x7F: only then can the text as the window shows
// it differ from its bytes.
char* WriteJsonString(std::string_view bytes, char* out, bool* highBytes);

// The same without the quotes, for a literal written in pieces; every byte written is or-ed into `seen`.
char* WriteJsonChars(std::string_view bytes, char* out, unsigned char* seen);
