#include "cue/CueFileText.h"

#include <cstring>

#include "cue/CueFileReader.h"

namespace {

constexpr char CR = '\r';
constexpr char LF = '\n';
constexpr char CtrlZ = 0x1A;

// What one LF of the raw bytes becomes. `before` and `beforeThat` are the two raw bytes in front of it ('\0' where
// there is none); `streamOffset` is where the LF lies in the text-mode stream.
enum class LineEnd { Kept, CrAdded, CrDropped };

LineEnd Classify(char before, char beforeThat, std::size_t streamOffset) {
  if (before != CR) return LineEnd::CrAdded;  // an LF alone: never a CR before it in the stream
  // A CR LF pair is one LF in the stream, after whatever byte came before the pair; a CR there makes the line end
  // complete already, unless the LF opens a block.
  if (beforeThat == CR && streamOffset % CueReadBlockSize != 0) return LineEnd::CrDropped;
  return LineEnd::Kept;
}

// Calls `visit(position, lineEnd)` for every LF of block[0..size) in order.
template <typename Visit>
void ForEachLineEnd(const char* block, std::size_t size, Visit visit) {
  std::size_t pairs = 0;  // CR LF pairs before the position: each is one byte shorter in the stream
  std::size_t at = 0;
  while (const void* found = std::memchr(block + at, LF, size - at)) {
    const std::size_t lf = static_cast<std::size_t>(static_cast<const char*>(found) - block);
    const char before = lf >= 1 ? block[lf - 1] : '\0';
    const char beforeThat = lf >= 2 ? block[lf - 2] : '\0';
    const LineEnd end = Classify(before, beforeThat, lf - pairs - (before == CR ? 1 : 0));
    if (before == CR) ++pairs;
    visit(lf, end);
    at = lf + 1;
  }
}

}  // namespace

std::size_t CompleteTextInPlace(char* block, std::size_t size) {
  if (const void* z = std::memchr(block, CtrlZ, size)) size = static_cast<std::size_t>(static_cast<const char*>(z) - block);
  std::size_t added = 0;
  std::size_t dropped = 0;
  ForEachLineEnd(block, size, [&](std::size_t, LineEnd end) {
    added += end == LineEnd::CrAdded ? 1 : 0;
    dropped += end == LineEnd::CrDropped ? 1 : 0;
  });
  if (added == 0 && dropped == 0) return size;  // Windows line ends throughout, or no line end at all
  // The bytes move up by the CRs to be added and are then copied down run by run. What is written never reaches
  // what is still to be read: after the raw bytes [0, read) the result holds read + (CRs added so far) - (CRs
  // dropped) bytes, at most `added` more than `read`. The one byte looked at behind `read` is the previous LF, and
  // an LF is the last byte written.
  char* const from = block + added;
  if (added > 0) std::memmove(from, block, size);
  std::size_t read = 0;
  std::size_t written = 0;
  ForEachLineEnd(from, size, [&](std::size_t lf, LineEnd end) {
    // Everything up to the LF, less the CR a CR CR LF loses (the one just before the LF), then the line end.
    const std::size_t keep = end == LineEnd::CrDropped ? lf - 1 - read : lf - read;
    std::memmove(block + written, from + read, keep);
    written += keep;
    if (end == LineEnd::CrAdded) block[written++] = CR;
    block[written++] = LF;
    read = lf + 1;
  });
  std::memmove(block + written, from + read, size - read);
  return written + size - read;
}
