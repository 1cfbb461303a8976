/*
 * Finds the handler entry for a message. Find walks from the class's own table through its base
 * tables and asks each entry's Matches, which reads the parameters according to the entry's kind.
 */
#include "platform/core/DispatchTable.h"

#include "platform/core/CWnd.h"

namespace {

// A command: from a menu (code 0, no control), an accelerator (code 1, no
// control) or a button's BN_CLICKED (code 0). Code 1 from a control is a
// notification (CBN_SELCHANGE), not a command.
bool IsCommand(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_COMMAND) return false;
  const UINT code = HIWORD(wParam);
  return code == 0 || (code == 1 && lParam == 0);
}

}  // namespace

bool DispatchEntry::Matches(UINT message, WPARAM wParam, LPARAM lParam) const {
  switch (match) {
    case Match::Message:
      return message == first;
    case Match::MessageRange:
      return message >= first && message <= last;
    case Match::Command:
      return IsCommand(message, wParam, lParam) && LOWORD(wParam) == first;
    case Match::CommandRange:
      return IsCommand(message, wParam, lParam) && LOWORD(wParam) >= first && LOWORD(wParam) <= last;
    case Match::ControlNotify:
      // Code 0 is also BN_CLICKED, so a click can fit both a Command and a ControlNotify entry for
      // its id; the one listed first gets it.
      return message == WM_COMMAND && HIWORD(wParam) == code && LOWORD(wParam) == first;
    case Match::Notify: {
      // lParam is tested first because the header is read through it.
      if (message != WM_NOTIFY || lParam == 0) return false;
      const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
      return header->code == code && header->idFrom == first;
    }
  }
  return false;
}

const DispatchEntry* DispatchTable::Find(UINT message, WPARAM wParam, LPARAM lParam) const {
  // A class's own entries are all tried before its base's, which is how a derived class overrides
  // a handler. The returned pointer is into the table and lives as long as it does.
  for (const DispatchTable* table = this; table != nullptr; table = table->base_) {
    for (const DispatchEntry& entry : table->entries_) {
      if (entry.Matches(message, wParam, lParam)) return &entry;
    }
  }
  return nullptr;
}

namespace dispatch_detail {

DispatchEntry MessageEntry(UINT message, std::function<LRESULT(CWnd*, UINT, WPARAM, LPARAM)> invoke) {
  DispatchEntry entry;
  entry.match = DispatchEntry::Match::Message;
  entry.first = entry.last = message;
  entry.invoke = std::move(invoke);
  return entry;
}

CWnd* WndFromHandle(HWND hwnd) { return hwnd != nullptr ? CWnd::FromHandle(hwnd) : nullptr; }

}  // namespace dispatch_detail
