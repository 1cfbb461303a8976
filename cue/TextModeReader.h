// Reads a file the way a text-mode stream of the cue files' home platform delivers it.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>

// The translation of text-mode reading: a CR LF pair reads as one LF (also when the two bytes fall into different
// reads of the file), any other CR is kept, and a byte 0x1A (Ctrl-Z) ends the file. Read fills the caller's block
// completely unless the end of the file or an error comes first, so blocks are cut at fixed offsets of the
// translated stream.
class TextModeReader {
 public:
  static constexpr std::size_t DefaultRawBufferSize = 64 * 1024;

  // rawBufferSize: how many bytes of the file each read takes (at least 1); only tests choose another size.
  explicit TextModeReader(std::size_t rawBufferSize = DefaultRawBufferSize);
  ~TextModeReader();
  TextModeReader(const TextModeReader&) = delete;
  TextModeReader& operator=(const TextModeReader&) = delete;

  bool Open(const char* path);
  // Up to `size` bytes of the translated stream; the count read.
  std::size_t Read(char* block, std::size_t size);
  bool Failed() const { return failed_; }
  bool AtEnd() const { return atEnd_; }
  void Close();

 private:
  bool Refill();

  std::FILE* file_ = nullptr;
  std::size_t rawCapacity_;
  std::unique_ptr<unsigned char[]> raw_;
  std::size_t rawSize_ = 0;
  std::size_t rawPos_ = 0;
  bool crPending_ = false;  // a CR ended the last raw read; the next byte decides whether it stays
  bool atEnd_ = false;
  bool failed_ = false;
};
