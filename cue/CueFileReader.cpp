#include "cue/CueFileReader.h"

#include <bit>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "cue/CueFileText.h"
#include "cue/CueSegment.h"
#include "cue/LargePages.h"
#include "cue/CueTimingCheck.h"
#include "cue/PathParts.h"
#include "cue/TextModeReader.h"
#include "platform/text/Utf8.h"

namespace {

constexpr std::size_t LongestPath = sizeof(CueList{}.path) - 1;

// Windows editors start a UTF-8 file with this mark; it is no part of the script.
constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr char PoundByte = '\xA3';
constexpr char PoundUtf8Lead = '\xC2';

// What cuts the script into cues: the delimiter byte, or, for the pound sign in a script saved as UTF-8, the two
// bytes C2 A3 that UTF-8 writes it as. There a lone A3 is the last byte of some other character ("ã" is C3 A3) and
// cuts nothing, and the C2 goes with the delimiter instead of ending the previous cue as a stray "Â".
struct Delimiter {
  char byte;
  bool utf8Pound;
};

// The message with the file's name and extension, and the reason on a line of its own.
void ShowFileMessage(const CueMessageSink& sink, const char* format, const PathParts& file, const std::string& why) {
  if (!sink) return;
  const int length = std::snprintf(nullptr, 0, format, file.name.c_str(), file.extension.c_str());
  std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  std::snprintf(text.data(), text.size() + 1, format, file.name.c_str(), file.extension.c_str());
  if (!why.empty()) text += "\r" + why;
  sink(text.c_str());
}

// The script in one block, as the reader cuts it; the block becomes the list's text block.
struct ScriptText {
  std::unique_ptr<char[]> block;
  std::size_t capacity = 0;
  std::size_t begin = 0;  // after a byte-order mark
  std::size_t end = 0;    // block[end] is room for the last text's terminator
};

// The scan for delimiters reads a word at a time and may look this far past the end of the text.
constexpr std::size_t ScanSlack = sizeof(std::uint64_t);

// Reads the whole file at once and completes its text in place. The block is set aside at twice the file's size
// (each LF may get a CR) and a little more (the last text's terminator and the scan's slack); pages that are never
// written take no memory.
bool ReadScriptText(TextModeReader& reader, ScriptText* text) {
  const auto size = static_cast<std::size_t>(reader.Size());
  text->capacity = 2 * size + 1 + ScanSlack;
  text->block.reset(new char[text->capacity]);
  AdviseLargePages(text->block.get(), text->capacity);
  const std::size_t read = reader.ReadUntranslated(text->block.get());
  if (reader.Failed()) return false;
  text->end = CompleteTextInPlace(text->block.get(), read);
  std::memset(text->block.get() + text->end, 0, 1 + ScanSlack);
  text->begin = std::string_view(text->block.get(), text->end).starts_with(Utf8ByteOrderMark)
                    ? Utf8ByteOrderMark.size()
                    : 0;
  return true;
}

// At most how many cues the text can give: one a delimiter byte, and one more. Counted eight bytes at a time: the
// bytes equal to the delimiter are the zero bytes of the word with the delimiter xor-ed out, each marked exactly by
// its top bit (no carry crosses bytes when the low seven bits are added first). The marks, moved down to each
// byte's low bit, are summed byte by byte for up to 255 words and only then added up across the bytes.
std::size_t MostCues(const char* bytes, std::size_t size, char delimiter) {
  constexpr std::uint64_t Ones = 0x0101010101010101ull;
  constexpr std::uint64_t Lows = 0x7F7F7F7F7F7F7F7Full;
  constexpr std::size_t WordsPerSum = 255;  // a byte's sum cannot overflow
  const std::uint64_t pattern = Ones * static_cast<unsigned char>(delimiter);
  std::size_t count = 1;
  std::size_t i = 0;
  while (i + sizeof(std::uint64_t) <= size) {
    std::uint64_t sums = 0;
    for (std::size_t words = 0; words < WordsPerSum && i + sizeof(std::uint64_t) <= size;
         ++words, i += sizeof(std::uint64_t)) {
      std::uint64_t word;
      std::memcpy(&word, bytes + i, sizeof word);
      const std::uint64_t x = word ^ pattern;
      sums += ~(((x & Lows) + Lows) | x | Lows) >> 7;
    }
    // Pairs of byte sums into 16-bit sums (at most 510), and those added up in the top 16 bits (at most 2040).
    constexpr std::uint64_t EvenBytes = 0x00FF00FF00FF00FFull;
    const std::uint64_t pairs = (sums & EvenBytes) + ((sums >> 8) & EvenBytes);
    count += static_cast<std::size_t>((pairs * 0x0001000100010001ull) >> 48);
  }
  for (; i < size; ++i) count += bytes[i] == delimiter ? 1 : 0;
  return count;
}

// The first byte at or after p that is the delimiter or NUL, eight bytes at a time: a word's bytes that equal the
// delimiter are its zero bytes once the delimiter is xor-ed out, and the first zero byte of a little-endian word is
// found exactly by the borrow test (a borrow only makes false finds after it). The text ends with a NUL and
// ScanSlack bytes after it, so the scan stops there.
const char* NextDelimiterOrNul(const char* p, char delimiter) {
  if constexpr (std::endian::native != std::endian::little) {
    while (*p != delimiter && *p != '\0') ++p;
    return p;
  }
  constexpr std::uint64_t Ones = 0x0101010101010101ull;
  constexpr std::uint64_t Highs = 0x8080808080808080ull;
  const std::uint64_t pattern = Ones * static_cast<unsigned char>(delimiter);
  for (;; p += sizeof(std::uint64_t)) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    const std::uint64_t delimiters = word ^ pattern;
    const std::uint64_t found = (((delimiters - Ones) & ~delimiters) | ((word - Ones) & ~word)) & Highs;
    if (found != 0) return p + std::countr_zero(found) / 8;
  }
}

