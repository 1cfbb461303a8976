#include "cue/CueFileReader.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "cue/CueSegment.h"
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

// Gives every LF a CR in front of it unless the byte before it in this block is already one. The look-back stays
// inside the block, so an LF that opens a block always gets its own CR. `out` holds twice the block's size.
std::size_t NormaliseLineEnds(const char* block, std::size_t size, char* out) {
  std::size_t written = 0;
  std::size_t at = 0;
  while (at < size) {
    const void* lf = std::memchr(block + at, '\n', size - at);
    const std::size_t end = lf != nullptr ? static_cast<std::size_t>(static_cast<const char*>(lf) - block) : size;
    std::memcpy(out + written, block + at, end - at);
    written += end - at;
    at = end;
    if (at == size) break;
    if (at == 0 || block[at - 1] != '\r') out[written++] = '\r';
    out[written++] = '\n';
    ++at;
  }
  return written;
}

// Whether the text-mode stream of the file is UTF-8 throughout; false too when it cannot be read (the load itself
// then reports that).
bool StreamIsUtf8(const char* path) {
  TextModeReader reader;
  if (!reader.Open(path, CueFileSizeLimit, CueFileSizeLimitText)) return false;
  Utf8Validator validator;
  const std::unique_ptr<char[]> block(new char[CueReadBlockSize]);
  while (!reader.AtEnd() && !reader.Failed()) {
    validator.Feed(std::string_view(block.get(), reader.Read(block.get(), CueReadBlockSize)));
  }
  return !reader.Failed() && validator.Valid();
}

// Cuts the normalised bytes at every delimiter. Each delimiter completes the pending segment, which becomes a cue;
// what follows the block's last delimiter stays pending for the next block. A C2 A3 pair may straddle two blocks:
// its C2 is then the last byte pending.
void CutSegments(const char* bytes, std::size_t size, Delimiter delimiter, double fps, std::string& pending,
                 CueRecords& records) {
  const char* at = bytes;
  const char* search = bytes;
  const char* const end = bytes + size;
  while (const void* found = std::memchr(search, delimiter.byte, static_cast<std::size_t>(end - search))) {
    const char* cut = static_cast<const char*>(found);
    search = cut + 1;
    const char* segmentEnd = cut;
    if (delimiter.utf8Pound) {
      const bool leadInBlock = cut > bytes;
      const char before = leadInBlock ? cut[-1] : (pending.empty() ? '\0' : pending.back());
      if (before != PoundUtf8Lead) continue;
      if (leadInBlock) {
        --segmentEnd;
      } else {
        pending.pop_back();
      }
    }
    if (pending.empty()) {
      AddCue(std::string_view(at, static_cast<std::size_t>(segmentEnd - at)), fps, records);
    } else {
      pending.append(at, segmentEnd);
      AddCue(pending, fps, records);
      pending.clear();
    }
    at = cut + 1;
  }
  pending.append(at, end);
}

std::size_t ByteOrderMarkLength(const char* block, std::size_t size) {
  return std::string_view(block, size).starts_with(Utf8ByteOrderMark) ? Utf8ByteOrderMark.size() : 0;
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

  const Delimiter cutAt{delimiter, delimiter == PoundByte && StreamIsUtf8(pathCopy.c_str())};
  CueRecords records;
  // The texts take at most every byte of the file twice (each LF may get a CR) and one terminator more.
  records.ReserveText(static_cast<std::size_t>(2 * reader.Size() + 2));
  std::string pending;
  bool firstBlock = true;
  const std::unique_ptr<char[]> block(new char[CueReadBlockSize]);
  const std::unique_ptr<char[]> normalised(new char[2 * CueReadBlockSize]);
  for (;;) {
    const std::size_t size = reader.Read(block.get(), CueReadBlockSize);
    if (reader.Failed()) {
      ShowFileMessage(sink, "Unable to read file:%s%s", file, reader.Problem());
      return false;
    }
    // The first block holds the whole mark when there is one: blocks are full until the end of the file.
    const std::size_t skip = firstBlock ? ByteOrderMarkLength(block.get(), size) : 0;
    firstBlock = false;
    const std::size_t normalisedSize = NormaliseLineEnds(block.get() + skip, size - skip, normalised.get());
    CutSegments(normalised.get(), normalisedSize, cutAt, fps, pending, records);
    if (reader.AtEnd()) {
      AddCue(pending, fps, records);
      break;
    }
  }
  reader.Close();
  // More cues than the list can count cannot be held; such a file is as unreadable as a failing one.
  if (records.size() > static_cast<std::size_t>(INT_MAX)) {
    ShowFileMessage(sink, "Unable to read file:%s%s", file, "more cues than can be counted");
    return false;
  }
  Commit(list, std::move(records), pathCopy, fps, sink);
  return true;
}
