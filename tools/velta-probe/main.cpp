// velta-probe: opens a movie exactly as Velta's "Open movie" does and prints
// what the player reports; optionally seeks and reports the frame shown.
//
//   velta-probe [--renderer MODE] [--headless] [--json] [--seek T]... MOVIE
//   velta-probe --help | --version
//
// Without --headless the video is drawn into a window on the X display named
// by DISPLAY; with no display the probe says so and exits with 2 (run it with
// --headless, or under xvfb-run). With --headless every video renderer draws
// off-screen, so each one is available and the renderer reported is the first
// that the mode allows.
//
// Exit status: 0 the movie opened (or --help, --version), 2 it did not
// ("velta-probe: Failed to open movie:NAME" on stderr) or no display, 64 a usage error.
#include <cstdio>
#include <string>

#include "cue/PathParts.h"
#include "platform/media/MediaSettings.h"
#include "tools/velta-probe/NativeWindow.h"
#include "tools/velta-probe/ProbeOptions.h"
#include "tools/velta-probe/ProbeSession.h"
#include "VeltaVersion.h"

namespace {

constexpr int kExitOpened = 0;
constexpr int kExitNotOpened = 2;
constexpr int kExitUsage = 64;

constexpr int kStartWidth = 640;
constexpr int kStartHeight = 480;

}  // namespace

int main(int argc, char** argv) {
  ProbeOptions options;
  std::string problem;
  if (!ParseProbeOptions(argc, argv, &options, &problem)) {
    std::fprintf(stderr, "velta-probe: %s\n%s", problem.c_str(), kProbeUsage);
    return kExitUsage;
  }
  if (options.help) {
    std::fputs(kProbeUsage, stdout);
    return kExitOpened;
  }
  if (options.version) {
    std::fputs("velta-probe " VELTA_VERSION_TEXT "\n", stdout);
    return kExitOpened;
  }

  NativeWindow window;
  if (options.headless) {
    DrawVideoOffScreen();
  } else if (!window.Open(kStartWidth, kStartHeight, &problem)) {
    std::fprintf(stderr, "velta-probe: %s\n", problem.c_str());
    return kExitNotOpened;
  }

  ProbeSession session;
  if (!options.headless) {
    const std::uintptr_t id = window.Id();
    const HWND pane = session.Pane();
    SetNativeWindowResolver([id, pane](HWND hwnd) { return hwnd == pane ? id : 0; });
  }
  if (!session.OpenMovie(options.movie.c_str(), options.rendererMode)) {
    std::fprintf(stderr, "velta-probe: Failed to open movie:%s\n", SplitPath(options.movie.c_str()).name.c_str());
    return kExitNotOpened;
  }

  ProbeResult result = session.Facts();
  if (!options.headless) window.Resize(result.width, result.height);
  for (double seconds : options.seeks) result.seeks.push_back(session.SeekAndWait(seconds));

  const std::string report = options.json ? FormatProbeJson(result) : FormatProbeText(result);
  std::fputs(report.c_str(), stdout);
  return kExitOpened;
}
