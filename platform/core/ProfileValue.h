// How one settings value is written on its line of the settings file.
//
// Strings may hold any byte but NUL. What would break the line format is
// escaped: a backslash as "\\", LF as "\n", CR as "\r", every other control
// byte as "\xHH", and a space at either end as "\x20" (the reader trims blanks
// around a value, so a path ending in a space must still come back whole).
// Bytes from 0x80 up are kept as they are: paths are 8-bit text in the
// system code page, not necessarily UTF-8.
//
// Numbers are DWORDs written as their unsigned decimal value, so -1 is stored
// as 4294967295. A hand-written signed decimal is accepted when reading.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/WinTypes.h"

std::string EscapeProfileValue(std::string_view raw);

// False (and *raw untouched) for an unknown escape, a cut-off escape, an
// escaped NUL or a raw control byte other than a tab.
bool UnescapeProfileValue(std::string_view stored, std::string* raw);

std::string FormatProfileDword(DWORD value);

// Accepts an optional sign and decimal digits, from -2147483648 up to
// 4294967295; a negative number gives its 32-bit two's complement. False for
// anything else (empty, other characters, out of range).
bool ParseProfileDword(std::string_view text, DWORD* value);
