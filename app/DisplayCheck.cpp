/*
 * Takes one snapshot of the environment and decides from that alone, so the answers still reflect
 * the user's own settings after main has set QT_QPA_PLATFORM.
 */
#include "app/DisplayCheck.h"

#include <cstdlib>

namespace {

const char* Read(const char* name) {
  // Points into the process environment, not a copy: changing this variable later can invalidate
  // it.
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0' ? value : nullptr;
}

// Checks for empty again because a caller may fill a DisplayEnvironment without Read.
bool IsSet(const char* value) { return value != nullptr && value[0] != '\0'; }

}  // namespace

DisplayEnvironment ReadDisplayEnvironment() {
  DisplayEnvironment environment;
  environment.display = Read("DISPLAY");
  environment.waylandDisplay = Read("WAYLAND_DISPLAY");
  environment.qtPlatform = Read("QT_QPA_PLATFORM");
  return environment;
}

bool HasDisplay(const DisplayEnvironment& environment) {
  return IsSet(environment.display) || IsSet(environment.waylandDisplay) || IsSet(environment.qtPlatform);
}

const char* NoDisplayMessage() {
  return "velta: there is no display to open the window on (DISPLAY is not set).\n"
         "Velta needs a graphical desktop. On a machine without one, run it under a virtual display:\n"
         "  xvfb-run -a velta\n";
}

const char* ChooseQtPlatform(const DisplayEnvironment& environment) {
  // With DISPLAY=":0" and WAYLAND_DISPLAY="wayland-0" this falls through to "xcb"; with Wayland
  // alone it returns null.
  if (IsSet(environment.qtPlatform) || !IsSet(environment.display)) return nullptr;
  return "xcb";
}

bool ShowsMoviePictures(const DisplayEnvironment& environment) { return IsSet(environment.display); }

const char* NoMoviePictureWarning(const DisplayEnvironment& environment) {
  // A platform named by the user silences the warning, even "offscreen", where ShowsMoviePictures
  // can still be false.
  if (IsSet(environment.qtPlatform) || IsSet(environment.display) || !IsSet(environment.waylandDisplay)) {
    return nullptr;
  }
  return "velta: this Wayland session has no X display (XWayland), so movies will show no picture.\n"
         "Start Velta in a session with XWayland (DISPLAY set) to see them.\n";
}
