// The movie pane: the child window (control 1016) the picture is shown in,
// and the window the media pipeline posts its notification (WM_APP + 1) to.
// It hands the pipeline's events to its owner, the main window: the movie
// reaching its end, or playback being aborted, ends a run. A failure of the
// pipeline is also told to the operator, once, after the events are drained
// (not in the middle of the drain, whose player the box's own loop may see).
#pragma once

#include <optional>
#include <string>

#include "movie/GraphEventCallback.h"
#include "platform/core/CStatic.h"

class CVeltaDlg;

// The notification the player asks the pipeline to post when events wait.
constexpr UINT WM_GRAPHNOTIFY = WM_APP + 1;

class CMovPan : public CStatic, public GraphEventCallback {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnEvent(long code, LONG_PTR param1, LONG_PTR param2) override;

  void OnPaint();
  // After a busy wait (a movie being opened or sought): the paint that the
  // wait held back from the player, if any, is asked for again.
  void PaintHeldBackPicture();
  BOOL OnEraseBkgnd(HDC dc);
  void OnSize(UINT type, int cx, int cy);
  void OnDrawItem(int id, DRAWITEMSTRUCT* item);

  CVeltaDlg* owner = nullptr;  // set by the main window when it makes the pane

 protected:
  const DispatchTable* GetDispatchTable() const override;

 private:
  void TellFailure();

  std::optional<std::string> failure_;  // what failed, until told
  bool paintHeldBack_ = false;
};
