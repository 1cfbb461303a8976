// Loading a cue file into the cue list.
#pragma once

#include <cstddef>
#include <cstdint>

#include "cue/CueList.h"
#include "cue/CueMessageSink.h"

// A script is text for a person to read; a bigger file is refused before anything of it is read, so that a wrong
// pick (a disk image, a recording) cannot fill the memory.
inline constexpr std::uint64_t CueFileSizeLimit = 256ull * 1024 * 1024;
inline constexpr const char* CueFileSizeLimitText = "larger than 256 MB";

// Line ends are completed per block of this many bytes of the text-mode stream (an LF gets a CR unless the byte
// before it in its block is one); the file is read whole, and its text is what reading it in such blocks gives.
inline constexpr std::size_t CueReadBlockSize = 10000;

// Reads the cue file at `path`, cut into cues at every `delimiter` byte, with frame timecodes at `fps`. A UTF-8
// byte-order mark at the start of the file is skipped. With the pound sign 0xA3 as the delimiter, a file that is
// valid UTF-8 is cut at the pound sign's UTF-8 form C2 A3 instead; any other file at the byte 0xA3. On success
// the list holds the new cues (possibly none), current is 0, path is copied in, and the timing check has run (its
// message, if any, went to the sink); returns true. On failure the sink gets "Unable to open file:%s%s" or "Unable to
// read file:%s%s" with the file's name and extension, or a message that the path is longer than the 255 characters
// the list can hold, and the list, current and path stay as they were; returns false. `path` may be the list's own
// path buffer.
bool LoadCueFile(CueList& list, const char* path, char delimiter, double fps, const CueMessageSink& sink);
