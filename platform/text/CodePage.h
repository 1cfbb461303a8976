// The single-byte code page of text that is not UTF-8.
#pragma once

#include <string>
#include <string_view>

// Each byte as the Windows-1252 character of that code, written as UTF-8. Scripts written on Windows use its quotes,
// dashes, ellipsis, euro and trade mark signs at 0x80..0x9F; the five bytes the code page leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) keep their Latin-1 meaning, U+0081 and so on, so every byte has a character.
std::string Windows1252ToUtf8(std::string_view bytes);

// Text as the window shows it, written as UTF-8: bytes that are valid UTF-8 stay as they are, anything else is read
// as Windows-1252. The program's own single-byte captions (the pound sign 0xA3 of the Delimiter menu) read the
// same either way.
std::string DisplayTextUtf8(std::string_view bytes);
