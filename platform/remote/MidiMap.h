// Which MIDI message gives which remote command. A note-on (velocity above
// 0) or a control change pressed down (value 64 or more, as a foot switch
// sends when pressed) on any channel triggers the command its note or
// controller number is mapped to; releases trigger nothing.
//
// Stored with the settings as one line, e.g. the default:
//   go=note:60,stop=note:62,next=note:64,prev=note:65
// (control changes as cc:NUMBER). Commands with an argument (cue, seek,
// font, mute) cannot be mapped.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/remote/RemoteCommand.h"

struct MidiTrigger {
  enum Kind { Note, Control };
  Kind kind = Note;
  int number = 0;  // 0..127
  bool operator==(const MidiTrigger&) const = default;
};

struct MidiEvent {
  MidiTrigger trigger;
  int channel = 0;  // 0..15
  int value = 0;    // the velocity or the controller's value
};

// A press: a note-on with a velocity above 0, a control change of 64 or more.
bool IsMidiPress(const MidiEvent& event);
// "note 60", "CC 7".
std::string DescribeMidiTrigger(const MidiTrigger& trigger);
// The commands a MIDI message can give: those without an argument.
bool IsMidiMappable(RemoteVerb verb);

class MidiMap {
 public:
  // The default table: note 60 go, 62 stop, 64 next, 65 prev.
  static MidiMap Default();
  // Reads the stored line. False (and the map unchanged) when any entry is
  // not of the form above, names a command that cannot be mapped, or maps
  // one trigger twice.
  bool Parse(std::string_view text);
  std::string Text() const;

  std::optional<RemoteVerb> Lookup(const MidiTrigger& trigger) const;
  std::optional<MidiTrigger> TriggerOf(RemoteVerb verb) const;
  // Maps `trigger` to `verb`: the trigger leaves any other command and the
  // command leaves its old trigger. False for a command that cannot be mapped.
  bool Assign(RemoteVerb verb, const MidiTrigger& trigger);

 private:
  struct Entry {
    RemoteVerb verb;
    MidiTrigger trigger;
  };
  std::vector<Entry> entries_;
};
