#include "tools/velta-cues/CueListing.h"

#include <cstring>
#include <string_view>

#include "cue/NumberText.h"
#include "cue/TimecodeFormat.h"
#include "platform/text/CodePage.h"
#include "tools/velta-cues/JsonText.h"
#include "tools/velta-cues/OrderedRuns.h"
#include "tools/velta-cues/OutputBuffer.h"

namespace {

// Texts up to this long are written in one piece of the buffer; longer ones in pieces of this size.
constexpr std::size_t TextPiece = 64 * 1024;
static_assert(JsonStringRoom(TextPiece) <= OutputBuffer::RoomLimit);

char* Put(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

// The cue numbers in "%4d" as a row of digits counted up in place: no division per cue.
class CueNumber {
 public:
  explicit CueNumber(std::size_t number) {
    std::memset(digits_, ' ', sizeof digits_);
    std::size_t at = Length;
    do {
      digits_[--at] = static_cast<char>('0' + number % 10);
      number /= 10;
    } while (number > 0);
    first_ = at;
  }
  // Writes "%4d" of the current number and two spaces. Writes Copy bytes and keeps as many as it needs.
  static constexpr std::size_t Copy = 16;
  char* Write(char* out) const {
    const std::size_t width = Length - first_ > 4 ? Length - first_ : 4;
    std::memcpy(out, digits_ + Length - width, Copy);  // one fixed copy: the digits, then spaces
    return out + width + 2;
  }
  void Next() {
    std::size_t at = Length - 1;
    while (digits_[at] == '9') digits_[at--] = '0';
    if (digits_[at] == ' ') first_ = at;
    digits_[at] = digits_[at] == ' ' ? '1' : static_cast<char>(digits_[at] + 1);
  }

 private:
  static constexpr std::size_t Length = 12;  // more than an int's ten digits
  // The number right-aligned in Length characters, then spaces: a copy of Copy bytes from any width stays inside.
  char digits_[Length + Copy];
  std::size_t first_;  // index of the leading digit
};

// A time column 13 characters wide and the space after it; blank when the time is unknown.
constexpr std::size_t Width = 13;
constexpr std::string_view Blank = "              ";  // Width + 1
// Both columns of a cue whose times are unknown, as every cue of a script without timing has them.
constexpr std::string_view NoTimes = "                            ";
static_assert(NoTimes.size() == 2 * Blank.size());

char* WriteTimeColumn(char* out, double seconds, std::string_view prefix) {
  if (!(seconds >= 0)) return Put(out, Blank);  // unknown: the commonest column of all in a script without timing
  char* const time = Put(out, prefix);
  char* const end = WriteTimecode(seconds, time);
  if (end == time) return Put(out, Blank);  // out of range: a blank column, the prefix written over
  const auto length = static_cast<std::size_t>(end - out);
  return Put(end, Blank.substr(0, length < Width ? Width - length + 1 : 1));
}

// "-1" for every unknown time, else "%.17g".
char* WriteNumber(char* out, double value) {
  if (value == -1) return Put(out, "-1");
  return WriteExactDecimal(value, out);
}

// The literal of a text too long for one piece, written in pieces; says whether some byte is above 0x7F.
bool WriteLongJsonString(OutputBuffer& buffer, std::string_view text) {
  unsigned char seen = 0;
  buffer.Write("\"");
  for (std::size_t at = 0; at < text.size(); at += TextPiece) {
    const std::string_view piece = text.substr(at, TextPiece);
    buffer.Commit(WriteJsonChars(piece, buffer.Room(JsonStringRoom(piece.size())), &seen));
  }
  buffer.Write("\"");
  return (seen & 0x80) != 0;
}

// "text" and "text_utf8": the text byte for byte and as the window shows it. Plain ASCII, which most scripts are, is
// its own display text, so the one literal serves both.
void WriteCueTexts(OutputBuffer& buffer, std::string_view text, bool first) {
  constexpr std::string_view FirstText = "{\"text\": ";
  constexpr std::string_view Text = ", {\"text\": ";
  constexpr std::string_view TextUtf8 = ", \"text_utf8\": ";
  constexpr std::size_t ShortLiteral = 16;  // copied in one fixed piece
  bool highBytes = false;
  if (text.size() <= TextPiece) {
    char* const start =
        buffer.Room(Text.size() + 2 * JsonStringRoom(text.size()) + TextUtf8.size() + ShortLiteral);
    char* const literal = first ? Put(start, FirstText) : Put(start, Text);
    char* out = WriteJsonString(text, literal, &highBytes);
    const std::size_t literalLength = static_cast<std::size_t>(out - literal);
    out = Put(out, TextUtf8);
    if (!highBytes) {
      if (literalLength <= ShortLiteral) {
        std::memcpy(out, literal, ShortLiteral);  // the room holds it; what follows the literal is written over
        out += literalLength;
      } else {
        out = Put(out, std::string_view(literal, literalLength));
      }
    }
    buffer.Commit(out);
  } else {
    buffer.Write(first ? FirstText : Text);
    highBytes = WriteLongJsonString(buffer, text);
    buffer.Write(TextUtf8);
    if (!highBytes) WriteLongJsonString(buffer, text);
  }
  if (highBytes) buffer.Write(JsonUtf8String(DisplayTextUtf8(text)));
}

// Copies the first line of `text` (up to its first CR or LF) to `out`, at most `limit` bytes of it; the end of what
// was copied, and `rest` the rest of the line when it is longer.
char* CopyFirstLine(const char* text, char* out, std::size_t limit, std::string_view* rest) {
  // Short lines, the commonest, are measured and copied here; a longer one by the library, many bytes a step.
  constexpr std::size_t Short = 16;
  std::size_t line = 0;
  while (line < Short && text[line] != '\0' && text[line] != '\r' && text[line] != '\n') ++line;
  if (line == Short) line += std::strcspn(text + Short, "\r\n");
  const std::size_t n = line < limit ? line : limit;
  if (n <= Short) {
    for (std::size_t i = 0; i < n; ++i) out[i] = text[i];
  } else {
    std::memcpy(out, text, n);
  }
  *rest = std::string_view(text + n, line - n);
  return out + n;
}

}  // namespace

void WriteCueListJson(const CueList& list, const std::string& message, std::FILE* out, int threads) {
  constexpr std::string_view Times = ", \"start\": ";
  constexpr std::string_view Duration = ", \"duration\": ";
  {
    OutputBuffer head(out);
    head.Write("{\"cues\": [");
  }  // out before any cue
  const CueTiming* const timing = list.records.Timing();  // null when every time is unknown
  WriteInRuns(out, static_cast<std::size_t>(list.count), threads,
              [&](OutputBuffer& buffer, std::size_t first, std::size_t end) {
                for (std::size_t cue = first; cue < end; ++cue) {
                  WriteCueTexts(buffer, std::string_view(list.records.Text(cue)), cue == 0);
                  char* at = buffer.Room(Times.size() + Duration.size() + 2 * ExactDecimalMaxLength + 1);
                  at = WriteNumber(Put(at, Times), timing != nullptr ? timing[cue].start : -1);
                  at = WriteNumber(Put(at, Duration), timing != nullptr ? timing[cue].duration : -1);
                  *at++ = '}';
                  buffer.Commit(at);
                }
              });
  OutputBuffer tail(out);
  tail.Write("], \"message\": ");
  tail.Write(JsonString(message));
  tail.Write("}\n");
}

void WriteCueListText(const CueList& list, const std::string& message, std::FILE* out, int threads) {
  // The number (up to ten digits and two spaces, written CueNumber::Copy wide), two columns (a minus sign more at
  // most), the first line or its first piece, and the line break.
  constexpr std::size_t Room = CueNumber::Copy + 2 * 15 + TextPiece + 1;
  const CueTiming* const timing = list.records.Timing();  // null when every time is unknown
  WriteInRuns(out, static_cast<std::size_t>(list.count), threads,
              [&](OutputBuffer& buffer, std::size_t first, std::size_t end) {
                CueNumber number(first + 1);
                for (std::size_t cue = first; cue < end; ++cue) {
                  char* at = buffer.Room(Room);
                  at = number.Write(at);
                  if (timing != nullptr) {
                    at = WriteTimeColumn(at, timing[cue].start, "S:");
                    at = WriteTimeColumn(at, timing[cue].duration, "D:");
                  } else {
                    at = Put(at, NoTimes);
                  }
                  std::string_view rest;
                  at = CopyFirstLine(list.records.Text(cue), at, TextPiece, &rest);
                  if (rest.empty()) {
                    *at++ = '\n';
                    buffer.Commit(at);
                  } else {  // a line longer than a piece
                    buffer.Commit(at);
                    buffer.Write(rest);
                    buffer.Write("\n");
                  }
                  number.Next();
                }
              });
  if (!message.empty()) {
    OutputBuffer tail(out);
    if (list.count > 0) tail.Write("\n");
    std::string lines = message;
    for (char& c : lines) c = c == '\r' ? '\n' : c;
    tail.Write(lines);
    tail.Write("\n");
  }
}
