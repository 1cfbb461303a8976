// Turning one segment of a cue file into a cue.
#pragma once

#include <string_view>

#include "cue/CueRecords.h"

// A cue being built: its timing and the part of the segment that is still its text.
struct CueUnderConstruction {
  CueTiming timing;
  bool timed = false;     // a timing token was taken
  std::string_view text;  // never empty
};

// Makes one cue from one segment (the bytes between two delimiters) and appends it to `records`; a segment of zero
// bytes yields nothing. Timing tokens are taken off the front while there are any. A text cannot hold a NUL byte,
// so the text ends at the segment's first NUL; a segment that begins with NUL becomes a cue whose text is a single
// space, as a cue made only of a token does.
void AddCue(std::string_view segment, double fps, CueRecords& records);

// What AddCue appends, without appending it: false for a segment of zero bytes. The text is then a part of the
// segment that ends where the segment's text ends (its end, or its first NUL), or SingleSpaceText.
bool MakeCue(std::string_view segment, double fps, CueUnderConstruction* cue);

// The part of MakeCue after the text is found: takes the tokens off `cue->text`, which is the segment up to its
// first NUL and not empty.
void TakeTimingTokens(CueUnderConstruction* cue, double fps);

// Whether a text that begins with `first` can lose anything to TakeTimingTokens: white space (0x00..0x20) to trim or
// a token letter. Most cues begin with their text and are left as they are.
inline bool MayHaveTokens(char first) {
  return static_cast<unsigned char>(first) <= 0x20 || first == 'S' || first == 's' || first == 'D' || first == 'd';
}

// The text of a cue made only of tokens, or of a segment that begins with NUL.
inline constexpr std::string_view SingleSpaceText = " ";

// Takes at most one timing token ("S" or "D" in either case, then a timecode read by ParseTimecode) off the front
// of the cue's text, after any leading white space (bytes 0x00..0x20), and trims the text:
// - the timecode is looked for within a window: at most 18 timecode characters ("0"-"9", ".", ":", "F", "f"), or 19
//   when they end the text, followed by any other byte;
// - the text then starts after the token and the white space behind it, or at the first byte that is not white
//   space when no token was taken; when only white space follows, the text keeps that white space; when the token
//   ended the text, the text becomes a single space. A text that is white space only stays whole.
// True when a token was taken.
bool TakeTimingToken(CueUnderConstruction& cue, double fps);
