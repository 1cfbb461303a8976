/*
 * Creates, changes and destroys windows, which are records in WindowTable found by handle.
 * CreateWindowEx looks up the class procedure, fills a record and announces the window through
 * WM_CREATE, WM_SIZE and WM_MOVE before showing it; DestroyWindow takes it down from the children
 * upwards. Text calls go through messages so that a window procedure can answer them, while style
 * and id calls work on the record. A handler may destroy its window during any message, so record
 * pointers are fetched again by handle after a send.
 */
#include "platform/core/Window.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/core/Backend.h"
#include "platform/core/CWnd.h"
#include "platform/core/ControlProcs.h"
#include "platform/core/Focus.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/SystemMetrics.h"
#include "platform/core/ThreadState.h"
#include "platform/core/WinMessages.h"
#include "platform/core/WinStyles.h"
#include "platform/core/WindowGeometry.h"
#include "platform/core/WindowInternals.h"
#include "platform/core/WindowTable.h"

namespace {

// The mutex guards the map, since classes can be registered and looked up from different threads.
struct ClassRegistry {
  std::mutex mutex;
  std::map<std::string, WNDPROC> procs;
};

ClassRegistry& Classes() {
  // Built on the first call, so the built-in classes are present before any lookup, whatever the
  // order of static initialisation.
  static ClassRegistry registry{{}, BuiltInWindowClasses()};
  return registry;
}

// Cuts the text to fit and always ends it when it writes: "Volume" into 4 bytes gives "Vol" and
// returns 3. A null buffer or a size below 1 writes nothing.
int CopyText(const std::string& text, char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  const int length = std::min(static_cast<int>(text.size()), size - 1);
  std::memcpy(buffer, text.data(), static_cast<std::size_t>(length));
  buffer[length] = '\0';
  return length;
}

// Clears the thread's focus and active window directly, without focus messages. It must run while
// the parent links still stand, because IsChild climbs them.
void ForgetFocusWithin(HWND hwnd) {
  ThreadState& state = ThisThread();
  if (state.focus != nullptr && (state.focus == hwnd || IsChild(hwnd, state.focus))) state.focus = nullptr;
  if (state.active == hwnd) state.active = nullptr;
}

// An owned popup is not in its owner's list, so for it the erase finds nothing.
void UnlinkFromParent(HWND hwnd, HWND parent) {
  if (WindowRecord* up = FindWindowRecord(parent)) {
    std::erase(up->children, hwnd);
  }
}

}  // namespace

void RegisterWindowClass(const std::string& className, WNDPROC proc) {
  ClassRegistry& registry = Classes();
  std::lock_guard<std::mutex> lock(registry.mutex);
  // Replaces an earlier class of the same name. Existing windows keep the procedure stored in
  // their record at creation.
  registry.procs[className] = proc;
}

WNDPROC FindWindowClass(const std::string& className) {
  ClassRegistry& registry = Classes();
  std::lock_guard<std::mutex> lock(registry.mutex);
  auto it = registry.procs.find(className);
  return it == registry.procs.end() ? nullptr : it->second;
}

