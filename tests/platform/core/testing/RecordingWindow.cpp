/*
 * Keeps one log of messages in arrival order and answers each question by scanning that log from
 * the start. The query methods return copies, so a result a test holds does not change as more
 * messages come in.
 */
#include "testing/RecordingWindow.h"

#include <algorithm>

BOOL RecordingWindow::CreateTopLevel(DWORD style, const RECT& rect, DWORD exStyle) {
  return CreateEx(exStyle, "Window", "Recording", style, rect, nullptr, 0);
}

BOOL RecordingWindow::CreateChild(CWnd* parent, UINT id, const RECT& rect, DWORD style) {
  return CreateEx(0, "Window", "Child", style, rect, parent, id);
}

LRESULT RecordingWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Logged before the base class acts, so a message sent from within that handling lands after the
  // one that caused it.
  seen.push_back(Seen{message, wParam, lParam, GetTickCount()});
  return CWnd::WindowProc(message, wParam, lParam);
}

std::vector<RecordingWindow::Seen> RecordingWindow::Of(UINT message) const {
  std::vector<Seen> result;
  std::copy_if(seen.begin(), seen.end(), std::back_inserter(result),
               [message](const Seen& s) { return s.message == message; });
  return result;
}

std::vector<DWORD> RecordingWindow::TimerTicks(UINT_PTR id) const {
  std::vector<DWORD> ticks;
  for (const Seen& s : seen) {
    if (s.message == WM_TIMER && s.wParam == id) ticks.push_back(s.tick);
  }
  return ticks;
}

std::vector<UINT> RecordingWindow::Sequence(const std::vector<UINT>& wanted) const {
  std::vector<UINT> result;
  for (const Seen& s : seen) {
    // Repeats are kept: a log of A, C, A, B with A and B wanted gives A, A, B.
    if (std::find(wanted.begin(), wanted.end(), s.message) != wanted.end()) result.push_back(s.message);
  }
  return result;
}
