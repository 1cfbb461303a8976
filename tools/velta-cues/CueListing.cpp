#include "tools/velta-cues/CueListing.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "cue/TimecodeFormat.h"
#include "platform/text/CodePage.h"
#include "tools/velta-cues/JsonText.h"

namespace {

// Collects output and hands it to the stream whenever a piece is full.
class PieceWriter {
 public:
  static constexpr std::size_t PieceSize = 64 * 1024;

  explicit PieceWriter(std::FILE* out) : out_(out) { piece_.reserve(PieceSize + 4096); }
  ~PieceWriter() { Flush(); }
  PieceWriter(const PieceWriter&) = delete;
  PieceWriter& operator=(const PieceWriter&) = delete;

  std::string& Piece() { return piece_; }
  // Called after each cue: a long text may have made the piece larger than its size, never by more than that text.
  void Next() {
    if (piece_.size() >= PieceSize) Flush();
  }
  void Flush() {
    std::fwrite(piece_.data(), 1, piece_.size(), out_);
    piece_.clear();
  }

 private:
  std::FILE* out_;
  std::string piece_;
};

// "%.17g": std::to_chars with a precision is exactly printf's conversion, without its cost per call.
void AppendNumber(std::string& out, double value) {
  if (value == -1) {  // every unknown time
    out += "-1";
    return;
  }
  char buf[64];
  const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 17);
  out.append(buf, result.ptr);
}

// A time column 13 characters wide and the space after it; blank when the time is unknown.
void AppendTimeColumn(std::string& out, double seconds, const char* prefix) {
  constexpr std::size_t Width = 13;
  if (!(seconds >= 0)) {  // unknown: the commonest column of all in a script without timing
    out.append(Width + 1, ' ');
    return;
  }
  char buf[64] = "";
  FormatTimecode(seconds, buf, sizeof buf, prefix);
  const std::size_t length = std::strlen(buf);
  out.append(buf, length);
  out.append(length < Width ? Width - length : 0, ' ');
  out += ' ';
}

// The text as the window shows it, as a JSON literal. Plain ASCII, which most scripts are, is its own display text.
void AppendJsonUtf8Text(std::string& out, const char* text) {
  const std::size_t length = std::strlen(text);
  for (std::size_t i = 0; i < length; ++i) {
    if (static_cast<unsigned char>(text[i]) >= 0x80) {
      out += JsonUtf8String(DisplayTextUtf8(std::string_view(text, length)));
      return;
    }
  }
  AppendJsonString(out, std::string_view(text, length));
}

// "%4d" and two spaces.
void AppendCueNumber(std::string& out, int number) {
  char buf[16];
  const auto result = std::to_chars(buf, buf + sizeof buf, number);
  const std::size_t length = static_cast<std::size_t>(result.ptr - buf);
  if (length < 4) out.append(4 - length, ' ');
  out.append(buf, length);
  out += "  ";
}

std::string_view FirstLine(const char* text) {
  return std::string_view(text, std::strcspn(text, "\r\n"));
}

}  // namespace

void WriteCueListJson(const CueList& list, const std::string& message, std::FILE* out) {
  PieceWriter writer(out);
  std::string& piece = writer.Piece();
  piece += "{\"cues\": [";
  for (int i = 0; i < list.count; ++i) {
    const CueRecord cue = list.records[static_cast<std::size_t>(i)];
    if (i > 0) piece += ", ";
    piece += "{\"text\": ";
    AppendJsonString(piece, cue.text);
    piece += ", \"text_utf8\": ";
    AppendJsonUtf8Text(piece, cue.text);
    piece += ", \"start\": ";
    AppendNumber(piece, cue.start);
    piece += ", \"duration\": ";
    AppendNumber(piece, cue.duration);
    piece += '}';
    writer.Next();
  }
  piece += "], \"message\": ";
  AppendJsonString(piece, message);
  piece += "}\n";
}

void WriteCueListText(const CueList& list, const std::string& message, std::FILE* out) {
  PieceWriter writer(out);
  std::string& piece = writer.Piece();
  for (int i = 0; i < list.count; ++i) {
    const CueRecord cue = list.records[static_cast<std::size_t>(i)];
    AppendCueNumber(piece, i + 1);
    AppendTimeColumn(piece, cue.start, "S:");
    AppendTimeColumn(piece, cue.duration, "D:");
    piece += FirstLine(cue.text);
    piece += '\n';
    writer.Next();
  }
  if (!message.empty()) {
    if (list.count > 0) piece += '\n';
    for (const char c : message) piece += c == '\r' ? '\n' : c;
    piece += '\n';
  }
}
