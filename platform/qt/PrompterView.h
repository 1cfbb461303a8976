// A prompter (PrompterClass) as a top-level Qt window: the text fitted to the
// window (platform/text/TextFit.h) and drawn centred in the operator's colours
// and font, mirrored or flipped for prompter glass, with the next cue and the
// clock when they are shown.
//
// It never takes the keyboard: Qt::WindowDoesNotAcceptFocus and shown without
// activating; the frameless full-screen form (WS_POPUP) is also left alone by
// the window manager (Qt::X11BypassWindowManagerHint), so that it stays exactly
// on its screen and no window manager gives it the focus. The windowed form's
// close box is the user's close of the model window.
#pragma once

#include "platform/qt/WindowView.h"

class PrompterWidget;

class PrompterView : public WindowView {
 public:
  PrompterView(HWND hwnd, ViewHost& host);
  bool IsTopLevel() const override { return true; }
  void UserClosed();

 protected:
  void ApplyStyle(const WindowRecord& record) override;
  void ApplyGeometry(const WindowRecord& record) override;
  void ApplyVisible(const WindowRecord& record) override;
  void ApplyEnabled(const WindowRecord&) override {}
  void ApplyText(const WindowRecord& record) override;
  void ApplyControlState(const WindowRecord& record) override;

 private:
  PrompterWidget* window_;
};
