// Per-class dispatch tables: the message-map idea without macros.
//
// A window class lists, in order, which message, command id, range of
// command ids or control notification goes to which one of its member
// functions. Lookup runs the entries in order and the first match wins; a
// table chains to its base class's table; what no table matches goes to the
// default processing (the window class's own procedure).
//
//   const DispatchTable* CMyDlg::GetDispatchTable() const {
//     static const DispatchTable table(CDialog::GetDispatchTable(), {
//         WmTimer(&CMyDlg::OnTimer),                        // void OnTimer(UINT_PTR)
//         WmSize(&CMyDlg::OnSize),                          // void OnSize(UINT, int, int)
//         Command(IDC_GO, &CMyDlg::OnGo),                   // void OnGo()
//         CommandRange(32780, 32789, &CMyDlg::OnDelim),     // void OnDelim(UINT id)
//         ControlNotify(CBN_SELCHANGE, 1009, &CMyDlg::OnFontSize),
//         Notify(UDN_DELTAPOS, 1002, &CMyDlg::OnSpin),      // void OnSpin(NMHDR*, LRESULT*)
//     });
//     return &table;
//   }
//
// A handler that wants the default processing as well calls the base class's
// handler of the same name (CWnd::OnSize ...), which calls CWnd::Default().
// Each builder below fixes how its message's parameters are cracked.
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/core/WinMessages.h"
#include "platform/core/WinStructs.h"

class CWnd;

struct DispatchEntry {
  enum class Match {
    Message,        // one message number
    MessageRange,   // messages first..last (all the WM_CTLCOLOR* messages)
    Command,        // WM_COMMAND from a menu, accelerator or BN_CLICKED (code 0 or 1), one id
    CommandRange,   // the same for ids first..last
    ControlNotify,  // WM_COMMAND with a given notification code from one control id
    Notify,         // WM_NOTIFY with a given code from one control id
  };
  Match match = Match::Message;
  UINT first = 0;   // message, or first id
  UINT last = 0;    // last message or id of a range
  UINT code = 0;    // notification code
  // Runs the handler on the window object; returns the message's result.
  std::function<LRESULT(CWnd*, UINT, WPARAM, LPARAM)> invoke;

  bool Matches(UINT message, WPARAM wParam, LPARAM lParam) const;
};

class DispatchTable {
 public:
  DispatchTable(const DispatchTable* base, std::initializer_list<DispatchEntry> entries)
      : base_(base), entries_(entries) {}

  // The first entry of this table or a base table that matches, or nullptr.
  const DispatchEntry* Find(UINT message, WPARAM wParam, LPARAM lParam) const;
  const DispatchTable* Base() const { return base_; }

 private:
  const DispatchTable* base_;
  std::vector<DispatchEntry> entries_;
};

// ---- builders ----

namespace dispatch_detail {
template <class T>
T* Self(CWnd* wnd) {
  return static_cast<T*>(wnd);
}
DispatchEntry MessageEntry(UINT message, std::function<LRESULT(CWnd*, UINT, WPARAM, LPARAM)> invoke);
CWnd* WndFromHandle(HWND hwnd);
}  // namespace dispatch_detail

// Any message, raw: LRESULT OnSomething(WPARAM, LPARAM).
template <class T>
DispatchEntry Message(UINT message, LRESULT (T::*handler)(WPARAM, LPARAM)) {
  return dispatch_detail::MessageEntry(message, [handler](CWnd* w, UINT, WPARAM wp, LPARAM lp) {
    return (dispatch_detail::Self<T>(w)->*handler)(wp, lp);
  });
}

// A message whose handler takes nothing and returns nothing (WM_PAINT, WM_CLOSE, WM_DESTROY ...).
template <class T>
DispatchEntry Message(UINT message, void (T::*handler)()) {
  return dispatch_detail::MessageEntry(message, [handler](CWnd* w, UINT, WPARAM, LPARAM) -> LRESULT {
    (dispatch_detail::Self<T>(w)->*handler)();
    return 0;
  });
}

