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

namespace {

constexpr std::size_t LongestPath = sizeof(CueList{}.path) - 1;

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

// Cuts the normalised bytes at every delimiter. Each delimiter completes the pending segment, which becomes a cue;
// what follows the block's last delimiter stays pending for the next block.
void CutSegments(const char* bytes, std::size_t size, char delimiter, double fps, std::string& pending,
                 CueRecords& records) {
  const char* at = bytes;
  const char* const end = bytes + size;
  while (const void* found = std::memchr(at, delimiter, static_cast<std::size_t>(end - at))) {
    const char* cut = static_cast<const char*>(found);
    if (pending.empty()) {
      AddCue(std::string_view(at, static_cast<std::size_t>(cut - at)), fps, records);
    } else {
      pending.append(at, cut);
      AddCue(pending, fps, records);
      pending.clear();
    }
    at = cut + 1;
  }
  pending.append(at, end);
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

  CueRecords records;
  // The texts take at most every byte of the file twice (each LF may get a CR) and one terminator more.
  records.ReserveText(static_cast<std::size_t>(2 * reader.Size() + 2));
  std::string pending;
  const std::unique_ptr<char[]> block(new char[CueReadBlockSize]);
  const std::unique_ptr<char[]> normalised(new char[2 * CueReadBlockSize]);
  for (;;) {
    const std::size_t size = reader.Read(block.get(), CueReadBlockSize);
    if (reader.Failed()) {
      ShowFileMessage(sink, "Unable to read file:%s%s", file, reader.Problem());
      return false;
    }
    const std::size_t normalisedSize = NormaliseLineEnds(block.get(), size, normalised.get());
    CutSegments(normalised.get(), normalisedSize, delimiter, fps, pending, records);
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