// Returns null, with no window made, for an unknown class, a bad parent or an object that already
// has a window. It also returns null when a handler destroys the window during creation.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int cx, int cy,
                    HWND parent, UINT id, CWnd* object, void* createParams) {
  const std::string name = className != nullptr ? className : "";
  WNDPROC proc = FindWindowClass(name);
  if (proc == nullptr) return nullptr;
  if ((style & WS_CHILD) != 0 && FindWindowRecord(parent) == nullptr) return nullptr;
  // A top-level window may have no parent, but one that it names must exist.
  if (parent != nullptr && FindWindowRecord(parent) == nullptr) return nullptr;
  if (object != nullptr && object->m_hWnd != nullptr) return nullptr;

  WindowRecord* record = WindowTable::Instance().Create();
  const HWND hwnd = record->handle;
  record->className = name;
  record->classProc = proc;
  record->style = style & ~WS_VISIBLE;  // shown below, after WM_CREATE
  record->exStyle = exStyle;
  // Only a child's id is a control id; for other windows the record holds 0, though CREATESTRUCT
  // still carries the value passed.
  record->id = (style & WS_CHILD) != 0 ? id : 0;
  record->parent = parent;
  record->text = windowName != nullptr ? windowName : "";
  // The height asked for is replaced by that of the closed box, and WM_CREATE reports the replaced
  // value too.
  if (name == WC_COMBOBOX) cy = ComboBoxLineHeight;
  record->rect = RECT{x, y, x + cx, y + cy};
  record->insets = NonClientInsets(record->style, exStyle, false);
  record->normalRect = record->rect;
  record->isDialog = name == WC_DIALOG;
  record->object = object;
  // Linked before the first message, so that handlers of the object can already use its handle.
  if (object != nullptr) object->m_hWnd = hwnd;
  if (WindowRecord* up = FindWindowRecord(parent); up != nullptr && (style & WS_CHILD) != 0) {
    // Appending keeps the children in creation order, which GetChildAt and GetDlgItem follow.
    up->children.push_back(hwnd);
  }
  CurrentBackend().WindowCreated(hwnd);

  if ((style & WS_CHILD) == 0) {
    // A top-level window starts no smaller than it may be dragged to.
    const MINMAXINFO limits = QueryMinMaxInfo(hwnd);
    if (WindowRecord* self = FindWindowRecord(hwnd)) {
      RECT r = self->rect;
      // Grows right and down from a fixed corner: 100 wide at left 50 with a minimum of 120 ends
      // at right 170. The normal rectangle must match, or a later restore would bring back the
      // small size.
      r.right = r.left + std::max<LONG>(r.Width(), limits.ptMinTrackSize.x);
      r.bottom = r.top + std::max<LONG>(r.Height(), limits.ptMinTrackSize.y);
      self->rect = self->normalRect = r;
    }
  }

  // Carries the caller's request: the style still has WS_VISIBLE, and the size is the one before
  // any growth to the minimum.
  CREATESTRUCT create;
  create.lpCreateParams = createParams;
  create.hwndParent = parent;
  create.x = x;
  create.y = y;
  create.cx = cx;
  create.cy = cy;
  create.style = static_cast<LONG>(style);
  create.lpszName = windowName;
  create.lpszClass = className;
  create.dwExStyle = exStyle;
  create.id = id;
  // If the handler has already destroyed the window, DestroyWindow finds no record and does
  // nothing.
  if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  WindowRecord* self = FindWindowRecord(hwnd);
  if (self == nullptr) return nullptr;
  const SIZE client = ClientSize(*self);
  SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(client.cx), static_cast<WORD>(client.cy)));
  self = FindWindowRecord(hwnd);
  if (self == nullptr) return nullptr;
  SendMessage(hwnd, WM_MOVE, 0,
              MAKELPARAM(static_cast<WORD>(self->rect.left + self->insets.left),
                         static_cast<WORD>(self->rect.top + self->insets.top)));
  // Shown last, once the window knows its size and place.
  if ((style & WS_VISIBLE) != 0 && IsWindow(hwnd)) ShowWindow(hwnd, SW_SHOW);
  return IsWindow(hwnd) ? hwnd : nullptr;
}

// Sends WM_DESTROY with the children already gone, then WM_NCDESTROY, and only then removes the
// record. Returns FALSE for an unknown handle or one already being destroyed.
BOOL DestroyWindow(HWND hwnd) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (record == nullptr || record->destroying) return FALSE;
  // Set before any message, so that a handler calling DestroyWindow again is turned away instead
  // of recursing. SetTimer refuses the window from here on too.
  record->destroying = true;
  record->style &= ~WS_VISIBLE;
  ForgetFocusWithin(hwnd);
  // A copy, because each destroyed child erases itself from the parent's list during the loop.
  const std::vector<HWND> children = record->children;
  for (HWND child : children) DestroyWindow(child);

  SendMessage(hwnd, WM_DESTROY, 0, 0);
  ThisThread().timers.KillAll(hwnd);
  SendMessage(hwnd, WM_NCDESTROY, 0, 0);

  record = FindWindowRecord(hwnd);
  if (record == nullptr) return TRUE;
  ReleaseWindowResources(*record);
  UnlinkFromParent(hwnd, record->parent);
  // Taken out before Erase ends the record; the object is detached last, when the handle no longer
  // finds a window.
  CWnd* object = record->object;
  record->object = nullptr;
  CurrentBackend().WindowDestroyed(hwnd);
  WindowTable::Instance().Erase(hwnd);
  if (object != nullptr) DetachDestroyedObject(object);
  return TRUE;
}

