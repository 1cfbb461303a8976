/*
 * Holds the table of remote commands and finds rows by verb, short name or address.
 * ParseOscCommand matches an address, checks the arguments against the type in that row, and
 * returns either a command with ok set or a refusal with its reason.
 */
#include "platform/remote/RemoteCommand.h"

#include <cmath>

// A new verb needs a row here, or InfoOf gives it the first row, Go. Names of mappable verbs are
// written into the MIDI settings line, so renaming one makes MidiMap::Parse refuse lines stored
// earlier.
const RemoteVerbInfo RemoteVerbs[] = {
    {RemoteVerb::Go, "/velta/go", "go", RemoteArgument::None, "Go (Timer button)"},
    {RemoteVerb::Stop, "/velta/stop", "stop", RemoteArgument::None, "Stop (Escape)"},
    {RemoteVerb::Next, "/velta/next", "next", RemoteArgument::None, "Next cue"},
    {RemoteVerb::Prev, "/velta/prev", "prev", RemoteArgument::None, "Previous cue"},
    {RemoteVerb::Cue, "/velta/cue", "cue", RemoteArgument::Int, "Cue"},
    {RemoteVerb::MoviePlay, "/velta/movie/play", "play", RemoteArgument::None, "Movie play"},
    {RemoteVerb::MoviePause, "/velta/movie/pause", "pause", RemoteArgument::None, "Movie pause"},
    {RemoteVerb::MovieSeek, "/velta/movie/seek", "seek", RemoteArgument::Float, "Movie seek"},
    {RemoteVerb::Font, "/velta/font", "font", RemoteArgument::Float, "Font size"},
    {RemoteVerb::Mute, "/velta/mute", "mute", RemoteArgument::Int, "Mute"},
    {RemoteVerb::Subscribe, "/velta/subscribe", "subscribe", RemoteArgument::None, "Subscribe"},
    {RemoteVerb::Unsubscribe, "/velta/unsubscribe", "unsubscribe", RemoteArgument::None, "Unsubscribe"},
    {RemoteVerb::State, "/velta/state", "state", RemoteArgument::None, "State"},
};
// Computed here because the header declares the array without a size, so sizeof cannot be used on
// it elsewhere.
const std::size_t RemoteVerbCount = sizeof RemoteVerbs / sizeof RemoteVerbs[0];

const RemoteVerbInfo& InfoOf(RemoteVerb verb) {
  for (const RemoteVerbInfo& info : RemoteVerbs) {
    if (info.verb == verb) return info;
  }
  return RemoteVerbs[0];  // every verb is in the table
}

const RemoteVerbInfo* FindRemoteVerb(std::string_view nameOrAddress) {
  for (const RemoteVerbInfo& info : RemoteVerbs) {
    if (nameOrAddress == info.name || nameOrAddress == info.address) return &info;
  }
  return nullptr;
}

namespace {

// The command in a refusal keeps its default verb, Go, so callers must test ok before using it.
ParsedCommand Refused(std::string problem) {
  ParsedCommand parsed;
  parsed.problem = std::move(problem);
  return parsed;
}

}  // namespace

ParsedCommand ParseOscCommand(std::string_view address, const std::vector<OscArgument>& arguments) {
  const RemoteVerbInfo* info = nullptr;
  for (const RemoteVerbInfo& candidate : RemoteVerbs) {
    // Only the full address counts here; the short name "go", which FindRemoteVerb takes, is an
    // unknown address.
    if (address == candidate.address) info = &candidate;
  }
  if (info == nullptr) return Refused("unknown address");

  ParsedCommand parsed;
  parsed.command.verb = info->verb;
  switch (info->argument) {
    case RemoteArgument::None:
      if (!arguments.empty()) return Refused("takes no argument");
      break;
    case RemoteArgument::Int:
      // A float is refused even when its value is whole, such as 2.0.
      if (arguments.size() != 1 || arguments[0].type != 'i') return Refused("takes one whole number (i)");
      parsed.command.number = arguments[0].i;
      break;
    case RemoteArgument::Float: {
      if (arguments.size() != 1) return Refused("takes one number (f)");
      const OscArgument& argument = arguments[0];
      if (argument.type == 'f' || argument.type == 'd') {
        parsed.command.seconds = argument.f;
      } else if (argument.type == 'i') {
        parsed.command.seconds = argument.i;
      } else {
        return Refused("takes one number (f)");
      }
      // Floats off the wire can be NaN or infinite; stopping them here means an accepted command
      // holds a finite value.
      if (!std::isfinite(parsed.command.seconds)) return Refused("takes a finite number");
      break;
    }
  }
  parsed.ok = true;
  return parsed;
}
