// velta-cues: loads a cue file as "Open Cue file" does, runs the timing check and prints the result.
//
//   velta-cues [--delimiter-index N] [--fps F] [--json] FILE
//   velta-cues --help | --version
//
// Exit status: 0 loaded without a timing message, 1 loaded with one, 2 the file could not be opened or read,
// 64 a usage error.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cue/CueFileReader.h"
#include "cue/CueList.h"
#include "cue/SettingTables.h"
#include "tools/velta-cues/CueListing.h"
#include "VeltaVersion.h"

namespace {

constexpr int ExitLoaded = 0;
constexpr int ExitTimingMessage = 1;
constexpr int ExitNotLoaded = 2;
constexpr int ExitUsage = 64;

constexpr const char* Usage =
    "usage: velta-cues [--delimiter-index N] [--fps F] [--json] FILE\n"
    "       velta-cues --help | --version\n"
    "Loads a cue file, fills in and checks its timing, and prints its cues.\n"
    "  --delimiter-index N  the byte that separates cues, by its index 0..9 in\n"
    "                       | # ~ ^ % (0xA3, pound sign) $ * @ [   (default 0, |)\n"
    "  --fps F              frame rate for frame timecodes, above 0 (default 25)\n"
    "  --json               print {\"cues\": [...], \"message\": \"...\"} instead of a listing\n"
    "Exit status: 0 loaded, 1 loaded with timing errors, 2 file not opened or read, 64 usage error.\n";

struct Options {
  int delimiterIndex = 0;
  double fps = 25;
  bool json = false;
  const char* file = nullptr;
};

int UsageError(const char* problem) {
  std::fprintf(stderr, "velta-cues: %s\n%s", problem, Usage);
  return ExitUsage;
}

bool ParseDelimiterIndex(const char* text, int* index) {
  if (std::strlen(text) != 1 || text[0] < '0' || text[0] > '9') return false;
  *index = text[0] - '0';
  return true;
}

bool ParseFps(const char* text, double* fps) {
  if (*text == '\0') return false;
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(text, &end);
  if (*end != '\0' || errno == ERANGE || !std::isfinite(value) || !(value > 0)) return false;
  *fps = value;
  return true;
}

// The value of an option given as "--name value" or "--name=value"; null when it is missing.
const char* OptionValue(int argc, char** argv, int* i, const char* name) {
  const std::size_t length = std::strlen(name);
  const char* arg = argv[*i];
  if (arg[length] == '=') return arg + length + 1;
  if (*i + 1 >= argc) return nullptr;
  return argv[++*i];
}

bool IsOption(const char* arg, const char* name) {
  const std::size_t length = std::strlen(name);
  return std::strncmp(arg, name, length) == 0 && (arg[length] == '\0' || arg[length] == '=');
}

// Returns -1 when the options are sound, else the exit status to end with.
int ParseOptions(int argc, char** argv, Options* options) {
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (!optionsEnded && arg[0] == '-' && arg[1] != '\0') {
      if (std::strcmp(arg, "--") == 0) {
        optionsEnded = true;
      } else if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
        std::fputs(Usage, stdout);
        return ExitLoaded;
      } else if (std::strcmp(arg, "--version") == 0) {
        std::fputs("velta-cues " VELTA_VERSION_TEXT "\n", stdout);
        return ExitLoaded;
      } else if (std::strcmp(arg, "--json") == 0) {
        options->json = true;
      } else if (IsOption(arg, "--delimiter-index")) {
        const char* value = OptionValue(argc, argv, &i, "--delimiter-index");
        if (value == nullptr || !ParseDelimiterIndex(value, &options->delimiterIndex)) {
          return UsageError("--delimiter-index needs a number from 0 to 9");
        }
      } else if (IsOption(arg, "--fps")) {
        const char* value = OptionValue(argc, argv, &i, "--fps");
        if (value == nullptr || !ParseFps(value, &options->fps)) {
          return UsageError("--fps needs a frame rate above 0");
        }
      } else {
        return UsageError((std::string("unknown option ") + arg).c_str());
      }
    } else if (options->file == nullptr) {
      options->file = arg;
    } else {
      return UsageError("only one FILE can be given");
    }
  }
  if (options->file == nullptr) return UsageError("no FILE given");
  return -1;
}

// The reader's messages are the window's ("Unable to open file:show.txt");
// on a terminal they say which program speaks.
void PrintWithLineBreaks(std::FILE* out, const std::string& text) {
  std::fputs("velta-cues: ", out);
  for (const char c : text) std::fputc(c == '\r' ? '\n' : c, out);
  std::fputc('\n', out);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (const int status = ParseOptions(argc, argv, &options); status >= 0) return status;

  std::string messages;
  const CueMessageSink sink = [&messages](const char* text) {
    if (!messages.empty()) messages += '\r';
    messages += text;
  };
  CueList list;
  if (!LoadCueFile(list, options.file, DelimiterChars[options.delimiterIndex], options.fps, sink)) {
    PrintWithLineBreaks(stderr, messages);
    return ExitNotLoaded;
  }
  // After a successful load the only message there can be is the timing check's.
  if (options.json) {
    WriteCueListJson(list, messages, stdout);
  } else {
    WriteCueListText(list, messages, stdout);
  }
  return messages.empty() ? ExitLoaded : ExitTimingMessage;
}
