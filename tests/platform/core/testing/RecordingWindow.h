// A window that records every message it gets (with the tick it came at)
// before handling it as any window would.
#pragma once

#include <vector>

#include "platform/core/Afx.h"

class RecordingWindow : public CWnd {
 public:
  struct Seen {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD tick = 0;
  };

  // A plain top-level window ("Window" class), shown.
  BOOL CreateTopLevel(DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE, const RECT& rect = RECT{100, 100, 500, 400},
                      DWORD exStyle = 0);
  // A plain child window of parent.
  BOOL CreateChild(CWnd* parent, UINT id, const RECT& rect = RECT{10, 10, 60, 40},
                   DWORD style = WS_CHILD | WS_VISIBLE);

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  std::vector<Seen> Of(UINT message) const;
  // The ticks at which WM_TIMER for `id` came.
  std::vector<DWORD> TimerTicks(UINT_PTR id) const;
  // The messages seen, in order, keeping only those in `wanted`.
  std::vector<UINT> Sequence(const std::vector<UINT>& wanted) const;

  std::vector<Seen> seen;
};
