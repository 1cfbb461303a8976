// Writing seconds as a timecode for display.
#pragma once

#include <cstddef>

// Writes prefix (when not null) and the time as "hh:mm:ss.s " into buf: two-digit hours, two-digit minutes, the
// seconds with one decimal in a field four wide padded with zeros, and a trailing space. 75.3 gives "00:01:15.3 ",
// with prefix "S:" "S:00:01:15.3 ". The whole time is rounded to tenths before it is split into hours, minutes and
// seconds, so 59.96 gives "00:01:00.0 ", never "00:00:60.0 ". The decimal separator is a point in every locale.
// Above 86400 s, for NaN, and (as a guard; callers pass times >= 0) below -86400 s nothing is written and buf keeps
// what it had; a time that rounds below zero is written with a leading minus sign. Returns whether it wrote.
bool FormatTimecode(double seconds, char* buf, std::size_t size, const char* prefix);

// The longest time WriteTimecode writes: "-hh:mm:ss.s ".
inline constexpr std::size_t TimecodeTimeMaxLength = 12;

// The time alone as FormatTimecode writes it (without a prefix and without a terminator), straight into `out`, which
// has room for TimecodeTimeMaxLength bytes; returns the end of what it wrote, or `out` itself when FormatTimecode
// would write nothing. For writers of many times at once (velta-cues' listing).
char* WriteTimecode(double seconds, char* out);
