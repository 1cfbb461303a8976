/*
 * Turns the argument vector into one VeltaCommandLine in a single pass from left to right. Options
 * are matched by their exact text, and what is not an option is sorted by KindOfOpenFile, which
 * looks at the name alone. The first help, version or faulty argument ends the pass with a fresh
 * result, so nothing gathered before it survives. Callers look at action first: the files and the
 * port count only when it is Run.
 */
#include "app/CommandLine.h"

#include <cstring>

#include "app/OpenFileTypes.h"

const char* const VeltaUsage =
    "usage: velta [--osc PORT | --osc-any PORT] [CUEFILE] [MOVIE]\n"
    "       velta --help | --version\n"
    "Velta, a cue prompter: shows a script's cues in large text against a clock, with a movie beside them.\n"
    "  CUEFILE  a cue script (*.txt) to open at start, as \"Open Cue file\" opens one\n"
    "  MOVIE    a movie (*.avi, *.mp4, *.mov, *.mxf, *.mkv, *.webm, *.ts, ...) to open at start,\n"
    "           as \"Open movie\" opens one\n"
    "The two may come in either order; each is known by its file type.\n"
    "  --osc PORT      listen for OSC remote control on 127.0.0.1, UDP port PORT (velta-remote sends it)\n"
    "  --osc-any PORT  the same on every address of the machine\n"
    "Velta needs a display. Without a desktop, run it under a virtual one: xvfb-run -a velta\n"
    "Ctrl+C or SIGTERM closes the window as its close box does, and the settings are saved.\n";

namespace {

VeltaCommandLine WithAction(VeltaCommandLine::Action action) {
  VeltaCommandLine line;
  line.action = action;
  return line;
}

VeltaCommandLine Refused(std::string problem) {
  VeltaCommandLine line;
  line.action = VeltaCommandLine::UsageError;
  line.problem = std::move(problem);
  return line;
}

// A UDP port: 1..65535, digits only.
bool ReadPort(const char* text, int* port) {
  // Five characters hold 65535, and the cap keeps value at 99999 or less, so the int cannot
  // overflow. Leading zeros pass within it: "00080" gives 80.
  if (text == nullptr || *text == '\0' || std::strlen(text) > 5) return false;
  int value = 0;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return false;
    value = value * 10 + (*c - '0');
  }
  // *port is written only past this check, so a refused text leaves the caller's -1 in place.
  if (value < 1 || value > 65535) return false;
  *port = value;
  return true;
}

}  // namespace

VeltaCommandLine ParseVeltaCommandLine(int argc, const char* const* argv) {
  VeltaCommandLine line;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    // A lone "-" is no option and falls through to the file types, which refuse it for want of an
    // extension. After "--", "-take.mov" is read as a movie.
    if (!optionsEnded && arg[0] == '-' && arg[1] != '\0') {
      if (std::strcmp(arg, "--") == 0) {
        optionsEnded = true;
      } else if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
        return WithAction(VeltaCommandLine::Help);
      } else if (std::strcmp(arg, "--version") == 0) {
        return WithAction(VeltaCommandLine::Version);
      } else if (std::strcmp(arg, "--osc") == 0 || std::strcmp(arg, "--osc-any") == 0) {
        // A port already set marks either option as used, so --osc and --osc-any also exclude each
        // other.
        if (line.oscPort >= 0) return Refused("one OSC port at a time");
        if (i + 1 >= argc || !ReadPort(argv[i + 1], &line.oscPort)) {
          return Refused(std::string(arg) + " needs a UDP port, 1 to 65535");
        }
        line.oscAnyAddress = std::strcmp(arg, "--osc-any") == 0;
        // Steps over the port, which the next turn would otherwise take for a file name.
        ++i;
      } else {
        return Refused(std::string("unknown option ") + arg);
      }
      continue;
    }
    switch (KindOfOpenFile(arg)) {
      case OpenFileKind::CueFile:
        if (!line.cueFile.empty()) return Refused("one cue file at a time");
        line.cueFile = arg;
        break;
      case OpenFileKind::Movie:
        if (!line.movie.empty()) return Refused("one movie at a time");
        line.movie = arg;
        break;
      case OpenFileKind::Unknown:
        return Refused(std::string(arg) + ": neither a cue file (*.txt) nor a movie by its file type");
    }
  }
  return line;
}
