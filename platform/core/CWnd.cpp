/*
 * Binds C++ objects to windows and moves messages between them. RouteToObject records a message on
 * a per-thread stack and calls WindowProc, which tries the dispatch table and then the window
 * class's procedure. That stack lets Default, and the On... handlers built on it, replay the
 * current message. A window's record and its object's m_hWnd refer to each other, so attaching,
 * detaching and destroying must keep both in step. Most other methods pass m_hWnd to the global
 * function of the same name.
 */
#include "platform/core/CWnd.h"

#include <map>
#include <memory>
#include <vector>

#include "platform/core/CFont.h"
#include "platform/core/CMenu.h"
#include "platform/core/Focus.h"
#include "platform/core/MessageBox.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/Paint.h"
#include "platform/core/SystemMetrics.h"
#include "platform/core/Timers.h"
#include "platform/core/WinMessages.h"
#include "platform/core/WinStyles.h"
#include "platform/core/Window.h"
#include "platform/core/WindowGeometry.h"
#include "platform/core/WindowTable.h"

// The handle-only wrappers FromHandle gives out, one per window ever asked for.
class HandleWrappers {
 public:
  // The map belongs to the calling thread: repeated requests there get the same wrapper, while
  // another thread gets one of its own.
  static CWnd* For(HWND hwnd) {
    thread_local std::map<HWND, std::unique_ptr<CWnd>> wrappers;
    std::unique_ptr<CWnd>& slot = wrappers[hwnd];
    if (!slot) {
      slot = std::make_unique<CWnd>();
      slot->m_hWnd = hwnd;
      // Makes the destructor leave the window alone and Attach refuse this object. The window's
      // record is not changed, so FromHandlePermanent still finds no object.
      slot->handleOnly_ = true;
    }
    return slot.get();
  }
};

namespace {

struct Dispatching {
  CWnd* object;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// The messages being handled on this thread, innermost last.
std::vector<Dispatching>& DispatchStack() {
  thread_local std::vector<Dispatching> stack;
  return stack;
}

}  // namespace

// The entry is pushed before the handler runs so that Default can find it. Messages sent by the
// handler push and pop their own entries above it, which keeps the final pop matched. After
// WindowProc returns, object is not touched, since the handler may have deleted it.
LRESULT RouteToObject(CWnd* object, UINT message, WPARAM wParam, LPARAM lParam) {
  std::vector<Dispatching>& stack = DispatchStack();
  stack.push_back(Dispatching{object, message, wParam, lParam});
  const LRESULT result = object->WindowProc(message, wParam, lParam);
  stack.pop_back();
  return result;
}

// m_hWnd is cleared first, so a delete inside PostNcDestroy does not try to destroy the window
// again. Nothing may use object after that call.
void DetachDestroyedObject(CWnd* object) {
  object->m_hWnd = nullptr;
  object->PostNcDestroy();
}

// The derived parts are already gone here, so virtual calls made while the window is being
// destroyed reach CWnd's own versions. A class whose handlers must run at that time has to destroy
// its window earlier.
CWnd::~CWnd() {
  if (handleOnly_ || m_hWnd == nullptr) return;
  WindowRecord* record = FindWindowRecord(m_hWnd);
  // A window whose record no longer names this object is left alone.
  if (record != nullptr && record->object == this) {
    ::DestroyWindow(m_hWnd);
  }
  // Whatever is still on the dispatch stack for this object must not be
  // taken for another object later at the same address.
  for (Dispatching& entry : DispatchStack()) {
    if (entry.object == this) entry.object = nullptr;
  }
}

CWnd* CWnd::FromHandle(HWND hwnd) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (record == nullptr) return nullptr;
  if (record->object != nullptr) return record->object;
  return HandleWrappers::For(hwnd);
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
  WindowRecord* record = FindWindowRecord(hwnd);
  return record != nullptr ? record->object : nullptr;
}

// An object holds one window at a time, so a bound one is refused. m_hWnd is not set here: the
// object is passed along and the binding is left to the creation call.
BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                    UINT id, void* createParams) {
  if (m_hWnd != nullptr) return FALSE;
  const HWND hwnd = ::CreateWindowEx(exStyle, className, windowName, style, rect.left, rect.top, rect.Width(),
                                     rect.Height(), parent != nullptr ? parent->m_hWnd : nullptr, id, this,
                                     createParams);
  return hwnd != nullptr ? TRUE : FALSE;
}