template <class T> DispatchEntry WmPaint(void (T::*h)()) { return Message(WM_PAINT, h); }
template <class T> DispatchEntry WmClose(void (T::*h)()) { return Message(WM_CLOSE, h); }
template <class T> DispatchEntry WmDestroy(void (T::*h)()) { return Message(WM_DESTROY, h); }

template <class T>
DispatchEntry WmCreate(int (T::*h)(CREATESTRUCT*)) {
  return dispatch_detail::MessageEntry(WM_CREATE, [h](CWnd* w, UINT, WPARAM, LPARAM lp) -> LRESULT {
    return (dispatch_detail::Self<T>(w)->*h)(reinterpret_cast<CREATESTRUCT*>(lp));
  });
}

template <class T>
DispatchEntry WmTimer(void (T::*h)(UINT_PTR)) {
  return dispatch_detail::MessageEntry(WM_TIMER, [h](CWnd* w, UINT, WPARAM wp, LPARAM) -> LRESULT {
    (dispatch_detail::Self<T>(w)->*h)(static_cast<UINT_PTR>(wp));
    return 0;
  });
}

// OnSize(size type, client width, client height).
template <class T>
DispatchEntry WmSize(void (T::*h)(UINT, int, int)) {
  return dispatch_detail::MessageEntry(WM_SIZE, [h](CWnd* w, UINT, WPARAM wp, LPARAM lp) -> LRESULT {
    (dispatch_detail::Self<T>(w)->*h)(static_cast<UINT>(wp), static_cast<SHORT>(LOWORD(lp)),
                                      static_cast<SHORT>(HIWORD(lp)));
    return 0;
  });
}

// OnMove(client x, client y).
template <class T>
DispatchEntry WmMove(void (T::*h)(int, int)) {
  return dispatch_detail::MessageEntry(WM_MOVE, [h](CWnd* w, UINT, WPARAM, LPARAM lp) -> LRESULT {
    (dispatch_detail::Self<T>(w)->*h)(static_cast<SHORT>(LOWORD(lp)), static_cast<SHORT>(HIWORD(lp)));
    return 0;
  });
}

// OnSysCommand(command id, parameter).
template <class T>
DispatchEntry WmSysCommand(void (T::*h)(UINT, LPARAM)) {
  return dispatch_detail::MessageEntry(WM_SYSCOMMAND, [h](CWnd* w, UINT, WPARAM wp, LPARAM lp) -> LRESULT {
    (dispatch_detail::Self<T>(w)->*h)(static_cast<UINT>(wp), lp);
    return 0;
  });
}

template <class T>
DispatchEntry WmGetMinMaxInfo(void (T::*h)(MINMAXINFO*)) {
  return dispatch_detail::MessageEntry(WM_GETMINMAXINFO, [h](CWnd* w, UINT, WPARAM, LPARAM lp) -> LRESULT {
    (dispatch_detail::Self<T>(w)->*h)(reinterpret_cast<MINMAXINFO*>(lp));
    return 0;
  });
}

// OnCtlColor(device context, control, CTLCOLOR_ kind) for every WM_CTLCOLOR* message.
template <class T>
DispatchEntry WmCtlColor(HBRUSH (T::*h)(HDC, CWnd*, UINT)) {
  DispatchEntry entry;
  entry.match = DispatchEntry::Match::MessageRange;
  entry.first = WM_CTLCOLORMSGBOX;
  entry.last = WM_CTLCOLORSTATIC;
  entry.invoke = [h](CWnd* w, UINT message, WPARAM wp, LPARAM lp) -> LRESULT {
    HBRUSH brush = (dispatch_detail::Self<T>(w)->*h)(reinterpret_cast<HDC>(wp),
                                                     dispatch_detail::WndFromHandle(reinterpret_cast<HWND>(lp)),
                                                     message - WM_CTLCOLORMSGBOX);
    return reinterpret_cast<LRESULT>(brush);
  };
  return entry;
}

