#include "cue/CueSegment.h"

#include <array>

#include "cue/Timecode.h"

namespace {

// The longest timecode that can follow the token letter: 18 characters, or 19 when they end the text.
constexpr std::size_t TokenWindow = 20;

bool IsBlank(char c) {
  return static_cast<unsigned char>(c) <= 0x20;
}

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The bytes a timecode may hold, "0"-"9", ".", ":", "F" and "f", marked in a table: the token scan asks for every
// byte of every token.
constexpr auto TimecodeChars = [] {
  std::array<bool, 256> table{};
  for (const char c : std::string_view("0123456789.:Ff")) table[static_cast<unsigned char>(c)] = true;
  return table;
}();

bool IsTimecodeChar(char c) {
  return TimecodeChars[static_cast<unsigned char>(c)];
}

// Where the token that starts with the letter at p ends, or false when its timecode does not end within the window.
bool FindTokenEnd(std::string_view text, std::size_t p, std::size_t* end) {
  const std::size_t length = text.size();
  for (std::size_t q = p + 1; q < length && q < p + TokenWindow; ++q) {
    if (!IsTimecodeChar(text[q])) {
      *end = q;
      return true;
    }
    if (q == length - 1) {
      *end = length;
      return true;
    }
  }
  return false;
}

void StoreTiming(char letter, const ParsedTimecode& timecode, CueTiming& record) {
  if (letter == 'S') {
    record.start = timecode.total;
    record.startBase = timecode.base;
    record.startFrames = timecode.frames;
  } else {
    record.duration = timecode.total;
    record.durationBase = timecode.base;
    record.durationFrames = timecode.frames;
  }
}

}  // namespace

bool TakeTimingToken(CueUnderConstruction& cue, double fps) {
  const std::string_view text = cue.text;
  const std::size_t length = text.size();

  std::size_t p = 0;
  while (p < length && IsBlank(text[p])) ++p;
  if (p == length) p = 0;

  std::size_t r = p;
  bool taken = false;
  const char letter = Upper(text[p]);
  std::size_t end = 0;
  if ((letter == 'S' || letter == 'D') && FindTokenEnd(text, p, &end)) {
    ParsedTimecode parsed;
    if (ParseTimecode(text.substr(p + 1, end - p - 1), fps, &parsed)) {
      StoreTiming(letter, parsed, cue.timing);
      cue.timed = true;
      r = end;
      taken = true;
    }
  }

  std::size_t next = r;
  while (next < length && IsBlank(text[next])) ++next;
  if (next < length) r = next;

  if (r >= length) {
    cue.text = SingleSpaceText;
  } else if (r > 0) {
    cue.text = text.substr(r);
  }
  return taken;
}

bool MakeCue(std::string_view segment, double fps, CueUnderConstruction* cue) {
  if (segment.empty()) return false;
  cue->text = segment.substr(0, segment.find('\0'));
  if (cue->text.empty()) {
    cue->text = SingleSpaceText;
  } else {
    TakeTimingTokens(cue, fps);
  }
  return true;
}

void TakeTimingTokens(CueUnderConstruction* cue, double fps) {
  if (MayHaveTokens(cue->text[0])) {
    while (TakeTimingToken(*cue, fps)) {
    }
  }
}

void AddCue(std::string_view segment, double fps, CueRecords& records) {
  CueUnderConstruction cue;
  if (!MakeCue(segment, fps, &cue)) return;
  // The text is copied once, at the end, into the list's block: trimming only moves the view, so many tokens in one
  // cue cost no more than reading them.
  records.Append(cue.text, cue.timed ? &cue.timing : nullptr);
}
