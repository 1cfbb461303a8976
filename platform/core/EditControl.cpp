// "Edit": a text field. Typing replaces text and keeps the text before the
// last edit for EM_UNDO; a read-only edit takes no typing.
#include <algorithm>

#include "platform/core/ControlProcs.h"
#include "platform/core/ControlSupport.h"
#include "platform/core/Input.h"
#include "platform/core/VirtualKeys.h"
#include "platform/core/WinMessages.h"
#include "platform/core/WinStyles.h"
#include "platform/core/Window.h"
#include "platform/core/WindowInternals.h"
#include "platform/core/WindowTable.h"

namespace {

// Brings the stored selection into the range 0 to the text's length and into ascending order. With
// the text "abc", a selection of 5 to 1 is clamped to 3 to 1, then swapped to 1 to 3.
void ClampSelection(WindowRecord& record) {
  const int length = static_cast<int>(record.text.size());
  EditState& edit = record.control.edit;
  edit.selStart = std::clamp(edit.selStart, 0, length);
  edit.selEnd = std::clamp(edit.selEnd, 0, length);
  if (edit.selStart > edit.selEnd) std::swap(edit.selStart, edit.selEnd);
}

// A user's edit: the old text becomes the undo text; the parent hears of it.
void UserEdit(HWND hwnd, std::string text, int caret) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (record == nullptr) return;
  // The old text must be saved before it is overwritten. Only one step is kept: after typing "a"
  // and then "b" into an empty field, the undo text is "a".
  record->control.edit.undoText = record->text;
  record->control.edit.canUndo = true;
  record->text = std::move(text);
  record->control.edit.selStart = record->control.edit.selEnd = caret;
  ClampSelection(*record);
  // From here on only hwnd is used: a notification may lead to the window's destruction, and
  // record would then dangle. IsWindow is asked before EN_CHANGE for the same reason.
  NotifyChanged(hwnd, WindowChangeText | WindowChangeControlState);
  NotifyParent(hwnd, EN_UPDATE);
  if (IsWindow(hwnd)) NotifyParent(hwnd, EN_CHANGE);
}

bool ReadOnly(const WindowRecord& record) { return (record.style & ES_READONLY) != 0; }

// Works out the new text on a copy and hands it to UserEdit, which stores it. Codes below 0x20
// other than backspace and return, and codes above 0xFF, leave the text and its undo state alone.
void TypeCharacter(HWND hwnd, UINT ch) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (record == nullptr || ReadOnly(*record)) return;
  ClampSelection(*record);
  const EditState& edit = record->control.edit;
  std::string text = record->text;
  int start = edit.selStart;
  int end = edit.selEnd;
  if (ch == VK_BACK) {
    // Without a selection, backspace widens the empty range one byte to the left: "abc" with the
    // caret at 2 loses "b" and the caret moves to 1.
    if (start == end && start > 0) --start;
    text.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    UserEdit(hwnd, std::move(text), start);
    return;
  }
  std::string insert;
  if (ch == VK_RETURN) {
    if ((record->style & ES_MULTILINE) == 0) return;
    insert = "\r\n";
  } else if (ch >= 0x20 && ch <= 0xFF) {
    insert.assign(1, static_cast<char>(ch));
  } else {
    return;
  }
  // Built by concatenation: g++ 12 gives a false -Wrestrict warning on
  // std::string::replace with a short inserted string.
  const std::size_t from = std::min(static_cast<std::size_t>(start < 0 ? 0 : start), text.size());
  // An end held between from and the text's length keeps the append below from throwing. Typing X
  // over positions 1 to 3 of "hello" joins "h", "X" and "lo", with the caret at 2.
  const std::size_t to = std::max(from, std::min(static_cast<std::size_t>(end < 0 ? 0 : end), text.size()));
  std::string typed = text.substr(0, from);
  typed += insert;
  typed.append(text, to, std::string::npos);
  UserEdit(hwnd, std::move(typed), static_cast<int>(from + insert.size()));
}

}  // namespace

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (record == nullptr) return 0;
  EditState& edit = record->control.edit;
  switch (message) {
    case WM_SETTEXT:
      // Text set by the program replaces the undo history and counts as a change.
      record->text = lParam != 0 ? reinterpret_cast<const char*>(lParam) : "";
      edit.canUndo = false;
      edit.undoText.clear();
      edit.selStart = edit.selEnd = 0;
      NotifyChanged(hwnd, WindowChangeText | WindowChangeControlState);
      NotifyParent(hwnd, EN_UPDATE);
      if (IsWindow(hwnd)) NotifyParent(hwnd, EN_CHANGE);
      return TRUE;
    case WM_INJECT_TYPE:
      // InjectEditTyping has checked this too, but the message was posted, and the window may have
      // been disabled or made read-only before it arrives.
      if (!CanTakeInput(hwnd) || ReadOnly(*record)) return 0;
      FocusOnUserAction(hwnd);
      if (!IsWindow(hwnd)) return 0;
      {
        std::string text = lParam != 0 ? reinterpret_cast<const char*>(lParam) : "";
        // The typed text replaces the whole content, not just the selection. Its length is read
        // before the move, which leaves the string unspecified.
        const int caret = static_cast<int>(text.size());
        UserEdit(hwnd, std::move(text), caret);
      }
      return 0;
    case WM_CHAR:
      TypeCharacter(hwnd, static_cast<UINT>(wParam));
      return 0;
    case EM_UNDO: {
      if (!edit.canUndo) return FALSE;
      // Undo swaps, so a second undo redoes.
      std::swap(record->text, edit.undoText);
      // canUndo stays set because the swapped-out text is the next undo: "cats" goes back to
      // "cat", and a second EM_UNDO brings "cats" again.
      edit.selStart = edit.selEnd = static_cast<int>(record->text.size());
      NotifyChanged(hwnd, WindowChangeText | WindowChangeControlState);
      NotifyParent(hwnd, EN_UPDATE);
      if (IsWindow(hwnd)) NotifyParent(hwnd, EN_CHANGE);
      return TRUE;
    }
    case EM_CANUNDO:
      return edit.canUndo ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER:
      edit.canUndo = false;
      edit.undoText.clear();
      return 0;
    case EM_SETREADONLY:
      if (wParam != 0) {
        record->style |= ES_READONLY;
      } else {
        record->style &= ~ES_READONLY;
      }
      NotifyChanged(hwnd, WindowChangeStyle);
      return TRUE;
    case EM_SETSEL: {
      const int length = static_cast<int>(record->text.size());
      int start = static_cast<int>(wParam);
      int end = static_cast<int>(lParam);
      // An end of -1 means the end of the text, so 0 and -1 select everything. Reversed values
      // such as 4 and 1 are put in order by ClampSelection below.
      if (start == -1) {
        start = end = edit.selEnd;  // deselect, caret stays
      } else if (end == -1) {
        end = length;
      }
      edit.selStart = start;
      edit.selEnd = end;
      ClampSelection(*record);
      NotifyChanged(hwnd, WindowChangeControlState);
      return 0;
    }
    case EM_GETSEL:
      ClampSelection(*record);
      if (wParam != 0) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(edit.selStart);
      if (lParam != 0) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(edit.selEnd);
      // Each half holds 16 bits, so positions above 65535 come back whole only through the two
      // pointers.
      return MAKELPARAM(static_cast<WORD>(edit.selStart), static_cast<WORD>(edit.selEnd));
    case WM_SETFOCUS:
      NotifyParent(hwnd, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      NotifyParent(hwnd, EN_KILLFOCUS);
      return 0;
    case WM_PAINT:
      PaintControl(hwnd, false, 0);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}
