// CSliderCtrl: a trackbar ("msctls_trackbar32").
#pragma once

#include "platform/core/CWnd.h"
#include "platform/core/WinStyles.h"

// Reads and writes the range and position by message, so the trackbar itself holds the only copy.
class CSliderCtrl : public CWnd {
 public:
  using CWnd::Create;  // the window's general form stays callable beside the control's own
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(TRACKBAR_CLASS, "", style, rect, parent, id);
  }
  // The minimum goes first without a redraw; the second message carries the caller's choice, so
  // the control is drawn at most once, with both limits set.
  void SetRange(int min, int max, BOOL redraw = FALSE) {
    SendMessage(TBM_SETRANGEMIN, FALSE, min);
    SendMessage(TBM_SETRANGEMAX, redraw, max);
  }
  void SetRangeMin(int min, BOOL redraw = FALSE) { SendMessage(TBM_SETRANGEMIN, redraw, min); }
  void SetRangeMax(int max, BOOL redraw = FALSE) { SendMessage(TBM_SETRANGEMAX, redraw, max); }
  int GetRangeMin() const { return Call(TBM_GETRANGEMIN); }
  int GetRangeMax() const { return Call(TBM_GETRANGEMAX); }
  // Asks for a redraw each time, unlike the range setters.
  void SetPos(int pos) { SendMessage(TBM_SETPOS, TRUE, pos); }
  int GetPos() const { return Call(TBM_GETPOS); }

 private:
  int Call(UINT message) const { return static_cast<int>(const_cast<CSliderCtrl*>(this)->SendMessage(message)); }
};
