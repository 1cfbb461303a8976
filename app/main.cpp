// Velta, the program: the window core drawn by Qt, the real movie players
// when the media layer is built, and the application object's run. It takes
// no arguments.
#include <cstdio>
#include <cstdlib>

#include "app/DisplayCheck.h"
#include "app/VeltaApp.h"
#include "platform/qt/QtBackend.h"
#include "resources/VeltaResources.h"
#if VELTA_WITH_PLAYERS
#include "movie/RealPlayers.h"
#include "platform/media/MediaSettings.h"
#endif

// The one application object.
CVeltaApp theApp;

int main(int argc, char** argv) {
  const DisplayEnvironment environment = ReadDisplayEnvironment();
  if (!HasDisplay(environment)) {
    std::fputs(NoDisplayMessage(), stderr);
    return 2;
  }
  // Video goes into X11 windows: under Wayland the program runs through
  // XWayland unless the user asks for another platform.
  if (const char* platform = ChooseQtPlatform(environment)) setenv("QT_QPA_PLATFORM", platform, 1);
  if (const char* warning = NoMoviePictureWarning(environment)) std::fputs(warning, stderr);
  QtBackend backend(argc, argv);
  backend.SetDesktopFileName("velta");
  if (!RegisterVeltaResources()) {
    std::fputs("velta: the program's resources could not be registered\n", stderr);
    return 1;
  }
#if VELTA_WITH_PLAYERS
  SetNativeWindowResolver([&backend](HWND window) { return backend.NativeWindowId(window); });
  InstallRealPlayers();
#endif
  return RunApplication(theApp);
}
