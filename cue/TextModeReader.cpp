#include "cue/TextModeReader.h"

namespace {

constexpr unsigned char CR = '\r';
constexpr unsigned char LF = '\n';
constexpr unsigned char CtrlZ = 0x1A;

}  // namespace

TextModeReader::TextModeReader(std::size_t rawBufferSize)
    : rawCapacity_(rawBufferSize > 0 ? rawBufferSize : 1), raw_(new unsigned char[rawCapacity_]) {}

TextModeReader::~TextModeReader() {
  Close();
}

bool TextModeReader::Open(const char* path) {
  Close();
  file_ = std::fopen(path, "rb");
  rawSize_ = rawPos_ = 0;
  crPending_ = atEnd_ = failed_ = false;
  return file_ != nullptr;
}

void TextModeReader::Close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}

bool TextModeReader::Refill() {
  rawPos_ = 0;
  rawSize_ = file_ != nullptr ? std::fread(raw_.get(), 1, rawCapacity_, file_) : 0;
  if (rawSize_ > 0) return true;
  if (file_ == nullptr || std::ferror(file_)) failed_ = true;
  return false;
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
    const unsigned char byte = raw_[rawPos_];
    if (crPending_) {
      crPending_ = false;
      if (byte == LF) ++rawPos_;
      block[count++] = static_cast<char>(byte == LF ? LF : CR);
      continue;
    }
    if (byte == CtrlZ) {
      atEnd_ = true;
      break;
    }
    ++rawPos_;
    if (byte == CR) {
      if (rawPos_ == rawSize_) {
        crPending_ = true;
        continue;
      }
      if (raw_[rawPos_] == LF) {
        ++rawPos_;
        block[count++] = static_cast<char>(LF);
        continue;
      }
    }
    block[count++] = static_cast<char>(byte);
  }
  return count;
}
