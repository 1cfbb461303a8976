/*
 * Decides from Qt's platform name, and on X11 from a property of the root window, whether to warn
 * that the window cannot be seen. The result is text for the caller to print; nothing is printed
 * here. Where the code cannot tell, it returns an empty string and so gives no warning.
 */
#include "platform/qt/DisplayNotice.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>

// After Qt's headers: Xlib's macros (None, Bool, Status...) break them.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// A window manager announces itself on the root window
// (_NET_SUPPORTING_WM_CHECK, the EWMH rule every current one follows).
bool HasWindowManager(Display* display) {
  // True asks only for an existing atom: if no client has ever created the name on this server, no
  // window manager can have set the property.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &items, &after, &data);
  // Success alone is not enough: Xlib also reports it for a missing property, with type None and
  // no items.
  const bool found = status == Success && type == XA_WINDOW && items == 1;
  // Xlib allocates the buffer, and the caller must free it whatever the test above found.
  if (data != nullptr) XFree(data);
  return found;
}

std::string HowToStop(const std::string& program, long pid) {
  // For program "player" and pid 1234 the line starts "player: to close it, press Ctrl+C here or
  // run: kill 1234".
  return program + ": to close it, press Ctrl+C here or run: kill " + std::to_string(pid) +
         " (the settings are saved as when its close box is used)\n";
}

}  // namespace

std::string HiddenDisplayNotice(const char* program, long pid) {
  // `program` must not be null, since a std::string is built from it.
  const std::string name = program;
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("xcb")) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 != nullptr ? x11->display() : nullptr;
    // Without a display connection there is nothing to ask, so this case stays silent like a
    // desktop.
    if (display == nullptr || HasWindowManager(display)) return {};
    const char* displayName = std::getenv("DISPLAY");
    return name + ": the window is on X display " + (displayName != nullptr ? displayName : "?") +
           ", which has no window manager (a virtual display such as xvfb-run's): nobody sees it there\n" +
           HowToStop(name, pid);
  }
  if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) {
    return name + ": the window is on Qt's " + platform.toStdString() +
           " platform (QT_QPA_PLATFORM): it is drawn nowhere\n" + HowToStop(name, pid);
  }
  // Other platforms, Wayland among them, are taken to be visible.
  return {};
}
