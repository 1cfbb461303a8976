/*
 * Keeps a small table of verb and trigger pairs, answers lookups in either direction, and converts
 * the table to and from its one-line settings text. Parse and Assign let a verb or a trigger
 * appear in one entry at most, so the first match in a scan is the only one. Text writes the form
 * that Parse reads back.
 */
#include "platform/remote/MidiMap.h"

#include <charconv>

bool IsMidiPress(const MidiEvent& event) {
  return event.trigger.kind == MidiTrigger::Note ? event.value > 0 : event.value >= 64;
}

std::string DescribeMidiTrigger(const MidiTrigger& trigger) {
  return (trigger.kind == MidiTrigger::Note ? "note " : "CC ") + std::to_string(trigger.number);
}

bool IsMidiMappable(RemoteVerb verb) {
  switch (verb) {
    case RemoteVerb::Go:
    case RemoteVerb::Stop:
    case RemoteVerb::Next:
    case RemoteVerb::Prev:
    case RemoteVerb::MoviePlay:
    case RemoteVerb::MoviePause:
      return true;
    default:
      return false;
  }
}

MidiMap MidiMap::Default() {
  MidiMap map;
  map.entries_ = {{RemoteVerb::Go, {MidiTrigger::Note, 60}},
                  {RemoteVerb::Stop, {MidiTrigger::Note, 62}},
                  {RemoteVerb::Next, {MidiTrigger::Note, 64}},
                  {RemoteVerb::Prev, {MidiTrigger::Note, 65}}};
  return map;
}

namespace {

// "note:60" or "cc:7", the number 0..127.
std::optional<MidiTrigger> ParseTrigger(std::string_view text) {
  MidiTrigger trigger;
  std::string_view number;
  if (text.starts_with("note:")) {
    trigger.kind = MidiTrigger::Note;
    number = text.substr(5);
  } else if (text.starts_with("cc:")) {
    trigger.kind = MidiTrigger::Control;
    number = text.substr(3);
  } else {
    return std::nullopt;
  }
  const char* end = number.data() + number.size();
  const auto [stop, error] = std::from_chars(number.data(), end, trigger.number);
  // from_chars stops at the first character that is not part of the number, so "note:60x" stops at
  // the x and is refused. It does take a minus sign, which is why the range check below also tests
  // for negatives.
  if (number.empty() || error != std::errc() || stop != end) return std::nullopt;
  if (trigger.number < 0 || trigger.number > 127) return std::nullopt;
  return trigger;
}

}  // namespace

bool MidiMap::Parse(std::string_view text) {
  // Entries collect in a separate map, so a bad entry anywhere leaves the current table as it was.
  // Empty text skips the loop and gives an empty table.
  MidiMap parsed;
  bool more = !text.empty();
  while (more) {
    const std::size_t comma = text.find(',');
    const std::string_view entry = text.substr(0, comma);
    more = comma != std::string_view::npos;  // a comma promises another entry
    // After "go=note:60," the next pass gets an empty entry, finds no '=' and fails.
    text = more ? text.substr(comma + 1) : std::string_view();
    const std::size_t equals = entry.find('=');
    if (equals == std::string_view::npos) return false;
    // Addresses are found too, so "/velta/go=note:60" is read like "go=note:60".
    const RemoteVerbInfo* info = FindRemoteVerb(entry.substr(0, equals));
    const std::optional<MidiTrigger> trigger = ParseTrigger(entry.substr(equals + 1));
    if (info == nullptr || !IsMidiMappable(info->verb) || !trigger) return false;
    if (parsed.Lookup(*trigger) || parsed.TriggerOf(info->verb)) return false;
    parsed.entries_.push_back({info->verb, *trigger});
  }
  *this = std::move(parsed);
  return true;
}

std::string MidiMap::Text() const {
  std::string text;
  for (const Entry& entry : entries_) {
    if (!text.empty()) text += ',';
    text += InfoOf(entry.verb).name;
    text += entry.trigger.kind == MidiTrigger::Note ? "=note:" : "=cc:";
    text += std::to_string(entry.trigger.number);
  }
  return text;
}

std::optional<RemoteVerb> MidiMap::Lookup(const MidiTrigger& trigger) const {
  for (const Entry& entry : entries_) {
    if (entry.trigger == trigger) return entry.verb;
  }
  return std::nullopt;
}

std::optional<MidiTrigger> MidiMap::TriggerOf(RemoteVerb verb) const {
  for (const Entry& entry : entries_) {
    if (entry.verb == verb) return entry.trigger;
  }
  return std::nullopt;
}

bool MidiMap::Assign(RemoteVerb verb, const MidiTrigger& trigger) {
  if (!IsMidiMappable(verb)) return false;
  // Up to two entries go: in the default table, giving Go note 62 removes both Go's note 60 and
  // Stop's note 62, leaving Stop without a trigger.
  std::erase_if(entries_, [&](const Entry& entry) { return entry.verb == verb || entry.trigger == trigger; });
  entries_.push_back({verb, trigger});
  return true;
}
