#include "cue/TextModeReader.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

constexpr unsigned char CR = '\r';
constexpr unsigned char LF = '\n';
constexpr unsigned char CtrlZ = 0x1A;

// One read takes at most 2 GiB on Linux.
constexpr std::size_t LongestRead = std::size_t{1} << 30;

// From this size on a file is read in two halves at once (ReadUntranslated).
constexpr std::uint64_t TwoHalvesFrom = 8 * 1024 * 1024;

// Up to `want` bytes from `offset` on, in as many reads as it takes: the count (short at the file's end), or -1 with
// errno set.
long long ReadAt(int fd, char* out, std::size_t want, std::uint64_t offset) {
  std::size_t count = 0;
  while (count < want) {
    const std::size_t piece = std::min(want - count, LongestRead);
    const ssize_t n = pread(fd, out + count, piece, static_cast<off_t>(offset + count));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    count += static_cast<std::size_t>(n);
  }
  return static_cast<long long>(count);
}

// The second half of a file, read on a thread of its own.
struct HalfRead {
  int fd;
  char* out;
  std::size_t want;
  std::uint64_t offset;
  long long got = 0;
  int error = 0;
};

void* ReadHalf(void* argument) {
  auto* half = static_cast<HalfRead*>(argument);
  half->got = ReadAt(half->fd, half->out, half->want, half->offset);
  if (half->got < 0) half->error = errno;
  return nullptr;
}

}  // namespace

TextModeReader::TextModeReader(std::size_t rawBufferSize)
    : rawCapacity_(rawBufferSize > 0 ? rawBufferSize : 1), raw_(new unsigned char[rawCapacity_]) {}

TextModeReader::~TextModeReader() {
  Close();
}

bool TextModeReader::Open(const char* path, std::uint64_t sizeLimit, const char* sizeLimitText) {
  Close();
  Start(-1, 0);
  // Looked at before it is opened: opening a device can already do something (a tape rewinds, a modem line rises).
  struct stat info {};
  if (stat(path, &info) != 0) {
    problem_ = std::strerror(errno);
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    problem_ = "not a regular file";
    return false;
  }
  // Non-blocking, in case something else was put at the path since: the descriptor is checked again below.
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    problem_ = std::strerror(errno);
    return false;
  }
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    problem_ = "not a regular file";
    close(fd);
    return false;
  }
  const auto size = static_cast<std::uint64_t>(info.st_size);
  if (size > sizeLimit) {
    problem_ = sizeLimitText != nullptr ? sizeLimitText : "too large";
    close(fd);
    return false;
  }
  Start(fd, size);
  return true;
}

void TextModeReader::AdoptForTesting(int fd, std::uint64_t size) {
  Close();
  Start(fd, size);
}

void TextModeReader::Start(int fd, std::uint64_t size) {
  fd_ = fd;
  size_ = left_ = size;
  rawSize_ = rawPos_ = 0;
  crPending_ = atEnd_ = failed_ = false;
  problem_.clear();
}

void TextModeReader::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

bool TextModeReader::Refill() {
  rawPos_ = 0;
  rawSize_ = 0;
  if (fd_ < 0) {
    failed_ = true;
    return false;
  }
  // A file that shrank since it was opened simply ends early; one that grew ends where it was.
  const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(left_, rawCapacity_));
  if (want == 0) return false;
  ssize_t n;
  do {
    n = read(fd_, raw_.get(), want);
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    problem_ = std::strerror(errno);
    failed_ = true;
    return false;
  }
  rawSize_ = static_cast<std::size_t>(n);
  left_ = n == 0 ? 0 : left_ - rawSize_;
  return rawSize_ > 0;
}

