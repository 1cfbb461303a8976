/*
 * Answers the operator's lookups from a loaded cue list without changing it. The row builder and
 * both searches fetch cues through one bounds-checked accessor, so an index outside the list gives
 * an empty row or is passed over. Both searches trim what was typed and return a zero-based index,
 * or -1, while rows show numbers from 1.
 */
#include "cue/CueFinder.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>

#include "cue/Timecode.h"
#include "cue/TimecodeFormat.h"
#include "platform/text/Utf8.h"

namespace {

constexpr std::size_t RowTextLimit = 60;

std::optional<CueRecord> RecordAt(const CueList& list, int index) {
  if (index < 0 || index >= list.count || static_cast<std::size_t>(index) >= list.records.size()) return std::nullopt;
  return list.records[static_cast<std::size_t>(index)];
}

std::string TimeText(double seconds) {
  char text[32] = "";
  if (seconds < 0 || !FormatTimecode(seconds, text, sizeof text, nullptr)) return "--";
  std::string shown(text);
  while (!shown.empty() && shown.back() == ' ') shown.pop_back();  // the format's trailing blank
  return shown.empty() ? "--" : shown;
}

// Folds byte by byte, so a letter that UTF-8 writes in several bytes is not matched across case.
// The lambda takes unsigned char because tolower is undefined for negative values other than EOF.
std::string Lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string Trimmed(const std::string& text) {
  const std::size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return {};
  const std::size_t end = text.find_last_not_of(" \t\r\n");
  return text.substr(begin, end - begin + 1);
}

}  // namespace

std::string CueOverviewRow(const CueList& list, int index) {
  const std::optional<CueRecord> cue = RecordAt(list, index);
  if (!cue.has_value()) return {};
  std::string first(cue->text != nullptr ? cue->text : "");
  first = first.substr(0, first.find_first_of("\r\n"));
  if (first.size() > RowTextLimit) {
    first = first.substr(0, WholeUtf8Prefix(first, RowTextLimit)) + "...";
  }
  return std::to_string(index + 1) + "  " + TimeText(cue->start) + "  " + TimeText(cue->duration) + "  " + first;
}

int FindCueText(const CueList& list, const std::string& needle, int after) {
  const std::string wanted = Lowered(Trimmed(needle));
  if (wanted.empty() || list.count <= 0) return -1;
  for (int step = 1; step <= list.count; ++step) {
    // With 5 cues and `after` 4, step 1 gives 0 and step 5 gives 4 again, so `after` is tried
    // last; -1 starts at cue 0.
    const int index = ((std::max(after, -1) + step) % list.count + list.count) % list.count;
    const std::optional<CueRecord> cue = RecordAt(list, index);
    if (cue.has_value() && cue->text != nullptr && Lowered(cue->text).find(wanted) != std::string::npos) return index;
  }
  return -1;
}

int FindGoToCue(const CueList& list, const std::string& typed, double fps) {
  const std::string text = Trimmed(typed);
  if (text.empty()) return -1;
  if (text.find_first_not_of("0123456789") == std::string::npos) {
    // Nine digits always fit an int; a longer number could make stoi throw.
    if (text.size() > 9) return -1;
    const int number = std::stoi(text);
    return number >= 1 && number <= list.count ? number - 1 : -1;
  }
  ParsedTimecode time;
  if (!ParseTimecode(text.c_str(), fps, &time)) return -1;
  int found = -1;
  int firstTimed = -1;
  for (int i = 0; i < list.count; ++i) {
    const std::optional<CueRecord> cue = RecordAt(list, i);
    if (!cue.has_value() || cue->start < 0) continue;
    if (firstTimed < 0) firstTimed = i;
    // No early exit: among equal or out-of-order starts the highest index wins. The tiny margin
    // absorbs floating-point rounding.
    if (cue->start <= time.total + 1e-9) found = i;
  }
  return found >= 0 ? found : firstTimed;
}