BOOL CWnd::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  void* createParams) {
  return CreateEx(0, className, windowName, style, rect, parent, id, createParams);
}

BOOL CWnd::DestroyWindow() {
  if (m_hWnd == nullptr) return FALSE;
  return ::DestroyWindow(m_hWnd);
}

// Both sides must be free: this object unbound and not a wrapper, the window existing and without
// an object. Otherwise nothing changes.
BOOL CWnd::Attach(HWND hwnd) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (m_hWnd != nullptr || handleOnly_ || record == nullptr || record->object != nullptr) return FALSE;
  record->object = this;
  m_hWnd = hwnd;
  return TRUE;
}

HWND CWnd::Detach() {
  const HWND hwnd = m_hWnd;
  // The record is cleared only when it names this object, so another object's binding survives.
  // The window itself is not destroyed.
  if (WindowRecord* record = FindWindowRecord(hwnd); record != nullptr && record->object == this) {
    record->object = nullptr;
  }
  m_hWnd = nullptr;
  return hwnd;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  if (parent == nullptr) return FALSE;
  return Attach(::GetDlgItem(parent->m_hWnd, static_cast<int>(id)));
}

// A table entry replaces the default processing, and its result is returned as it is; a handler
// that wants both calls Default. DefWindowProc is virtual, so an override sees the messages
// without an entry.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (const DispatchTable* table = GetDispatchTable()) {
    if (const DispatchEntry* entry = table->Find(message, wParam, lParam)) {
      return entry->invoke(this, message, wParam, lParam);
    }
  }
  return DefWindowProc(message, wParam, lParam);
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// Calls the class procedure from the record directly instead of sending the message again, which
// would lead back to WindowProc. Without a record the result is 0.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* record = FindWindowRecord(m_hWnd);
  if (record == nullptr) return 0;
  return record->classProc(m_hWnd, message, wParam, lParam);
}

// Searches from the innermost entry outward. If a parent handling WM_COMMAND sends WM_SIZE to a
// child, the child's Default finds WM_SIZE, and the parent's still finds WM_COMMAND. With no
// message in progress for this object it returns 0.
LRESULT CWnd::Default() {
  const std::vector<Dispatching>& stack = DispatchStack();
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
    if (it->object == this) return DefWindowProc(it->message, it->wParam, it->lParam);
  }
  return 0;
}

const DispatchTable* CWnd::GetDispatchTable() const { return nullptr; }

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::PostMessage(m_hWnd, message, wParam, lParam);
}

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
void CWnd::SetDlgItemText(int id, LPCSTR text) { ::SetDlgItemText(m_hWnd, id, text); }
int CWnd::GetDlgItemText(int id, char* buffer, int size) const {
  return static_cast<int>(::GetDlgItemText(m_hWnd, id, buffer, size));
}
void CWnd::SetWindowText(LPCSTR text) { ::SetWindowText(m_hWnd, text); }
int CWnd::GetWindowText(char* buffer, int size) const { return ::GetWindowText(m_hWnd, buffer, size); }

std::string CWnd::GetWindowText() const {
  // The extra byte is for the terminator: "Play" needs a buffer of 5. Resizing to the count
  // actually copied then drops the terminator and any unused tail.
  std::string text(static_cast<std::size_t>(GetWindowTextLength()) + 1, '\0');
  const int length = ::GetWindowText(m_hWnd, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

int CWnd::GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }

BOOL CWnd::ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }
DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_EXSTYLE)); }
BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) { return ::ModifyStyle(m_hWnd, remove, add, flags); }
BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags) {
  return ::ModifyStyleEx(m_hWnd, remove, add, flags);
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
  return ::SetWindowPos(m_hWnd, insertAfter != nullptr ? insertAfter->m_hWnd : nullptr, x, y, cx, cy, flags);
}
void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
  ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}
void CWnd::MoveWindow(const RECT& rect, BOOL repaint) {
  ::MoveWindow(m_hWnd, rect.left, rect.top, rect.Width(), rect.Height(), repaint);
}
void CWnd::GetWindowRect(RECT* rect) const { ::GetWindowRect(m_hWnd, rect); }
void CWnd::GetClientRect(RECT* rect) const { ::GetClientRect(m_hWnd, rect); }
void CWnd::ClientToScreen(POINT* point) const { ::ClientToScreen(m_hWnd, point); }
void CWnd::ScreenToClient(POINT* point) const { ::ScreenToClient(m_hWnd, point); }