// Makes the cue of the segment [at, cut), whose text ends at textEnd (its first NUL, or cut), and appends it where
// its text lies: the text's terminator is written over the byte after it (the delimiter, the pound sign's C2, or
// the NUL that ends it), a text of one space over the segment's first two bytes.
void AddCueInPlace(char* block, char* at, char* textEnd, char* cut, double fps, CueRecords& records) {
  if (cut == at) return;  // an empty segment gives no cue
  CueUnderConstruction cue;
  char* text = at;
  if (textEnd == at) {  // the segment begins with NUL
    text[0] = ' ';
    text[1] = '\0';
  } else {
    cue.text = std::string_view(at, static_cast<std::size_t>(textEnd - at));
    if (MayHaveTokens(*at)) TakeTimingTokens(&cue, fps);
    // The tokens leave a part of the segment, or, when nothing but them was there, a text of its own.
    const std::less<const char*> before;
    if (before(cue.text.data(), at) || !before(cue.text.data(), textEnd)) {
      text[0] = ' ';
      text[1] = '\0';
    } else {
      text += cue.text.data() - at;
      text[cue.text.size()] = '\0';
    }
  }
  records.AppendAt(static_cast<std::size_t>(text - block), cue.timed ? &cue.timing : nullptr);
}

// Cuts the text in `block` (which the records now own) at every delimiter into cues, left where they are.
void CutInPlace(char* block, const ScriptText& text, Delimiter delimiter, double fps, CueRecords& records) {
  char* const first = block + text.begin;
  char* const end = block + text.end;
  char* at = first;       // the segment's first byte
  char* textEnd = nullptr;  // the segment's first NUL, once one is found
  char* p = first;
  for (;; ++p) {
    p = const_cast<char*>(NextDelimiterOrNul(p, delimiter.byte));
    if (p == end) break;
    if (*p == '\0' && delimiter.byte != '\0') {  // a NUL inside a segment ends its text, not the segment
      if (textEnd == nullptr) textEnd = p;
      continue;
    }
    char* cut = p;
    if (delimiter.utf8Pound) {
      if (cut == first || cut[-1] != PoundUtf8Lead) continue;
      --cut;
    }
    AddCueInPlace(block, at, textEnd != nullptr && textEnd < cut ? textEnd : cut, cut, fps, records);
    at = p + 1;
    textEnd = nullptr;
  }
  AddCueInPlace(block, at, textEnd != nullptr ? textEnd : end, end, fps, records);
}

void Commit(CueList& list, CueRecords&& records, const std::string& path, double fps,
            const CueMessageSink& sink) {
  ClearCueList(list);
  list.records = std::move(records);
  list.count = static_cast<int>(list.records.size());
  list.current = 0;
  std::memcpy(list.path, path.c_str(), path.size() + 1);
  CheckCueTiming(list, fps, sink);
}

}  // namespace

bool LoadCueFile(CueList& list, const char* path, char delimiter, double fps, const CueMessageSink& sink) {
  // A copy, since committing empties the list's own path, which a reload passes in.
  const std::string pathCopy = path != nullptr ? path : "";
  const PathParts file = SplitPath(pathCopy.c_str());
  if (pathCopy.size() > LongestPath) {
    ShowFileMessage(sink, "Unable to open file:%s%s", file, "The path is longer than 255 characters.");
    return false;
  }

  TextModeReader reader;
  if (!reader.Open(pathCopy.c_str(), CueFileSizeLimit, CueFileSizeLimitText)) {
    ShowFileMessage(sink, "Unable to open file:%s%s", file, reader.Problem());
    return false;
  }

  ScriptText text;
  if (!ReadScriptText(reader, &text)) {
    ShowFileMessage(sink, "Unable to read file:%s%s", file, reader.Problem());
    return false;
  }
  reader.Close();
  const std::string_view bytes(text.block.get(), text.end);
  const Delimiter cutAt{delimiter, delimiter == PoundByte && IsValidUtf8(bytes)};
  CueRecords records;
  char* const block = text.block.get();
  records.AdoptText(std::move(text.block), text.end + 1, text.capacity,
                    MostCues(block + text.begin, text.end - text.begin, cutAt.byte));
  CutInPlace(block, text, cutAt, fps, records);
  // More cues than the list can count cannot be held; such a file is as unreadable as a failing one.
  if (records.size() > static_cast<std::size_t>(INT_MAX)) {
    ShowFileMessage(sink, "Unable to read file:%s%s", file, "more cues than can be counted");
    return false;
  }
  Commit(list, std::move(records), pathCopy, fps, sink);
  return true;
}
