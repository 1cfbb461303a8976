// Velta, the program: the window core drawn by Qt, the real movie players
// when the media layer is built, and the application object's run.
//
//   velta [--osc PORT | --osc-any PORT] [CUEFILE] [MOVIE]      (app/CommandLine.h)
//   velta --help | --version
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "VeltaVersion.h"
#include "app/CommandLine.h"
#include "app/DisplayCheck.h"
#include "app/VeltaApp.h"
#include "platform/core/Afx.h"
#include "platform/core/Input.h"
#include "platform/qt/DisplayNotice.h"
#include "platform/qt/QtBackend.h"
#include "platform/qt/RuntimeDir.h"
#include "platform/qt/StopSignals.h"
#include "resources/VeltaResources.h"
#if VELTA_WITH_PLAYERS
#include "movie/RealPlayers.h"
#include "platform/media/MediaSettings.h"
#endif

// The one application object.
CVeltaApp theApp;

namespace {

constexpr int ExitUsage = 64;

// Help, version or a refused command line, answered before any window.
int AnswerCommandLine(const VeltaCommandLine& line) {
  switch (line.action) {
    case VeltaCommandLine::Help:
      std::fputs(VeltaUsage, stdout);
      return 0;
    case VeltaCommandLine::Version:
      std::fputs("velta " VELTA_VERSION_TEXT "\n", stdout);
      return 0;
    default:
      std::fprintf(stderr, "velta: %s\n%s", line.problem.c_str(), VeltaUsage);
      return ExitUsage;
  }
}

// The open dialogs give full paths; so does the command line, for the
// remembered paths and the messages.
std::string FullPath(const std::string& path) {
  if (path.empty()) return path;
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(path, error);
  return error ? path : full.lexically_normal().string();
}

// What a stop signal does: the close box's input, once the window is up and
// has opened the files named on the command line (so that no message of
// theirs comes up in the middle of the close). Refused while a modal box or
// dialog holds the window; the signal watcher closes those and tries again.
bool CloseMainWindow() {
  CWnd* window = theApp.m_pMainWnd;
  if (window == nullptr || window->m_hWnd == nullptr || !window->IsWindowVisible()) return false;
  if (!theApp.StartCueFile.empty() || !theApp.StartMovie.empty()) return false;
  return InjectClose(window->m_hWnd) != FALSE;
}

}  // namespace

int main(int argc, char** argv) {
  const VeltaCommandLine line = ParseVeltaCommandLine(argc, argv);
  if (line.action != VeltaCommandLine::Run) return AnswerCommandLine(line);

  const DisplayEnvironment environment = ReadDisplayEnvironment();
  if (!HasDisplay(environment)) {
    std::fputs(NoDisplayMessage(), stderr);
    return 2;
  }
  // Video goes into X11 windows: under Wayland the program runs through
  // XWayland unless the user asks for another platform.
  if (const char* platform = ChooseQtPlatform(environment)) setenv("QT_QPA_PLATFORM", platform, 1);
  if (const char* warning = NoMoviePictureWarning(environment)) std::fputs(warning, stderr);
  PrepareRuntimeDir();
  // The files are Velta's arguments, not Qt's: Qt sees only the program.
  static int qtArgc = 1;
  QtBackend backend(qtArgc, argv);
  backend.SetDesktopFileName("velta");
  if (!RegisterVeltaResources()) {
    std::fputs("velta: the program's resources could not be registered\n", stderr);
    return 1;
  }
#if VELTA_WITH_PLAYERS
  SetNativeWindowResolver([&backend](HWND window) { return backend.NativeWindowId(window); });
  // Without an X display (Qt's offscreen platform, a Wayland session without
  // XWayland) no movie picture can be drawn into the pane: movies open and
  // play, drawn nowhere.
  if (!ShowsMoviePictures(environment)) DrawVideoOffScreen();
  InstallRealPlayers();
#endif
  theApp.StartCueFile = FullPath(line.cueFile);
  theApp.StartMovie = FullPath(line.movie);
  theApp.StartOscPort = line.oscPort;
  theApp.StartOscAnyAddress = line.oscAnyAddress;
  CloseOnStopSignals(CloseMainWindow);
  std::fputs(HiddenDisplayNotice("velta", static_cast<long>(getpid())).c_str(), stderr);
  return RunApplication(theApp);
}
