// Reads a file the way a text-mode stream of the cue files' home platform delivers it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// The translation of text-mode reading: a CR LF pair reads as one LF (also when the two bytes fall into different
// reads of the file), any other CR is kept, and a byte 0x1A (Ctrl-Z) ends the file. Read fills the caller's block
// completely unless the end of the file or an error comes first, so blocks are cut at fixed offsets of the
// translated stream.
//
// Only a regular file is read: a FIFO, a device, a directory or a socket is refused at Open without being read (a
// FIFO without a writer would otherwise wait forever, a device never end). The file is read up to the size it had
// when it was opened, so a file that another program keeps appending to still ends.
class TextModeReader {
 public:
  static constexpr std::size_t DefaultRawBufferSize = 64 * 1024;
  static constexpr std::uint64_t NoSizeLimit = UINT64_MAX;

  // rawBufferSize: how many bytes of the file each read takes (at least 1); only tests choose another size.
  explicit TextModeReader(std::size_t rawBufferSize = DefaultRawBufferSize);
  ~TextModeReader();
  TextModeReader(const TextModeReader&) = delete;
  TextModeReader& operator=(const TextModeReader&) = delete;

  // Opens the regular file at `path` (links followed) of at most `sizeLimit` bytes; never waits. False when it is
  // no regular file, is larger, or cannot be opened: Problem() then says why in a few words ("not a regular file",
  // "larger than ..." with `sizeLimitText`, or the system's reason such as "No such file or directory").
  bool Open(const char* path, std::uint64_t sizeLimit = NoSizeLimit, const char* sizeLimitText = nullptr);
  // The size seen at Open: reading stops there.
  std::uint64_t Size() const { return size_; }
  // Up to `size` bytes of the translated stream; the count read.
  std::size_t Read(char* block, std::size_t size);
  // The file's own bytes, untranslated, straight into `block` (room for Size() bytes) in as few reads as the system
  // allows, for a caller that translates the whole file in place (CompleteTextInPlace); the count read, short of
  // Size() only when the file shrank. A file of 8 MB or more is read in two halves at once, the second on a thread
  // of its own. Not to be mixed with Read.
  std::size_t ReadUntranslated(char* block);
  bool Failed() const { return failed_; }
  bool AtEnd() const { return atEnd_; }
  // Why Open refused the file or Read failed; empty otherwise.
  const std::string& Problem() const { return problem_; }
  void Close();

  // Reads `size` bytes from an open descriptor, which the reader then owns; tests use it to reach read errors
  // that no regular file gives on demand.
  void AdoptForTesting(int fd, std::uint64_t size);

 private:
  void Start(int fd, std::uint64_t size);
  bool Refill();
  bool ReadInTwoHalves(char* block, std::size_t* count);

  int fd_ = -1;
  std::uint64_t size_ = 0;
  std::uint64_t left_ = 0;  // bytes of the file not read yet, of the size seen at Open
  std::size_t rawCapacity_;
  std::unique_ptr<unsigned char[]> raw_;
  std::size_t rawSize_ = 0;
  std::size_t rawPos_ = 0;
  bool crPending_ = false;  // a CR ended the last raw read; the next byte decides whether it stays
  bool atEnd_ = false;
  bool failed_ = false;
  std::string problem_;
};
