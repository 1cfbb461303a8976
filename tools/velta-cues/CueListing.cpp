#include "tools/velta-cues/CueListing.h"

#include <cstring>
#include <string_view>

#include "cue/NumberText.h"
#include "cue/TimecodeFormat.h"
#include "platform/text/CodePage.h"
#include "tools/velta-cues/JsonText.h"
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
  // Writes "%4d" of the current number and two spaces.
  char* Write(char* out) const {
    const std::size_t width = Length - first_ > 4 ? Length - first_ : 4;
    return Put(Put(out, std::string_view(digits_ + Length - width, width)), "  ");
  }
  void Next() {
    std::size_t at = Length - 1;
    while (digits_[at] == '9') digits_[at--] = '0';
    if (digits_[at] == ' ') first_ = at;
    digits_[at] = digits_[at] == ' ' ? '1' : static_cast<char>(digits_[at] + 1);
  }

 private:
  static constexpr std::size_t Length = 12;  // more than an int's ten digits
  char digits_[Length] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', '1'};
  std::size_t first_ = Length - 1;  // index of the leading digit
};

// A time column 13 characters wide and the space after it; blank when the time is unknown.
char* WriteTimeColumn(char* out, double seconds, const char* prefix) {
  constexpr std::size_t Width = 13;
  constexpr std::string_view Blank = "              ";  // Width + 1
  if (!(seconds >= 0)) return Put(out, Blank);  // unknown: the commonest column of all in a script without timing
  char buf[64] = "";
  FormatTimecode(seconds, buf, sizeof buf, prefix);  // nothing when the time is out of range: a blank column
  const std::size_t length = std::strlen(buf);
  out = Put(out, std::string_view(buf, length));
  return Put(out, Blank.substr(0, length < Width ? Width - length + 1 : 1));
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
void WriteCueTexts(OutputBuffer& buffer, std::string_view text) {
  constexpr std::string_view Text = "{\"text\": ";
  constexpr std::string_view TextUtf8 = ", \"text_utf8\": ";
  bool highBytes = false;
  if (text.size() <= TextPiece) {
    char* const start = buffer.Room(Text.size() + 2 * JsonStringRoom(text.size()) + TextUtf8.size());
    char* const literal = Put(start, Text);
    char* out = WriteJsonString(text, literal, &highBytes);
    const std::size_t literalLength = static_cast<std::size_t>(out - literal);
    out = Put(out, TextUtf8);
    if (!highBytes) out = Put(out, std::string_view(literal, literalLength));
    buffer.Commit(out);
  } else {
    buffer.Write(Text);
    highBytes = WriteLongJsonString(buffer, text);
    buffer.Write(TextUtf8);
    if (!highBytes) WriteLongJsonString(buffer, text);
  }
  if (highBytes) buffer.Write(JsonUtf8String(DisplayTextUtf8(text)));
}

std::string_view FirstLine(const char* text) {
  const char* end = text;
  while (*end != '\0' && *end != '\r' && *end != '\n') ++end;
  return std::string_view(text, static_cast<std::size_t>(end - text));
}

}  // namespace

void WriteCueListJson(const CueList& list, const std::string& message, std::FILE* out) {
  constexpr std::string_view Times = ", \"start\": ";
  constexpr std::string_view Duration = ", \"duration\": ";
  OutputBuffer buffer(out);
  buffer.Write("{\"cues\": [");
  for (int i = 0; i < list.count; ++i) {
    const CueRecord cue = list.records[static_cast<std::size_t>(i)];
    if (i > 0) buffer.Write(", ");
    WriteCueTexts(buffer, std::string_view(cue.text));
    char* at = buffer.Room(Times.size() + Duration.size() + 2 * ExactDecimalMaxLength + 1);
    at = WriteNumber(Put(at, Times), cue.start);
    at = WriteNumber(Put(at, Duration), cue.duration);
    *at++ = '}';
    buffer.Commit(at);
  }
  buffer.Write("], \"message\": ");
  buffer.Write(JsonString(message));
  buffer.Write("}\n");
}

void WriteCueListText(const CueList& list, const std::string& message, std::FILE* out) {
  // The number (up to ten digits and two spaces), two columns (a minus sign more at most) and the line break.
  constexpr std::size_t Columns = 12 + 2 * 15 + 1;
  OutputBuffer buffer(out);
  CueNumber number;
  for (int i = 0; i < list.count; ++i) {
    const CueRecord cue = list.records[static_cast<std::size_t>(i)];
    const std::string_view line = FirstLine(cue.text);
    const bool whole = line.size() <= TextPiece;
    char* at = buffer.Room(Columns + (whole ? line.size() : 0));
    at = number.Write(at);
    at = WriteTimeColumn(at, cue.start, "S:");
    at = WriteTimeColumn(at, cue.duration, "D:");
    if (whole) {
      at = Put(at, line);
      *at++ = '\n';
      buffer.Commit(at);
    } else {
      buffer.Commit(at);
      buffer.Write(line);
      buffer.Write("\n");
    }
    number.Next();
  }
  if (!message.empty()) {
    if (list.count > 0) buffer.Write("\n");
    std::string lines = message;
    for (char& c : lines) c = c == '\r' ? '\n' : c;
    buffer.Write(lines);
    buffer.Write("\n");
  }
}
