#include "platform/qt/PaneView.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <qdrawutil.h>

#include "platform/core/Paint.h"

// The sunken frame in the insets around the client area.
class PaneFrame : public QWidget {
 public:
  explicit PaneFrame(QWidget* parent) : QWidget(parent) {}
  void SetInsets(const QMargins& insets) {
    insets_ = insets;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const int width = std::max({insets_.left(), insets_.top(), insets_.right(), insets_.bottom(), 0});
    if (width == 0) return;
    qDrawShadePanel(&painter, rect(), palette(), true, std::min(width, 2), nullptr);
    const QRect inner = rect().adjusted(2, 2, -2, -2);
    if (width > 2) qDrawShadePanel(&painter, inner, palette(), false, 1, &palette().brush(QPalette::Window));
  }

 private:
  QMargins insets_;
};

// The client area: a native window that Qt never fills; its paints go to the
// program through the core.
class PaneSurface : public QWidget {
 public:
  PaneSurface(QWidget* parent, HWND hwnd, ViewHost& host) : QWidget(parent), hwnd_(hwnd), host_(host) {
    setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    InvalidateRect(hwnd_, nullptr, FALSE);
    host_.WakeCore();
  }
  // Shown (with the pane): painted again, so that the sink draws the
  // picture once the window is on the screen.
  void showEvent(QShowEvent*) override { update(); }

 private:
  HWND hwnd_;
  ViewHost& host_;
};

PaneView::PaneView(HWND hwnd, ViewHost& host, QWidget* parent) : WindowView(hwnd, host) {
  frame_ = new PaneFrame(parent);
  frame_->setFocusPolicy(Qt::NoFocus);
  // The frame is a native window too: Qt moves a native window only when its
  // own place changes, so a native client area inside a Qt-drawn frame would
  // stay behind when the frame moves at the same size (a resize or maximise
  // of the main window), with the video over the cue text. Inside a native
  // frame it moves with it.
  frame_->setAttribute(Qt::WA_NativeWindow);
  frame_->setAttribute(Qt::WA_DontCreateNativeAncestors);
  surface_ = new PaneSurface(frame_, hwnd, host);
  SetWidget(frame_);
  Adopt(surface_);
}

std::uintptr_t PaneView::NativeWindowId() { return static_cast<std::uintptr_t>(surface_->winId()); }

QWidget* PaneView::Surface() const { return surface_; }

void PaneView::ApplyGeometry(const WindowRecord& record) {
  WindowView::ApplyGeometry(record);
  const RECT& in = record.insets;
  frame_->SetInsets(QMargins(in.left, in.top, in.right, in.bottom));
  const int width = std::max(0, static_cast<int>(record.rect.Width() - in.left - in.right));
  const int height = std::max(0, static_cast<int>(record.rect.Height() - in.top - in.bottom));
  surface_->setGeometry(in.left, in.top, width, height);
  RepaintPicture();
}

void PaneView::ApplyVisible(const WindowRecord& record) {
  WindowView::ApplyVisible(record);
  RepaintPicture();
}

void PaneView::RepaintPicture() {
  // The picture is drawn again (through the core: WM_PAINT, the player's
  // repaint, the sink's expose) after every show, move and resize, once Qt
  // has drawn and shown the pane's windows: a frame a sink drew before then
  // may never have reached the screen.
  surface_->update();
}

void PaneView::ApplyEnabled(const WindowRecord&) {
  // A disabled pane takes no input, which the model already refuses; the
  // picture must not be drawn any differently.
}
