// The program's command line:
//
//   velta [--osc PORT | --osc-any PORT] [CUEFILE] [MOVIE]
//   velta --help | --version
//
// A cue file and a movie, in either order, each told by the open dialogs'
// file types (OpenFileTypes.h); they are opened once the window is up, as
// "Open Cue file" and "Open movie" open a file chosen in their dialogs.
// --osc PORT listens for OSC remote control on 127.0.0.1 for this run,
// --osc-any PORT on every address (README, "Remote control").
// Qt's own command-line options are not taken (its environment variables,
// such as QT_QPA_PLATFORM, are).
#pragma once

#include <string>

struct VeltaCommandLine {
  enum Action { Run, Help, Version, UsageError };
  Action action = Run;
  std::string cueFile;  // as given; empty when none
  std::string movie;
  int oscPort = -1;           // --osc / --osc-any: 1..65535; -1 when not given
  bool oscAnyAddress = false; // --osc-any
  std::string problem;  // for UsageError: one line, without the program's name
};

VeltaCommandLine ParseVeltaCommandLine(int argc, const char* const* argv);

extern const char* const VeltaUsage;
