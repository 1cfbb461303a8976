// The seam between the core and a real toolkit. The core owns the message
// loop, the window model and the timers; a backend gives it only what a
// toolkit can: a tick source, a wait for work, a wake from another thread,
// the screen size, modal boxes and file dialogs, and it hears about every
// change of the window model so that it can draw it.
//
// One backend is installed per process (SetBackend). Without one, the core
// uses a plain default: the steady clock, a condition-variable wait, no
// drawing, message boxes answered IDOK and file dialogs cancelled.
#pragma once

#include <string>
#include <vector>

#include "platform/core/WinStructs.h"

// What changed on a window (bits, so one notification can carry several).
enum WindowChange : UINT {
  WindowChangeText = 1u << 0,
  WindowChangeRect = 1u << 1,
  WindowChangeVisible = 1u << 2,
  WindowChangeEnabled = 1u << 3,
  WindowChangeFont = 1u << 4,
  WindowChangeStyle = 1u << 5,
  WindowChangeControlState = 1u << 6,  // a control's own data: items, position, range, image
  WindowChangeMenu = 1u << 7,          // the menu bar or system menu, or an item of them
  WindowChangeFocus = 1u << 8,
  WindowChangeIcon = 1u << 9,
  WindowChangeShowState = 1u << 10,    // minimised / maximised / restored
  WindowChangeInvalidated = 1u << 11,  // the window needs painting
};

struct MessageBoxRequest {
  HWND owner = nullptr;
  std::string text;     // "\r" and "\n" both break lines
  std::string caption;
  UINT type = 0;        // MB_ flags
};

struct FileDialogRequest {
  HWND owner = nullptr;
  bool open = true;               // an open dialog (else a save dialog)
  std::string filter;             // MFC form: "Text|*.txt;*.csv|All|*.*||"
  std::string defaultExtension;   // without the dot; may be empty
  std::string initialFile;        // full path or empty
  DWORD flags = 0;                // OFN_ flags
};

// One screen of the desktop: its name as the system calls it ("HDMI-1") and
// its rectangle on the desktop that spans every screen.
struct ScreenInfo {
  std::string name;
  RECT rect;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // The 32-bit millisecond tick counter; it wraps after about 49.7 days.
  virtual DWORD TickCount() = 0;
  // Blocks until there may be work: input, a Wake, or timeoutMs elapsed
  // (INFINITE: no timeout). Returning early is always allowed.
  virtual void WaitForWork(DWORD timeoutMs) = 0;
  // Any thread: makes a waiting or the next WaitForWork return.
  virtual void Wake() = 0;
  // Inside a busy wait (BusyWait.h): the toolkit's own drawing and window
  // system events, without the user's input, which waits for later.
  virtual void ProcessEventsExceptInput() {}
  // How late the toolkit delivers a due timer (the core holds each WM_TIMER
  // back until due + this many ms). Real toolkits: 0.
  virtual DWORD TimerDeliveryLatency() { return 0; }

  virtual SIZE ScreenSize() = 0;
  // Every screen, the primary one first. The default: one screen of ScreenSize.
  virtual std::vector<ScreenInfo> Screens();

  // Window model changes, on the UI thread, after the change is made.
  virtual void WindowCreated(HWND) {}
  virtual void WindowDestroyed(HWND) {}
  virtual void WindowChanged(HWND, UINT /*WindowChange bits*/) {}

  // A modal message box: returns the button pressed (IDOK ...). Timers and
  // posted messages must keep being handled while it is up: a real backend
  // runs PumpWaitingMessages whenever the core has work (see MessageLoop.h).
  virtual int RunMessageBox(const MessageBoxRequest& request) = 0;
  // A modal file dialog: true and the chosen full path on OK, false on cancel.
  virtual bool RunFileDialog(const FileDialogRequest& request, std::string* path) = 0;
};

// The installed backend (the default one when none is installed).
Backend& CurrentBackend();
// Installs a backend (nullptr: back to the default); returns the previous one
// (nullptr when it was the default).
Backend* SetBackend(Backend* backend);
