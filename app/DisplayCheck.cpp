#include "app/DisplayCheck.h"

#include <cstdlib>

namespace {

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0';
}

}  // namespace

bool HasDisplay() { return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM"); }

const char* NoDisplayMessage() {
  return "velta: there is no display to open the window on (DISPLAY is not set).\n"
         "Velta needs a graphical desktop. On a machine without one, run it under a virtual display:\n"
         "  xvfb-run -a velta\n";
}