BOOL IsWindow(HWND hwnd) { return FindWindowRecord(hwnd) != nullptr ? TRUE : FALSE; }

HWND GetParent(HWND hwnd) {
  WindowRecord* record = FindWindowRecord(hwnd);
  return record != nullptr ? record->parent : nullptr;
}

// Climbs from hwnd upwards, so a window is not its own child. The climb passes through owners as
// well: a popup counts as a child of its owner here.
BOOL IsChild(HWND parent, HWND hwnd) {
  if (parent == nullptr) return FALSE;
  for (HWND up = GetParent(hwnd); up != nullptr; up = GetParent(up)) {
    if (up == parent) return TRUE;
  }
  return FALSE;
}

// Stops at the first window without WS_CHILD, so a popup yields itself and not its owner.
HWND GetTopLevelWindow(HWND hwnd) {
  WindowRecord* record = FindWindowRecord(hwnd);
  while (record != nullptr && (record->style & WS_CHILD) != 0 && record->parent != nullptr) {
    WindowRecord* up = FindWindowRecord(record->parent);
    if (up == nullptr) break;
    record = up;
  }
  return record != nullptr ? record->handle : nullptr;
}

// Looks at direct children only; with a repeated id the one created first wins.
HWND GetDlgItem(HWND parent, int id) {
  WindowRecord* record = FindWindowRecord(parent);
  if (record == nullptr) return nullptr;
  for (HWND child : record->children) {
    WindowRecord* c = FindWindowRecord(child);
    if (c != nullptr && static_cast<int>(c->id) == id) return child;
  }
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
  WindowRecord* record = FindWindowRecord(hwnd);
  return record != nullptr ? static_cast<int>(record->id) : 0;
}

int GetChildCount(HWND hwnd) {
  WindowRecord* record = FindWindowRecord(hwnd);
  return record != nullptr ? static_cast<int>(record->children.size()) : 0;
}

HWND GetChildAt(HWND hwnd, int index) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (record == nullptr || index < 0 || index >= static_cast<int>(record->children.size())) return nullptr;
  return record->children[static_cast<std::size_t>(index)];
}

int GetClassName(HWND hwnd, char* buffer, int size) {
  WindowRecord* record = FindWindowRecord(hwnd);
  return record != nullptr ? CopyText(record->className, buffer, size) : 0;
}

std::string GetClassNameOf(HWND hwnd) {
  WindowRecord* record = FindWindowRecord(hwnd);
  return record != nullptr ? record->className : std::string();
}

BOOL SetWindowText(HWND hwnd, LPCSTR text) {
  if (!IsWindow(hwnd)) return FALSE;
  return static_cast<BOOL>(SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text != nullptr ? text : "")));
}

int GetWindowText(HWND hwnd, char* buffer, int size) {
  // Emptied first, so the caller has a valid string even when the window is gone.
  if (buffer != nullptr && size > 0) buffer[0] = '\0';
  if (!IsWindow(hwnd)) return 0;
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
  if (!IsWindow(hwnd)) return 0;
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

// A missing item gives a null handle, which SetWindowText answers with FALSE.
BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text) { return SetWindowText(GetDlgItem(dialog, id), text); }

UINT GetDlgItemText(HWND dialog, int id, char* buffer, int size) {
  return static_cast<UINT>(GetWindowText(GetDlgItem(dialog, id), buffer, size));
}

// 0 can be a real value as well as the answer for an unknown window or index.
LONG_PTR GetWindowLong(HWND hwnd, int index) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (record == nullptr) return 0;
  switch (index) {
    case GWL_STYLE: return static_cast<LONG_PTR>(record->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(record->exStyle);
    case GWL_ID: return static_cast<LONG_PTR>(record->id);
    case GWLP_USERDATA: return record->userData;
    default: return 0;
  }
}