std::size_t TextModeReader::ReadUntranslated(char* block) {
  if (fd_ >= 0 && left_ >= TwoHalvesFrom) {
    std::size_t count = 0;
    if (ReadInTwoHalves(block, &count)) return count;
  }
  std::size_t count = 0;
  while (left_ > 0) {
    if (fd_ < 0) {
      failed_ = true;
      break;
    }
    // A file that shrank since it was opened simply ends early.
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(left_, LongestRead));
    const ssize_t n = read(fd_, block + count, want);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      problem_ = std::strerror(errno);
      failed_ = true;
      break;
    }
    if (n == 0) break;
    count += static_cast<std::size_t>(n);
    left_ -= static_cast<std::uint64_t>(n);
  }
  if (!failed_) atEnd_ = true;
  return count;
}

// The first half on this thread and the second on a helper, at once: the system fills the block's fresh pages (it
// clears each one, and under a hypervisor maps it too) on two processors instead of one. False, with nothing read,
// when the descriptor has no position to read from (not a file) or the helper cannot be started.
bool TextModeReader::ReadInTwoHalves(char* block, std::size_t* count) {
  const off_t base = lseek(fd_, 0, SEEK_CUR);
  if (base < 0) return false;
  const auto size = static_cast<std::size_t>(left_);
  const std::size_t first = size / 2;
  HalfRead second{fd_, block + first, size - first, static_cast<std::uint64_t>(base) + first};
  pthread_t helper;
  if (pthread_create(&helper, nullptr, ReadHalf, &second) != 0) return false;
  const long long got = ReadAt(fd_, block, first, static_cast<std::uint64_t>(base));
  const int error = got < 0 ? errno : 0;
  pthread_join(helper, nullptr);
  left_ = 0;
  if (got < 0 || second.got < 0) {
    problem_ = std::strerror(got < 0 ? error : second.error);
    failed_ = true;
    *count = 0;
    return true;
  }
  // A file that shrank since it was opened ends early: after a short first half, what the second read is no
  // continuation of it.
  *count = static_cast<std::size_t>(got) < first ? static_cast<std::size_t>(got)
                                                 : first + static_cast<std::size_t>(second.got);
  atEnd_ = true;
  return true;
}

std::size_t TextModeReader::Read(char* block, std::size_t size) {
  std::size_t count = 0;
  while (count < size && !atEnd_ && !failed_) {
    if (rawPos_ == rawSize_ && !Refill()) {
      // End of the file (or an error): a CR still waiting for its next byte is a lone CR.
      if (crPending_ && !failed_) {
        crPending_ = false;
        block[count++] = static_cast<char>(CR);
      }
      if (!failed_) atEnd_ = true;
      break;
    }
    if (crPending_) {
      crPending_ = false;
      const unsigned char byte = raw_[rawPos_];
      if (byte == LF) ++rawPos_;
      block[count++] = static_cast<char>(byte == LF ? LF : CR);
      continue;
    }
    // Bytes other than CR and Ctrl-Z pass as they are: copy the run up to the next of them in one go.
    const unsigned char* from = raw_.get() + rawPos_;
    const std::size_t available = std::min(rawSize_ - rawPos_, size - count);
    const auto runTo = [from](const void* found) {
      return static_cast<std::size_t>(static_cast<const unsigned char*>(found) - from);
    };
    std::size_t run = available;
    if (const void* cr = std::memchr(from, CR, run)) run = runTo(cr);
    if (const void* z = std::memchr(from, CtrlZ, run)) run = runTo(z);
    std::memcpy(block + count, from, run);
    count += run;
    rawPos_ += run;
    if (run == available) continue;
    if (raw_[rawPos_] == CtrlZ) {
      atEnd_ = true;
      break;
    }
    // A CR: one LF after it makes the pair one LF; at the end of the raw bytes the next read decides.
    ++rawPos_;
    if (rawPos_ == rawSize_) {
      crPending_ = true;
      continue;
    }
    if (raw_[rawPos_] == LF) {
      ++rawPos_;
      block[count++] = static_cast<char>(LF);
      continue;
    }
    block[count++] = static_cast<char>(CR);
  }
  return count;
}
