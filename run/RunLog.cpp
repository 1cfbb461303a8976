/*
 * Writes the events of a run as JSON records, one file per run. Start names the file by the wall
 * clock and opens the writer; Countdown, Cue, Gap and Step add records; Stop adds the last one and
 * ends the file. Each record is built as text by Head, which leaves the object open, then the
 * event's own fields, and goes through Put, which adds the closing brace. The flag open_ decides
 * whether anything is written, so events that come after Stop are dropped.
 */
#include "run/RunLog.h"

#include <charconv>
#include <cmath>
#include <ctime>

#include "platform/core/ProfileLocation.h"

namespace {

// The length of the UTF-8 sequence at text[i], or 0 when none starts there.
std::size_t Utf8Length(const std::string& text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  unsigned minimum = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    minimum = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is refused here, before the loop reads its later
  // bytes.
  if (i + length > text.size()) return 0;
  // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for length 2, 3 or 4. C3
  // A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
  unsigned code = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  // Refuses overlong forms, surrogates and codes past the Unicode range: E0 80 80 decodes to 0,
  // below the minimum 0x800 for three bytes.
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

void AppendEscape(std::string& out, unsigned code) {
  static const char* hex = "0123456789abcdef";
  out += "\\u00";
  out += hex[(code >> 4) & 0xF];
  out += hex[code & 0xF];
}

std::string Optional(const std::optional<std::string>& text) { return text ? JsonString(*text) : "null"; }

// Null stands for an absent value and, through JsonNumber, for one that is not finite.
std::string Optional(std::optional<double> value) { return value ? JsonNumber(*value) : "null"; }

std::string Optional(std::optional<long long> value) { return value ? std::to_string(*value) : "null"; }

// A cue's time as given: seconds, or null when unknown (below 0).
std::string CueTime(double seconds) { return seconds >= 0 ? JsonNumber(seconds) : "null"; }

// 20261215T100853.123Z: the ISO 8601 basic form, which sorts by time and
// holds no colon.
std::string FileStamp(std::chrono::system_clock::time_point time) {
  const std::string iso = IsoTime(time);  // 2026-12-15T10:08:53.123Z
  std::string stamp;
  for (char c : iso) {
    if (c != '-' && c != ':') stamp += c;
  }
  return stamp;
}

}  // namespace

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
      ++i;
    } else if (c < 0x20 || c == 0x7F) {
      AppendEscape(out, c);
      ++i;
    } else if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
    } else if (const std::size_t length = Utf8Length(text, i); length > 0) {
      out.append(text, i, length);
      i += length;
    } else {
      AppendEscape(out, c);
      ++i;
    }
  }
  return out + "\"";
}

std::string JsonNumber(double value) {
  // JSON has no notation for NaN or infinity.
  if (!std::isfinite(value)) return "null";
  char text[64];
  // Without a precision, to_chars gives the shortest text that reads back as the same double,
  // whatever the locale. It adds no terminating zero, hence the end pointer.
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::string IsoTime(std::chrono::system_clock::time_point time) {
  const auto since = time.time_since_epoch();
  const long long milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
  long long seconds = milliseconds / 1000;
  long long rest = milliseconds % 1000;
  // Division truncates toward zero, so a time before 1970 leaves a negative rest: -1 ms becomes
  // second -1 and 999 ms.
  if (rest < 0) {
    rest += 1000;
    seconds -= 1;
  }
  const std::time_t whole = static_cast<std::time_t>(seconds);
  std::tm utc{};
  gmtime_r(&whole, &utc);
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03lldZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, rest);
  return text;
}

std::optional<long long> FramesOff(double start, std::optional<double> position, double rate) {
  // The negated comparisons also turn away NaN, so llround gets no NaN from the inputs.
  if (!(start >= 0) || !position || !std::isfinite(*position) || !(rate > 0) || !std::isfinite(rate)) {
    return std::nullopt;
  }
  // Positive when the picture is past the start, negative when short of it: 10.08 s against 10.0 s
  // at 25 fps gives 2.
  return std::llround((*position - start) * rate);
}

std::string RunLogFolder() {
  const std::string home = StateHomeFolder();
  // An empty result makes Start leave the log closed.
  return home.empty() ? std::string() : home + "/Velta/runs";
}

RunLog::RunLog(std::string folder, WallClock clock, LineLogWriter::Opener opener)
    : folder_(std::move(folder)), clock_(std::move(clock)), writer_(std::move(opener)) {
  if (!clock_) clock_ = [] { return std::chrono::system_clock::now(); };
}

std::string RunLog::Head(const char* event, DWORD tick) const {
  // The event name goes in unescaped, so it must be plain text without quotes or backslashes.
  return std::string("{\"event\":\"") + event + "\",\"tick\":" + std::to_string(tick) + ",\"time\":\"" +
         IsoTime(clock_()) + "\"";
}

void RunLog::Put(std::string record) {
  if (!open_) return;
  writer_.Append(std::move(record) + "}");
}

void RunLog::Start(const RunFacts& facts, DWORD tick) {
  // A run still open gets its file ended here, without a stop record.
  if (open_) writer_.End();
  open_ = !folder_.empty();
  if (!open_) return;
  // Two runs begun in one millisecond: the second is "-2" and so on (the
  // writer also never replaces a file another process made).
  const std::string stamp = FileStamp(clock_());
  sameStamp_ = stamp == lastStamp_ ? sameStamp_ + 1 : 1;
  lastStamp_ = stamp;
  path_ = folder_ + "/" + stamp + (sameStamp_ > 1 ? "-" + std::to_string(sameStamp_) : "") + ".jsonl";
  writer_.Begin(path_);
  Put(Head("start", tick) + ",\"script\":" + JsonString(facts.script) + ",\"movie\":" + Optional(facts.movie) +
      ",\"rate\":" + JsonNumber(facts.rate) + ",\"renderer\":" + Optional(facts.renderer) +
      ",\"cue\":" + std::to_string(facts.cue));
}

void RunLog::Countdown(int seconds, DWORD tick) {
  Put(Head("countdown", tick) + ",\"seconds\":" + std::to_string(seconds));
}

void RunLog::Cue(int cue, double start, double duration, DWORD tick, std::optional<double> framePosition,
                 double rate) {
  Put(Head("cue", tick) + ",\"cue\":" + std::to_string(cue) + ",\"start\":" + CueTime(start) +
      ",\"duration\":" + CueTime(duration) + ",\"movie_position\":" + Optional(framePosition) +
      ",\"frames_off\":" + Optional(FramesOff(start, framePosition, rate)));
}

void RunLog::Gap(int cue, double start, DWORD tick, std::optional<double> framePosition) {
  Put(Head("gap", tick) + ",\"cue\":" + std::to_string(cue) + ",\"start\":" + CueTime(start) +
      ",\"movie_position\":" + Optional(framePosition));
}

void RunLog::Step(int from, int to, DWORD tick) {
  Put(Head("step", tick) + ",\"from\":" + std::to_string(from) + ",\"to\":" + std::to_string(to));
}

void RunLog::Stop(const char* reason, int cue, DWORD tick, std::optional<double> framePosition) {
  Put(Head("stop", tick) + ",\"reason\":" + JsonString(reason) + ",\"cue\":" + std::to_string(cue) +
      ",\"movie_position\":" + Optional(framePosition));
  // Ending comes after the stop record is appended; the check keeps a repeated Stop from ending
  // the writer again.
  if (open_) writer_.End();
  open_ = false;
}