void CWnd::ClientToScreen(RECT* rect) const {
  POINT topLeft{rect->left, rect->top};
  POINT bottomRight{rect->right, rect->bottom};
  ::ClientToScreen(m_hWnd, &topLeft);
  ::ClientToScreen(m_hWnd, &bottomRight);
  *rect = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void CWnd::ScreenToClient(RECT* rect) const {
  POINT topLeft{rect->left, rect->top};
  POINT bottomRight{rect->right, rect->bottom};
  ::ScreenToClient(m_hWnd, &topLeft);
  ::ScreenToClient(m_hWnd, &bottomRight);
  *rect = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* placement) const { return ::GetWindowPlacement(m_hWnd, placement); }
BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* placement) { return ::SetWindowPlacement(m_hWnd, placement); }

// Computes in screen coordinates, with no clamping: a window 1000 wide over an owner 800 wide at
// left 100 starts at 100 + (800 - 1000) / 2 = 0.
void CWnd::CenterWindow(CWnd* alternateOwner) {
  RECT window;
  if (!::GetWindowRect(m_hWnd, &window)) return;
  RECT area{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
  HWND owner = alternateOwner != nullptr ? alternateOwner->m_hWnd : ::GetParent(m_hWnd);
  // A hidden or minimized owner is passed over, and the window is centred on the screen instead.
  if (owner != nullptr && ::IsWindowVisible(owner) && !::IsIconic(owner)) ::GetWindowRect(owner, &area);
  int x = area.left + (area.Width() - window.Width()) / 2;
  int y = area.top + (area.Height() - window.Height()) / 2;
  // A child is positioned in its parent's client coordinates, so the screen point must be
  // converted first.
  if ((GetStyle() & WS_CHILD) != 0) {
    POINT origin{x, y};
    ::ScreenToClient(::GetParent(m_hWnd), &origin);
    x = origin.x;
    y = origin.y;
  }
  ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::InvalidateRect(const RECT* rect, BOOL erase) { ::InvalidateRect(m_hWnd, rect, erase); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }

CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc) { return ::SetTimer(m_hWnd, id, elapse, proc); }
BOOL CWnd::KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }

void CWnd::SetFont(CFont* font, BOOL redraw) {
  // The conditional has type HFONT even for a null font, so this calls the HFONT overload and not
  // itself.
  SetFont(font != nullptr ? static_cast<HFONT>(*font) : nullptr, redraw);
}

void CWnd::SetFont(HFONT font, BOOL redraw) {
  ::SendMessage(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), MAKELPARAM(redraw ? 1 : 0, 0));
}

CFont* CWnd::GetFont() const {
  return CFont::FromHandle(reinterpret_cast<HFONT>(::SendMessage(m_hWnd, WM_GETFONT, 0, 0)));
}

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon) {
  return reinterpret_cast<HICON>(
      ::SendMessage(m_hWnd, WM_SETICON, bigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}

HICON CWnd::GetIcon(BOOL bigIcon) const {
  return reinterpret_cast<HICON>(::SendMessage(m_hWnd, WM_GETICON, bigIcon ? ICON_BIG : ICON_SMALL, 0));
}

BOOL CWnd::SetMenu(CMenu* menu) { return ::SetMenu(m_hWnd, menu != nullptr ? menu->m_hMenu : nullptr); }
CMenu* CWnd::GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }
CMenu* CWnd::GetSystemMenu(BOOL revert) const { return CMenu::FromHandle(::GetSystemMenu(m_hWnd, revert)); }
void CWnd::DrawMenuBar() { ::DrawMenuBar(m_hWnd); }

int CWnd::MessageBox(LPCSTR text, LPCSTR caption, UINT type) { return ::MessageBox(m_hWnd, text, caption, type); }

// These handlers ignore their parameters, because Default replays the message with the arguments
// it arrived with. Passing a changed value to one of them therefore does not change what the class
// procedure receives.
void CWnd::OnPaint() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
HBRUSH CWnd::OnCtlColor(HDC, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
void CWnd::OnHScroll(UINT, UINT, CWnd*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CWnd*) { Default(); }
HICON CWnd::OnQueryDragIcon() { return reinterpret_cast<HICON>(Default()); }
void CWnd::OnMenuSelect(UINT, UINT, HMENU) { Default(); }
BOOL CWnd::OnEraseBkgnd(HDC) { return static_cast<BOOL>(Default()); }
void CWnd::OnDrawItem(int, DRAWITEMSTRUCT*) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSetFocus(HWND) { Default(); }
void CWnd::OnKillFocus(HWND) { Default(); }
