// Wide (UTF-32 on this platform) text to the UTF-8 that GStreamer takes.
// U+DC80..U+DCFF stand for the bytes 0x80..0xFF of a name that is not UTF-8
// and become those bytes again.
#pragma once

#include <string>

std::string WideToUtf8(const wchar_t* text);
