// The remote commands: what an OSC client or a MIDI controller may ask of
// the main window, each the same as a key, button or menu command. One table
// gives every command its OSC address, its short name (velta-remote, the MIDI
// table in the settings) and the type of its argument.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class RemoteVerb {
  Go,           // the Timer button
  Stop,         // Escape
  Next,         // the step keys
  Prev,
  Cue,          // make cue i (1 = the first) current, as the cue spinner does
  MoviePlay,    // the Movie button while it reads "PLAY"
  MoviePause,   // the Movie button while it reads "PAUSE"
  MovieSeek,    // seconds, as a time typed into the movie time field
  Font,         // the cue font size in points, one of the font size list
  Mute,         // 1 muted, 0 not, as the MUTE button toggles it
  Subscribe,    // feedback to the sender until it unsubscribes or goes quiet
  Unsubscribe,
  State,        // the whole state, to the sender only
};

enum class RemoteArgument { None, Int, Float };

struct RemoteVerbInfo {
  RemoteVerb verb;
  const char* address;  // "/velta/go"
  const char* name;     // "go"
  RemoteArgument argument;
  const char* caption;  // in the MIDI learn menu
};

extern const RemoteVerbInfo RemoteVerbs[];
extern const std::size_t RemoteVerbCount;

const RemoteVerbInfo& InfoOf(RemoteVerb verb);
// By short name ("go") or address ("/velta/go"); nullptr when none.
const RemoteVerbInfo* FindRemoteVerb(std::string_view nameOrAddress);

struct RemoteCommand {
  RemoteVerb verb = RemoteVerb::Go;
  std::int32_t number = 0;  // Cue, Mute
  double seconds = 0;       // MovieSeek; the points of Font
};

// One argument of an OSC message, as decoded: its type tag and its value.
struct OscArgument {
  char type = 0;          // 'i', 'f', 'd', 's', or any other tag (kept only as the tag)
  std::int32_t i = 0;
  double f = 0;           // 'f' and 'd'
  std::string s;

  static OscArgument Int(std::int32_t value) { return OscArgument{'i', value, 0, {}}; }
  static OscArgument Float(double value) { return OscArgument{'f', 0, value, {}}; }
  static OscArgument String(std::string value) { return OscArgument{'s', 0, 0, std::move(value)}; }
};

struct ParsedCommand {
  bool ok = false;
  RemoteCommand command;
  std::string problem;  // when not ok: one short line
};

// The command an OSC message asks for. An address outside the table, a
// missing or extra argument, a string, a float where a whole number is
// wanted or a value that is not finite is refused (problem says which); an
// integer is taken where seconds or points are wanted. Whether a cue number
// or a font size exists is for the window to say.
ParsedCommand ParseOscCommand(std::string_view address, const std::vector<OscArgument>& arguments);
