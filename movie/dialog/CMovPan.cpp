#include "movie/dialog/CMovPan.h"

#include <cstdio>

#include "cue/PathParts.h"
#include "ui/OperatorMessage.h"

#include "platform/core/BusyWait.h"
#include "platform/core/Paint.h"
#include "ui/VeltaDlg.h"

namespace {
// Pipeline event codes that mean the movie stopped for good.
constexpr long EC_COMPLETE = 1;
constexpr long EC_USERABORT = 2;
constexpr long EC_ERRORABORT = 3;
}  // namespace

const DispatchTable* CMovPan::GetDispatchTable() const {
  static const DispatchTable table(CStatic::GetDispatchTable(), {
      WmPaint(&CMovPan::OnPaint),
      WmEraseBkgnd(&CMovPan::OnEraseBkgnd),
      WmSize(&CMovPan::OnSize),
      WmDrawItem(&CMovPan::OnDrawItem),
  });
  return &table;
}

LRESULT CMovPan::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Drain the pipeline's events here, on the UI thread; the message itself
  // then goes on like any other.
  if (message == WM_GRAPHNOTIFY && owner != nullptr && owner->player) {
    owner->player->DrainEvents(this);
    TellFailure();
  }
  return CStatic::WindowProc(message, wParam, lParam);
}

void CMovPan::OnEvent(long code, LONG_PTR, LONG_PTR param2) {
  if (owner == nullptr) return;
  if (code == EC_COMPLETE || code == EC_USERABORT || code == EC_ERRORABORT) {
    if (code == EC_ERRORABORT && !failure_) {
      // The media layer describes the failure in param2 (a text it keeps).
      failure_ = param2 != 0 ? reinterpret_cast<const char*>(param2) : "";
    }
    owner->freePlay = false;
    owner->runStopReason = code == EC_COMPLETE ? "end of movie" : code == EC_USERABORT ? "aborted" : "error";
    owner->ResetRun();
  }
}

void CMovPan::TellFailure() {
  if (!failure_) return;
  const std::string reason = std::move(*failure_);
  failure_.reset();
  const PathParts parts = SplitPath(owner->moviePath);
  char text[768];
  if (reason.empty()) {
    std::snprintf(text, sizeof text, "Movie playback failed:%s", parts.name.c_str());
  } else {
    std::snprintf(text, sizeof text, "Movie playback failed:%s\r%s", parts.name.c_str(), reason.c_str());
  }
  ShowOperatorMessage(text);
}

// The pane never draws a background of its own: the player paints the picture
// (a windowless renderer) or covers the pane with its video window. Inside a
// busy wait the player is in the middle of an open or a seek, and a paint
// would reach into it (the windowed player re-cues its graph to paint): the
// paint waits for the end of the wait instead.
void CMovPan::OnPaint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(m_hWnd, &paint);
  if (RunningInsideABusyWait()) {
    paintHeldBack_ = true;
  } else if (owner != nullptr && owner->player) {
    owner->player->PaintVideo(dc);
  }
  EndPaint(m_hWnd, &paint);
}

void CMovPan::PaintHeldBackPicture() {
  if (!paintHeldBack_ || m_hWnd == nullptr) return;
  paintHeldBack_ = false;
  ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

BOOL CMovPan::OnEraseBkgnd(HDC) { return TRUE; }

void CMovPan::OnSize(UINT, int, int) {}

void CMovPan::OnDrawItem(int, DRAWITEMSTRUCT*) {}