// OnHScroll / OnVScroll(code, position, control): the control as a CWnd* or an HWND.
template <class T>
DispatchEntry WmHScroll(void (T::*h)(UINT, UINT, CWnd*)) {
  return dispatch_detail::MessageEntry(WM_HSCROLL, [h](CWnd* w, UINT, WPARAM wp, LPARAM lp) -> LRESULT {
    (dispatch_detail::Self<T>(w)->*h)(LOWORD(wp), HIWORD(wp),
                                      dispatch_detail::WndFromHandle(reinterpret_cast<HWND>(lp)));
    return 0;
  });
}
template <class T>
DispatchEntry WmHScroll(void (T::*h)(UINT, UINT, HWND)) {
  return dispatch_detail::MessageEntry(WM_HSCROLL, [h](CWnd* w, UINT, WPARAM wp, LPARAM lp) -> LRESULT {
    (dispatch_detail::Self<T>(w)->*h)(LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp));
    return 0;
  });
}
template <class T>
DispatchEntry WmVScroll(void (T::*h)(UINT, UINT, CWnd*)) {
  return dispatch_detail::MessageEntry(WM_VSCROLL, [h](CWnd* w, UINT, WPARAM wp, LPARAM lp) -> LRESULT {
    (dispatch_detail::Self<T>(w)->*h)(LOWORD(wp), HIWORD(wp),
                                      dispatch_detail::WndFromHandle(reinterpret_cast<HWND>(lp)));
    return 0;
  });
}

template <class T>
DispatchEntry WmQueryDragIcon(HICON (T::*h)()) {
  return dispatch_detail::MessageEntry(WM_QUERYDRAGICON, [h](CWnd* w, UINT, WPARAM, LPARAM) -> LRESULT {
    return reinterpret_cast<LRESULT>((dispatch_detail::Self<T>(w)->*h)());
  });
}

// OnMenuSelect(item id or position, MF_ flags (0xFFFF: menu closed), menu).
template <class T>
DispatchEntry WmMenuSelect(void (T::*h)(UINT, UINT, HMENU)) {
  return dispatch_detail::MessageEntry(WM_MENUSELECT, [h](CWnd* w, UINT, WPARAM wp, LPARAM lp) -> LRESULT {
    (dispatch_detail::Self<T>(w)->*h)(LOWORD(wp), HIWORD(wp), reinterpret_cast<HMENU>(lp));
    return 0;
  });
}

// OnEraseBkgnd(device context): nonzero when the background counts as erased.
template <class T>
DispatchEntry WmEraseBkgnd(BOOL (T::*h)(HDC)) {
  return dispatch_detail::MessageEntry(WM_ERASEBKGND, [h](CWnd* w, UINT, WPARAM wp, LPARAM) -> LRESULT {
    return (dispatch_detail::Self<T>(w)->*h)(reinterpret_cast<HDC>(wp));
  });
}

// OnDrawItem(control id, what to draw).
template <class T>
DispatchEntry WmDrawItem(void (T::*h)(int, DRAWITEMSTRUCT*)) {
  return dispatch_detail::MessageEntry(WM_DRAWITEM, [h](CWnd* w, UINT, WPARAM wp, LPARAM lp) -> LRESULT {
    (dispatch_detail::Self<T>(w)->*h)(static_cast<int>(wp), reinterpret_cast<DRAWITEMSTRUCT*>(lp));
    return TRUE;
  });
}

// OnKeyDown / OnKeyUp / OnChar(key or character, repeat count, flags).
template <class T>
DispatchEntry WmKeyDown(void (T::*h)(UINT, UINT, UINT)) {
  return dispatch_detail::MessageEntry(WM_KEYDOWN, [h](CWnd* w, UINT, WPARAM wp, LPARAM lp) -> LRESULT {
    (dispatch_detail::Self<T>(w)->*h)(static_cast<UINT>(wp), LOWORD(lp), HIWORD(lp));
    return 0;
  });
}
template <class T>
DispatchEntry WmKeyUp(void (T::*h)(UINT, UINT, UINT)) {
  return dispatch_detail::MessageEntry(WM_KEYUP, [h](CWnd* w, UINT, WPARAM wp, LPARAM lp) -> LRESULT {
    (dispatch_detail::Self<T>(w)->*h)(static_cast<UINT>(wp), LOWORD(lp), HIWORD(lp));
    return 0;
  });
}
template <class T>
DispatchEntry WmChar(void (T::*h)(UINT, UINT, UINT)) {
  return dispatch_detail::MessageEntry(WM_CHAR, [h](CWnd* w, UINT, WPARAM wp, LPARAM lp) -> LRESULT {
    (dispatch_detail::Self<T>(w)->*h)(static_cast<UINT>(wp), LOWORD(lp), HIWORD(lp));
    return 0;
  });
}

