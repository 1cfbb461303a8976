/*
 * Bytes gather between the start of the block and at_; a flush writes that span and rewinds at_,
 * and the destructor flushes what is left.
 */
#include "tools/velta-cues/OutputBuffer.h"

#include <cstring>
#include <utility>

OutputBuffer::OutputBuffer(std::FILE* out) : OutputBuffer(out, nullptr) {}

OutputBuffer::OutputBuffer(std::FILE* out, std::function<void()> beforeWrite)
    : out_(out),
      beforeWrite_(std::move(beforeWrite)),
      block_(new char[Size]),
      at_(block_.get()),
      end_(block_.get() + Size) {}

OutputBuffer::~OutputBuffer() {
  Flush();
}

void OutputBuffer::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    // Half a block at most, so an emptied block can hold the piece: 1,200,000 bytes go as 524288,
    // 524288 and 151424.
    const std::size_t piece = bytes.size() < RoomLimit ? bytes.size() : RoomLimit;
    char* at = Room(piece);
    std::memcpy(at, bytes.data(), piece);
    Commit(at + piece);
    bytes.remove_prefix(piece);
  }
}

void OutputBuffer::Flush() {
  if (at_ == block_.get()) return;
  if (beforeWrite_) beforeWrite_();
  std::fwrite(block_.get(), 1, static_cast<std::size_t>(at_ - block_.get()), out_);
  at_ = block_.get();
  std::fflush(out_);
}