LONG_PTR SetWindowLong(HWND hwnd, int index, LONG_PTR value) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (record == nullptr) return 0;
  const LONG_PTR previous = GetWindowLong(hwnd, index);
  switch (index) {
    case GWL_STYLE: {
      // The visible bit keeps its old value here and ShowWindow makes the change, so that showing
      // and hiding run their usual steps. For a visible window, a value without WS_VISIBLE leads
      // to SW_HIDE; the reverse uses SW_SHOWNA, which does not activate.
      const DWORD visible = record->style & WS_VISIBLE;
      record->style = (static_cast<DWORD>(value) & ~WS_VISIBLE) | visible;
      NotifyChanged(hwnd, WindowChangeStyle | WindowChangeEnabled);
      if ((static_cast<DWORD>(value) & WS_VISIBLE) != visible) {
        ShowWindow(hwnd, visible != 0 ? SW_HIDE : SW_SHOWNA);
      }
      break;
    }
    case GWL_EXSTYLE:
      record->exStyle = static_cast<DWORD>(value);
      NotifyChanged(hwnd, WindowChangeStyle);
      break;
    case GWL_ID: record->id = static_cast<UINT>(value); break;
    case GWLP_USERDATA: record->userData = value; break;
    default: return 0;
  }
  return previous;
}

BOOL ModifyStyle(HWND hwnd, DWORD remove, DWORD add, UINT flags) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (record == nullptr) return FALSE;
  // Add is applied last, so a bit named in both remove and add ends up set. An unchanged result
  // returns FALSE, as an unknown window does.
  const DWORD style = (record->style & ~remove) | add;
  if (style == record->style) return FALSE;
  SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG_PTR>(style));
  // The flags block moving, sizing, reordering and activating, so the zeros are ignored and only
  // the caller's extra flags act.
  if (flags != 0) SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
  return TRUE;
}

BOOL ModifyStyleEx(HWND hwnd, DWORD remove, DWORD add, UINT flags) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (record == nullptr) return FALSE;
  const DWORD exStyle = (record->exStyle & ~remove) | add;
  if (exStyle == record->exStyle) return FALSE;
  SetWindowLong(hwnd, GWL_EXSTYLE, static_cast<LONG_PTR>(exStyle));
  if (flags != 0) SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
  return TRUE;
}

// Returns whether the window was disabled before the call, not whether the call succeeded.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (record == nullptr) return FALSE;
  const BOOL wasDisabled = (record->style & WS_DISABLED) != 0 ? TRUE : FALSE;
  // True when nothing would change: enabling a window that is not disabled, or disabling one that
  // is. No message is sent then.
  if ((enable != FALSE) == (wasDisabled == FALSE)) return wasDisabled;
  if (enable) {
    record->style &= ~WS_DISABLED;
  } else {
    record->style |= WS_DISABLED;
    // A disabled window loses the keyboard focus.
    ThreadState& state = ThisThread();
    // Includes focus on a child, since a control inside a disabled window must not keep receiving
    // keys.
    if (state.focus == hwnd || IsChild(hwnd, state.focus)) SetFocus(nullptr);
  }
  NotifyChanged(hwnd, WindowChangeEnabled);
  SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
  WindowRecord* record = FindWindowRecord(hwnd);
  return record != nullptr && (record->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (record == nullptr) return FALSE;
  while (record != nullptr) {
    if ((record->style & WS_VISIBLE) == 0) return FALSE;
    // Visibility is inherited through child links only; a hidden owner does not make its popup
    // count as hidden.
    if ((record->style & WS_CHILD) == 0) return TRUE;
    record = FindWindowRecord(record->parent);
  }
  return TRUE;
}

// The test that control code makes before acting on user input: a control is refused if it is
// hidden or disabled, or if a window it sits in is, such as a disabled dialog around an enabled
// button.
BOOL CanTakeInput(HWND hwnd) {
  if (!IsWindowVisible(hwnd)) return FALSE;
  // Up to the top-level window only: a popup's parent is its owner, which a
  // modal box it owns has disabled.
  for (HWND w = hwnd; w != nullptr; w = GetParent(w)) {
    if (!IsWindowEnabled(w)) return FALSE;
    if ((GetWindowLong(w, GWL_STYLE) & WS_CHILD) == 0) break;
  }
  return TRUE;
}
