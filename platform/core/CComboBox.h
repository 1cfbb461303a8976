// CComboBox: a "ComboBox" control.
#pragma once

#include <string>

#include "platform/core/CWnd.h"
#include "platform/core/WinStyles.h"

// Keeps no copy of the items or the selection: each method sends a CB_ message and returns the
// control's answer as an int, so failures come back as negative values such as CB_ERR.
class CComboBox : public CWnd {
 public:
  using CWnd::Create;  // the window's general form stays callable beside the control's own
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_COMBOBOX, "", style, rect, parent, id);
  }
  int AddString(LPCSTR text) { return Call(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)); }
  int InsertString(int index, LPCSTR text) {
    return Call(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
  }
  int DeleteString(UINT index) { return Call(CB_DELETESTRING, index, 0); }
  void ResetContent() { Call(CB_RESETCONTENT, 0, 0); }
  int SetCurSel(int index) { return Call(CB_SETCURSEL, static_cast<WPARAM>(index), 0); }
  int GetCurSel() const { return Call(CB_GETCURSEL, 0, 0); }
  int GetCount() const { return Call(CB_GETCOUNT, 0, 0); }
  int GetLBText(int index, char* buffer) const {
    return Call(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
  }
  int GetLBTextLen(int index) const { return Call(CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0); }
  // Asks for the length first, then fetches the text into a buffer of that size.
  std::string GetLBText(int index) const {
    const int length = GetLBTextLen(index);
    // A negative length means there is no such item; cast to size_t it would ask for a huge
    // string.
    if (length < 0) return std::string();
    // One more for the terminator the control writes: "abc" needs 4 bytes, and the resize cuts it
    // back to 3.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    GetLBText(index, text.data());
    text.resize(static_cast<std::size_t>(length));
    return text;
  }

 private:
  int Call(UINT message, WPARAM wParam, LPARAM lParam) const {
    return static_cast<int>(const_cast<CComboBox*>(this)->SendMessage(message, wParam, lParam));
  }
};
