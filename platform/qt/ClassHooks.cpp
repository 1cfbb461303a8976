/*
 * Registers hook procedures in place of those of the built-in classes and keeps the originals to
 * call on. A message enters through the HookedProc of its class and goes to Hooked, which answers
 * it, hands it to the target or passes it to the original. The target, the originals and the
 * typing runs live in one process-wide object. Removing the hooks only clears the target and the
 * runs; the originals must stay, because windows go on calling through the hooks.
 */
#include "platform/qt/ClassHooks.h"

#include <array>
#include <map>
#include <string>
#include <utility>

#include "platform/core/Input.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/SysCommand.h"
#include "platform/core/VirtualKeys.h"
#include "platform/core/WinMessages.h"
#include "platform/core/WinStyles.h"
#include "platform/core/Window.h"
#include "platform/core/WindowTable.h"
#include "platform/qt/TypingRun.h"

namespace {

// The position in this list is the index that ties a class to its saved original and its
// HookedProc.
const std::array<const char*, 8> HookedClasses = {
    "Window", WC_DIALOG, WC_EDIT, WC_STATIC, WC_BUTTON, WC_COMBOBOX, TRACKBAR_CLASS, UPDOWN_CLASS};

struct Hooks {
  ClassHookTarget* target = nullptr;
  std::array<WNDPROC, HookedClasses.size()> originals{};
  std::map<HWND, TypingRun> typingRuns;
};

Hooks& TheHooks() {
  static Hooks hooks;
  return hooks;
}

bool IsKeyMessage(UINT message) {
  return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN || message == WM_SYSKEYUP;
}

LRESULT UserTyping(WNDPROC original, HWND hwnd, WPARAM wParam, LPARAM lParam) {
  Hooks& hooks = TheHooks();
  TypingRun& run = hooks.typingRuns[hwnd];
  // The run must see the record before the original procedure changes it, and again afterwards.
  if (const WindowRecord* record = FindWindowRecord(hwnd)) run.BeforeEdit(*record);
  hooks.target->UserEditing(hwnd, true);
  const LRESULT result = original(hwnd, WM_INJECT_TYPE, wParam, lParam);
  if (hooks.target != nullptr) hooks.target->UserEditing(hwnd, false);
  run.AfterEdit(FindWindowRecord(hwnd));
  return result;
}

LRESULT Hooked(std::size_t index, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Hooks& hooks = TheHooks();
  const WNDPROC original = hooks.originals[index];
  ClassHookTarget* target = hooks.target;
  // This comes before the target checks, so the run goes even if the target no longer draws the
  // window. A later window with the same handle value would otherwise inherit it.
  if (message == WM_NCDESTROY) hooks.typingRuns.erase(hwnd);
  if (target == nullptr || !target->DrawsWindow(hwnd)) return original(hwnd, message, wParam, lParam);
  if (IsKeyMessage(message)) {
    if (message == WM_SYSKEYDOWN && wParam == VK_F4) {
      // The command goes to the top-level window, since the key may have arrived at a child
      // control.
      SendMessage(GetTopLevelWindow(hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    }
    if (message == WM_SYSKEYDOWN && wParam == VK_SPACE) {
      target->ShowSystemMenu(GetTopLevelWindow(hwnd));
      return 0;
    }
    // A key the target does not take falls back to the model's own handling.
    if (target->HandKeyOn(hwnd, message, wParam)) return 0;
    return original(hwnd, message, wParam, lParam);
  }
  switch (message) {
    case WM_CHAR:
      return 0;
    case WM_INJECT_TYPE:
      return UserTyping(original, hwnd, wParam, lParam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_SETTEXT:
    case EM_UNDO:
      // Typing before and after a focus change, a text set by the program or an undo must not
      // count as one run. The message itself still goes to the original.
      hooks.typingRuns[hwnd].End();
      break;
    case WM_SYSCOMMAND:
      // The low four bits of a system command carry extra detail and must be masked off: a caption
      // drag sends 0xF012, which becomes SC_MOVE (0xF010).
      if ((wParam & 0xFFF0) == SC_MOVE) {
        target->StartUserMove(hwnd);
        return 0;
      }
      if ((wParam & 0xFFF0) == SC_SIZE) {
        target->StartUserResize(hwnd);
        return 0;
      }
      break;
    default:
      break;
  }
  return original(hwnd, message, wParam, lParam);
}

// A window procedure has no parameter for the class it was registered for, so each index gets a
// function of its own.
template <std::size_t I>
LRESULT HookedProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return Hooked(I, hwnd, message, wParam, lParam);
}

template <std::size_t... I>
constexpr std::array<WNDPROC, sizeof...(I)> MakeHookedProcs(std::index_sequence<I...>) {
  return {&HookedProc<I>...};
}

constexpr std::array<WNDPROC, HookedClasses.size()> HookedProcs =
    MakeHookedProcs(std::make_index_sequence<HookedClasses.size()>{});

}  // namespace

void InstallClassHooks(ClassHookTarget* target) {
  Hooks& hooks = TheHooks();
  // With a target already set the classes are hooked, and only the target is replaced.
  if (hooks.target == nullptr) {
    for (std::size_t i = 0; i < HookedClasses.size(); ++i) {
      const WNDPROC current = FindWindowClass(HookedClasses[i]);
      // Installed once per process: windows made meanwhile keep the hook as
      // their class procedure, and it passes through while no target is set.
      if (current != HookedProcs[i]) {
        // Were the hook saved as its own original, Hooked would call itself without end.
        hooks.originals[i] = current;
        RegisterWindowClass(HookedClasses[i], HookedProcs[i]);
      }
    }
  }
  hooks.target = target;
}

// The class registrations are left alone; with no target Hooked forwards every message.
void RemoveClassHooks() {
  Hooks& hooks = TheHooks();
  hooks.target = nullptr;
  hooks.typingRuns.clear();
}
