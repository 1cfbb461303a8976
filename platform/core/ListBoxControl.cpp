// "ListBox": rows of text with one selection. A user's click on a row
// selects it and tells the parent with LBN_SELCHANGE; LB_SETCURSEL from the
// program selects quietly.
#include "platform/core/ControlProcs.h"
#include "platform/core/ControlSupport.h"
#include "platform/core/Input.h"
#include "platform/core/WinMessages.h"
#include "platform/core/WinStyles.h"
#include "platform/core/Window.h"
#include "platform/core/WindowInternals.h"
#include "platform/core/WindowTable.h"

namespace {

int Count(const WindowRecord& record) { return static_cast<int>(record.control.list.items.size()); }

// Reports a change only when the selection really moves. Telling the parent is left to UserSelect,
// which is why LB_SETCURSEL can share this and stay quiet.
void Select(WindowRecord& record, int index) {
  if (record.control.list.curSel == index) return;
  record.control.list.curSel = index;
  NotifyChanged(record.handle, WindowChangeControlState);
}

void UserSelect(HWND hwnd, int index) {
  // Tested again here, since the window may have been disabled or hidden while the message waited
  // in the queue.
  if (!CanTakeInput(hwnd)) return;
  FocusOnUserAction(hwnd);
  // Looked up after the focus call, so that a window gone by then is noticed instead of being used
  // through an old pointer.
  WindowRecord* record = FindWindowRecord(hwnd);
  if (record == nullptr || index < 0 || index >= Count(*record)) return;
  Select(*record, index);
  NotifyParent(hwnd, LBN_SELCHANGE);
}

}  // namespace

LRESULT ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (record == nullptr) return 0;
  ListBoxState& list = record->control.list;
  switch (message) {
    case LB_ADDSTRING:
      list.items.emplace_back(lParam != 0 ? reinterpret_cast<const char*>(lParam) : "");
      NotifyChanged(hwnd, WindowChangeControlState);
      // The new row's index: the first string added gives 0.
      return Count(*record) - 1;
    case LB_RESETCONTENT:
      list.items.clear();
      // With the rows gone, an old index would point at nothing.
      list.curSel = -1;
      NotifyChanged(hwnd, WindowChangeControlState);
      return 0;
    case LB_SETCURSEL: {
      const int index = static_cast<int>(wParam);
      // The cast turns a wParam of -1 back into a negative int, so it takes this branch along with
      // indexes past the end.
      if (index < 0 || index >= Count(*record)) {
        Select(*record, -1);
        return LB_ERR;  // also for -1, which clears the selection
      }
      Select(*record, index);
      return index;
    }
    case LB_GETCURSEL:
      return list.curSel;
    case LB_GETCOUNT:
      return Count(*record);
    case LB_GETTEXT: {
      const int index = static_cast<int>(wParam);
      if (index < 0 || index >= Count(*record) || lParam == 0) return LB_ERR;
      const std::string& item = list.items[static_cast<std::size_t>(index)];
      // The message carries no buffer size, so the caller must provide LB_GETTEXTLEN + 1 bytes: 4
      // for "abc".
      return CopyTextOut(item, reinterpret_cast<char*>(lParam), static_cast<int>(item.size()) + 1);
    }
    case LB_GETTEXTLEN: {
      const int index = static_cast<int>(wParam);
      if (index < 0 || index >= Count(*record)) return LB_ERR;
      return static_cast<LRESULT>(list.items[static_cast<std::size_t>(index)].size());
    }
    case WM_INJECT_SELECT:
      UserSelect(hwnd, static_cast<int>(wParam));
      return 0;
    case WM_PAINT:
      PaintControl(hwnd, false, 0);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}