// OnSetFocus(window that lost it) / OnKillFocus(window that gets it).
template <class T>
DispatchEntry WmSetFocus(void (T::*h)(HWND)) {
  return dispatch_detail::MessageEntry(WM_SETFOCUS, [h](CWnd* w, UINT, WPARAM wp, LPARAM) -> LRESULT {
    (dispatch_detail::Self<T>(w)->*h)(reinterpret_cast<HWND>(wp));
    return 0;
  });
}
template <class T>
DispatchEntry WmKillFocus(void (T::*h)(HWND)) {
  return dispatch_detail::MessageEntry(WM_KILLFOCUS, [h](CWnd* w, UINT, WPARAM wp, LPARAM) -> LRESULT {
    (dispatch_detail::Self<T>(w)->*h)(reinterpret_cast<HWND>(wp));
    return 0;
  });
}

// WM_COMMAND for one id (menu item, accelerator, or a button's BN_CLICKED): void OnX().
template <class T>
DispatchEntry Command(UINT id, void (T::*h)()) {
  DispatchEntry entry;
  entry.match = DispatchEntry::Match::Command;
  entry.first = entry.last = id;
  entry.invoke = [h](CWnd* w, UINT, WPARAM, LPARAM) -> LRESULT {
    (dispatch_detail::Self<T>(w)->*h)();
    return 0;
  };
  return entry;
}

// WM_COMMAND for ids first..last: void OnX(UINT id).
template <class T>
DispatchEntry CommandRange(UINT first, UINT last, void (T::*h)(UINT)) {
  DispatchEntry entry;
  entry.match = DispatchEntry::Match::CommandRange;
  entry.first = first;
  entry.last = last;
  entry.invoke = [h](CWnd* w, UINT, WPARAM wp, LPARAM) -> LRESULT {
    (dispatch_detail::Self<T>(w)->*h)(LOWORD(wp));
    return 0;
  };
  return entry;
}

// A control's WM_COMMAND notification (BN_CLICKED, CBN_SELCHANGE, EN_KILLFOCUS ...): void OnX().
template <class T>
DispatchEntry ControlNotify(UINT code, UINT id, void (T::*h)()) {
  DispatchEntry entry;
  entry.match = DispatchEntry::Match::ControlNotify;
  entry.code = code;
  entry.first = entry.last = id;
  entry.invoke = [h](CWnd* w, UINT, WPARAM, LPARAM) -> LRESULT {
    (dispatch_detail::Self<T>(w)->*h)();
    return 0;
  };
  return entry;
}

template <class T>
DispatchEntry Clicked(UINT id, void (T::*h)()) {
  return ControlNotify(BN_CLICKED, id, h);
}

// A control's WM_NOTIFY (UDN_DELTAPOS ...): void OnX(NMHDR*, LRESULT* result).
// The result starts at 0 and becomes the message's result.
template <class T>
DispatchEntry Notify(UINT code, UINT id, void (T::*h)(NMHDR*, LRESULT*)) {
  DispatchEntry entry;
  entry.match = DispatchEntry::Match::Notify;
  entry.code = code;
  entry.first = entry.last = id;
  entry.invoke = [h](CWnd* w, UINT, WPARAM, LPARAM lp) -> LRESULT {
    LRESULT result = 0;
    (dispatch_detail::Self<T>(w)->*h)(reinterpret_cast<NMHDR*>(lp), &result);
    return result;
  };
  return entry;
}
