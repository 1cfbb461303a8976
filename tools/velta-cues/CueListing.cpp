#include "tools/velta-cues/CueListing.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "cue/NumberText.h"
#include "cue/TimecodeFormat.h"
#include "platform/text/CodePage.h"
#include "tools/velta-cues/JsonText.h"

namespace {

std::string TimeColumn(double seconds, const char* prefix) {
  char buf[64] = "";
  if (seconds >= 0) FormatTimecode(seconds, buf, sizeof buf, prefix);
  return buf;
}

std::string_view FirstLine(const char* text) {
  return std::string_view(text, std::strcspn(text, "\r\n"));
}

}  // namespace

std::string CueListJson(const CueList& list, const std::string& message) {
  std::string out = "{\"cues\": [";
  for (int i = 0; i < list.count; ++i) {
    const CueRecord& cue = list.records[i];
    if (i > 0) out += ", ";
    out += "{\"text\": " + JsonString(cue.text.get()) + ", \"text_utf8\": " +
           JsonUtf8String(DisplayTextUtf8(cue.text.get())) + ", \"start\": " + ExactDecimal(cue.start) +
           ", \"duration\": " + ExactDecimal(cue.duration) + "}";
  }
  out += "], \"message\": " + JsonString(message) + "}\n";
  return out;
}

std::string CueListText(const CueList& list, const std::string& message) {
  std::string out;
  for (int i = 0; i < list.count; ++i) {
    const CueRecord& cue = list.records[i];
    char line[64];
    std::snprintf(line, sizeof line, "%4d  %-13s %-13s ", i + 1, TimeColumn(cue.start, "S:").c_str(),
                  TimeColumn(cue.duration, "D:").c_str());
    out += line;
    out += FirstLine(cue.text.get());
    out += '\n';
  }
  if (!message.empty()) {
    if (list.count > 0) out += '\n';
    for (const char c : message) out += c == '\r' ? '\n' : c;
    out += '\n';
  }
  return out;
}
