// Injected input: the one way user input enters the window model, for the
// headless tests and for a real backend alike. Each call checks that a user
// could reach the target now (visible and enabled with all its ancestors; for
// keys, an enabled top-level window) and posts a message to the queue, so
// input keeps its order with everything else and passes PreTranslateMessage.
// The control acts when the message is dispatched (checking again then).
// Each returns FALSE when the input is refused.
#pragma once

#include <string>

#include "platform/core/WinStructs.h"

// Private messages that carry injected input to the window that acts on it.
constexpr UINT WM_INJECT_SELECT = 0x0390;       // combo box: wParam = index
constexpr UINT WM_INJECT_TRACK = 0x0391;        // trackbar: wParam = position
constexpr UINT WM_INJECT_SPIN = 0x0392;         // up-down: wParam = delta (as int)
constexpr UINT WM_INJECT_TYPE = 0x0393;         // edit: lParam = the new text
constexpr UINT WM_INJECT_FOCUS = 0x0394;        // any: take the focus
constexpr UINT WM_INJECT_MENUCOMMAND = 0x0395;  // top-level: wParam = menu item id
constexpr UINT WM_INJECT_RESIZE = 0x0396;       // top-level: wParam = width, lParam = height

// Key down / up to the window with the focus (or, without one, the active
// window). GetKeyState follows them as they are taken from the queue.
BOOL InjectKeyDown(UINT virtualKey);
BOOL InjectKeyUp(UINT virtualKey);
// Down then up.
BOOL InjectKeyPress(UINT virtualKey);
// A click on a button (push, check or owner-drawn bitmap button): BN_CLICKED
// to its parent.
BOOL InjectButtonClick(HWND button);
// The user picks item `index` of a combo box: CBN_SELCHANGE to its parent.
BOOL InjectComboSelect(HWND combo, int index);
// The user clicks row `index` of a list box: it is selected and the parent
// hears LBN_SELCHANGE (also when it was selected already: a click on the
// current row is a choice too).
BOOL InjectListSelect(HWND list, int index);
// The user drags a trackbar's thumb to `position` (clamped to the range):
// WM_HSCROLL (or WM_VSCROLL for TBS_VERT) to its parent with TB_THUMBTRACK,
// then TB_ENDTRACK; lParam is the trackbar.
BOOL InjectTrackbarMove(HWND trackbar, int position);
// The user clicks an up-down arrow: WM_NOTIFY UDN_DELTAPOS (NMUPDOWN with
// iPos and iDelta) to its parent; a non-zero result refuses the change,
// otherwise the position moves by delta within the range.
BOOL InjectUpDownClick(HWND upDown, int delta);
// The user types a new text into an edit box: the text replaces the old one,
// which EM_UNDO brings back; EN_CHANGE to its parent. Refused when read-only.
BOOL InjectEditTyping(HWND edit, const std::string& text);
// The user clicks into a window to give it the focus.
BOOL InjectFocus(HWND hwnd);
// The user picks a menu item of the window's menu bar: WM_COMMAND with the
// item id; refused (and ignored) when the item is grey or not there.
BOOL InjectMenuCommand(HWND hwnd, UINT id);
// A system command (SC_CLOSE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE, or an item
// added to the system menu): WM_SYSCOMMAND; refused when it is a grey item of
// the window's system menu (Maximize while maximised, Restore while normal).
BOOL InjectSysCommand(HWND hwnd, UINT command);
// The caption's close box: WM_SYSCOMMAND SC_CLOSE, whose default processing
// sends WM_CLOSE.
BOOL InjectClose(HWND hwnd);
// The user drags the frame of a sizable top-level window to width x height
// (top-left corner fixed); held to the WM_GETMINMAXINFO minimum.
BOOL InjectUserResize(HWND hwnd, int width, int height);
BOOL InjectMinimize(HWND hwnd);
BOOL InjectMaximize(HWND hwnd);
BOOL InjectRestore(HWND hwnd);
