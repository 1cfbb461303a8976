/*
 * Turns the argument list into a ProbeOptions in one pass from left to right, stopping at the
 * first problem or at a request for help or version. Options that take a value find it in the same
 * word or the next, and a small parser checks it before it is stored. Words that are not options
 * name the movie, of which there must be exactly one.
 */
#include "tools/velta-probe/ProbeOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

const char* const kProbeUsage =
    "usage: velta-probe [--renderer MODE] [--headless] [--json] [--seek T]... MOVIE\n"
    "       velta-probe --help | --version\n"
    "Opens MOVIE as Velta's \"Open movie\" does and prints what the player reports.\n"
    "  --renderer MODE  free (default), vmr7windowed, vmr7windowless, vmr9 or evr\n"
    "  --headless       no display needed: the video is drawn off-screen\n"
    "  --json           print one JSON object instead of lines of text\n"
    "  --seek T         seek to T seconds (T >= 0) and report the frame shown; repeatable\n"
    "Exit status: 0 opened, 2 not opened (or no display), 64 usage error.\n";

namespace {

// The position of a name is the mode number that ParseMode stores, so the order matters: "vmr9"
// gives 3.
constexpr const char* kModeNames[] = {"free", "vmr7windowed", "vmr7windowless", "vmr9", "evr"};

bool ParseMode(const char* text, int* mode) {
  for (int i = 0; i < static_cast<int>(std::size(kModeNames)); ++i) {
    if (std::strcmp(text, kModeNames[i]) == 0) {
      *mode = i;
      return true;
    }
  }
  return false;
}

bool ParseSeconds(const char* text, double* seconds) {
  if (*text == '\0') return false;
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(text, &end);
  // The whole text must be a number: "12.5" passes, while "12s" stops at the s and fails. strtod
  // also accepts "inf" and "nan", which the finite test turns away.
  if (*end != '\0' || errno == ERANGE || !std::isfinite(value) || value < 0) return false;
  *seconds = value;
  return true;
}

bool IsOption(const char* arg, const char* name) {
  const std::size_t length = std::strlen(name);
  // The character after the name decides: "--seek" and "--seek=5" match, "--seeker" does not.
  return std::strncmp(arg, name, length) == 0 && (arg[length] == '\0' || arg[length] == '=');
}

// The value of "--name value" or "--name=value"; null when it is missing.
const char* OptionValue(int argc, const char* const* argv, int* i, const char* name) {
  const char* arg = argv[*i];
  const std::size_t length = std::strlen(name);
  // "--seek=" gives an empty value, not a missing one; the parsers refuse it.
  if (arg[length] == '=') return arg + length + 1;
  if (*i + 1 >= argc) return nullptr;
  // Moves the caller's index too, so that the loop does not read the value again as an option or a
  // movie. In "--seek -5" the value is thus "-5", which ParseSeconds refuses.
  return argv[++*i];
}

}  // namespace

bool ParseProbeOptions(int argc, const char* const* argv, ProbeOptions* options, std::string* problem) {
  bool optionsEnded = false;
  bool haveMovie = false;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (!optionsEnded && std::strcmp(arg, "--") == 0) {
      optionsEnded = true;
    } else if (!optionsEnded && (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0)) {
      // Returns before the check for a movie, so help needs none.
      options->help = true;
      return true;
    } else if (!optionsEnded && std::strcmp(arg, "--version") == 0) {
      options->version = true;
      return true;
    } else if (!optionsEnded && IsOption(arg, "--renderer")) {
      const char* value = OptionValue(argc, argv, &i, "--renderer");
      if (value == nullptr || !ParseMode(value, &options->rendererMode)) {
        *problem = "--renderer takes free, vmr7windowed, vmr7windowless, vmr9 or evr";
        return false;
      }
    } else if (!optionsEnded && IsOption(arg, "--seek")) {
      const char* value = OptionValue(argc, argv, &i, "--seek");
      double seconds = 0;
      if (value == nullptr || !ParseSeconds(value, &seconds)) {
        *problem = "--seek takes a number of seconds, 0 or more";
        return false;
      }
      options->seeks.push_back(seconds);
    } else if (!optionsEnded && std::strcmp(arg, "--headless") == 0) {
      options->headless = true;
    } else if (!optionsEnded && std::strcmp(arg, "--json") == 0) {
      options->json = true;
    } else if (!optionsEnded && arg[0] == '-' && arg[1] != '\0') {
      *problem = std::string("unknown option ") + arg;
      return false;
    } else if (haveMovie) {
      *problem = "one movie at a time";
      return false;
    } else {
      // A lone "-" gets here too, as does any word after "--", which lets a movie's name begin
      // with a dash.
      options->movie = arg;
      haveMovie = true;
    }
  }
  if (!haveMovie) {
    *problem = "no movie given";
    return false;
  }
  return true;
}
