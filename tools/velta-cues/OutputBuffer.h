// Output collected in one block of memory and handed to a stream in large writes.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
#include <string_view>

// The writer asks for room, writes into it directly and says where it stopped; a full block goes to the stream in
// one write. Room is given for at most RoomLimit bytes at a time: longer pieces go through Write.
class OutputBuffer {
 public:
  static constexpr std::size_t Size = 1024 * 1024;
  static constexpr std::size_t RoomLimit = Size / 2;

  explicit OutputBuffer(std::FILE* out);
  // `beforeWrite` is called before each write to the stream: the buffer's turn comes first (OrderedRuns.h).
  OutputBuffer(std::FILE* out, std::function<void()> beforeWrite);
  ~OutputBuffer();
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  // Where `bytes` (at most RoomLimit) can be written; then Commit the end of what was written.
  char* Room(std::size_t bytes) {
    if (static_cast<std::size_t>(end_ - at_) < bytes) Flush();
    return at_;
  }
  void Commit(char* end) { at_ = end; }

  // Any number of bytes.
  void Write(std::string_view bytes);
  // Hands everything collected to the stream and flushes it; nothing at all when nothing is collected.
  void Flush();

 private:
  std::FILE* out_;
  std::function<void()> beforeWrite_;
  std::unique_ptr<char[]> block_;
  char* at_;
  char* end_;
};
