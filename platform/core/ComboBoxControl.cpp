// "ComboBox": a list of strings with one selection. Its window is one line
// high whatever its template says (ComboBoxLineHeight); its text is the
// selected item's. A user's pick tells the parent with CBN_SELCHANGE.
#include <algorithm>
#include <cctype>

#include "platform/core/ControlProcs.h"
#include "platform/core/ControlSupport.h"
#include "platform/core/Input.h"
#include "platform/core/WinMessages.h"
#include "platform/core/WinStyles.h"
#include "platform/core/Window.h"
#include "platform/core/WindowInternals.h"
#include "platform/core/WindowTable.h"

namespace {

// The casts matter because tolower is undefined for negative char values other than EOF.
bool LessNoCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

bool EqualNoCase(const std::string& a, const std::string& b) { return !LessNoCase(a, b) && !LessNoCase(b, a); }

int Count(const WindowRecord& record) { return static_cast<int>(record.control.combo.items.size()); }

// Keeps curSel and the window text in step. index must be a valid item or negative, which clears
// both. The parent is not told; that is left to UserSelect.
void Select(WindowRecord& record, int index) {
  ComboBoxState& combo = record.control.combo;
  combo.curSel = index;
  record.text = index >= 0 ? combo.items[static_cast<std::size_t>(index)] : std::string();
  NotifyChanged(record.handle, WindowChangeControlState | WindowChangeText);
}

// An index equal to the count appends. The selection stays on its item: with item 2 selected,
// inserting at 1 or 2 makes curSel 3, and inserting at 3 leaves it. An empty selection (-1) never
// shifts.
LRESULT Insert(WindowRecord& record, int index, const char* text) {
  ComboBoxState& combo = record.control.combo;
  if (index < 0 || index > Count(record)) return CB_ERR;
  combo.items.insert(combo.items.begin() + index, text != nullptr ? text : "");
  if (combo.curSel >= index) ++combo.curSel;
  NotifyChanged(record.handle, WindowChangeControlState);
  return index;
}

LRESULT Add(WindowRecord& record, const char* text) {
  const std::string item = text != nullptr ? text : "";
  int index = Count(record);
  if ((record.style & CBS_SORT) != 0) {
    const auto& items = record.control.combo.items;
    // upper_bound needs the list already in this order and places equal items after existing ones:
    // "ALPHA" added to "Alpha", "beta" goes to index 1.
    index = static_cast<int>(std::upper_bound(items.begin(), items.end(), item, LessNoCase) - items.begin());
  }
  return Insert(record, index, item.c_str());
}

void UserSelect(HWND hwnd, int index) {
  if (!CanTakeInput(hwnd)) return;
  FocusOnUserAction(hwnd);
  // Looked up only after the focus change, whose handlers may have destroyed the window or altered
  // the list. Selecting before notifying lets the parent read the new choice.
  WindowRecord* record = FindWindowRecord(hwnd);
  if (record == nullptr || index < 0 || index >= Count(*record)) return;
  Select(*record, index);
  NotifyParent(hwnd, CBN_SELCHANGE);
}

}  // namespace

LRESULT ComboBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (record == nullptr) return 0;
  ComboBoxState& combo = record->control.combo;
  switch (message) {
    case CB_ADDSTRING:
      return Add(*record, reinterpret_cast<const char*>(lParam));
    case CB_INSERTSTRING: {
      // -1 means append; other negative values are refused by Insert. CBS_SORT is not consulted
      // here, so the caller's position stands.
      const int index = static_cast<int>(wParam) == -1 ? Count(*record) : static_cast<int>(wParam);
      return Insert(*record, index, reinterpret_cast<const char*>(lParam));
    }
    case CB_DELETESTRING: {
      const int index = static_cast<int>(wParam);
      if (index < 0 || index >= Count(*record)) return CB_ERR;
      combo.items.erase(combo.items.begin() + index);
      // Deleting the selected item clears the selection. Deleting an earlier one only renumbers
      // it: curSel 3 becomes 2 after item 1 goes, and the text stays the same.
      if (combo.curSel == index) {
        Select(*record, -1);
      } else if (combo.curSel > index) {
        --combo.curSel;
      }
      NotifyChanged(hwnd, WindowChangeControlState);
      return Count(*record);
    }
    case CB_RESETCONTENT:
      combo.items.clear();
      Select(*record, -1);
      return 0;
    case CB_SETCURSEL: {
      const int index = static_cast<int>(wParam);
      // An index of -1 is the way to clear the selection, so CB_ERR is also the answer to a
      // successful clear.
      if (index < 0 || index >= Count(*record)) {
        Select(*record, -1);
        return CB_ERR;
      }
      Select(*record, index);
      return index;
    }
    case CB_GETCURSEL:
      return combo.curSel;
    case CB_GETCOUNT:
      return Count(*record);
    case CB_GETLBTEXT: {
      const int index = static_cast<int>(wParam);
      if (index < 0 || index >= Count(*record) || lParam == 0) return CB_ERR;
      const std::string& item = combo.items[static_cast<std::size_t>(index)];
      // The size passed always fits the whole item, so the caller's buffer must hold the
      // CB_GETLBTEXTLEN result plus one byte.
      return CopyTextOut(item, reinterpret_cast<char*>(lParam), static_cast<int>(item.size()) + 1);
    }
    case CB_GETLBTEXTLEN: {
      const int index = static_cast<int>(wParam);
      if (index < 0 || index >= Count(*record)) return CB_ERR;
      return static_cast<LRESULT>(combo.items[static_cast<std::size_t>(index)].size());
    }
    case CB_FINDSTRINGEXACT: {
      const std::string wanted = lParam != 0 ? reinterpret_cast<const char*>(lParam) : "";
      const int count = Count(*record);
      const int after = static_cast<int>(wParam);
      for (int step = 1; step <= count; ++step) {
        // The search starts after the given item and wraps, checking that item last: with 4 items
        // and after = 2 the order is 3, 0, 1, 2. A negative start begins at 0. An empty list skips
        // the loop, so there is no division by zero.
        const int index = ((after < 0 ? -1 : after) + step) % count;
        if (EqualNoCase(combo.items[static_cast<std::size_t>(index)], wanted)) return index;
      }
      return CB_ERR;
    }
    case WM_INJECT_SELECT:
      UserSelect(hwnd, static_cast<int>(wParam));
      return 0;
    case WM_SETFOCUS:
      NotifyParent(hwnd, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      NotifyParent(hwnd, CBN_KILLFOCUS);
      return 0;
    case WM_PAINT:
      PaintControl(hwnd, false, 0);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}
