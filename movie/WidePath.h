// A movie path as the players hand it to the pipeline.
//
// Paths are 8-bit text (UTF-8 on this system) in fixed fields of 256 bytes:
// 255 characters at most. The pipeline takes wide text, in a buffer of 260
// wide characters with its terminator. Byte sequences that are not UTF-8 (a
// file name from an older system) are carried as U+DC80..U+DCFF, one per
// byte, which the media layer turns back into the same bytes, so that every
// file the operator can pick can be opened.
#pragma once

#include <cstddef>

constexpr std::size_t kMaxPathLength = 255;  // characters, without the terminator
constexpr std::size_t kWidePathSize = 260;   // wide characters, with the terminator

// False for a null path, a path over 255 bytes, or one that does not fit the
// wide buffer (counted in UTF-16 units, as the pipeline's interfaces count).
bool WidenPath(const char* path, wchar_t (&wide)[kWidePathSize]);
