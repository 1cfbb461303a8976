// Wide (UTF-32 on this platform) text to the UTF-8 that GStreamer takes.
#pragma once

#include <string>

std::string WideToUtf8(const wchar_t* text);
