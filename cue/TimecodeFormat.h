// Writing seconds as a timecode for display.
#pragma once

#include <cstddef>

// Writes prefix (when not null) and "%02d:%02d:%04.1f " of the hours, minutes and seconds of `seconds` into buf:
// 75.3 gives "00:01:15.3 ", with prefix "S:" "S:00:01:15.3 ". The seconds are rounded on their own, so 59.96 gives
// "00:00:60.0 ". Above 86400 s, for NaN, and (as a guard; callers pass times >= 0) below -86400 s nothing is written
// and buf keeps what it had. Returns whether it wrote.
bool FormatTimecode(double seconds, char* buf, std::size_t size, const char* prefix);
