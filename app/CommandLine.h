// The program's command line:
//
//   velta [CUEFILE] [MOVIE]
//   velta --help | --version
//
// A cue file and a movie, in either order, each told by the open dialogs'
// file types (OpenFileTypes.h); they are opened once the window is up, as
// "Open Cue file" and "Open movie" open a file chosen in their dialogs.
// Qt's own command-line options are not taken (its environment variables,
// such as QT_QPA_PLATFORM, are).
#pragma once

#include <string>

struct VeltaCommandLine {
  enum Action { Run, Help, Version, UsageError };
  Action action = Run;
  std::string cueFile;  // as given; empty when none
  std::string movie;
  std::string problem;  // for UsageError: one line, without the program's name
};

VeltaCommandLine ParseVeltaCommandLine(int argc, const char* const* argv);

extern const char* const VeltaUsage;
