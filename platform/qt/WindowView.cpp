/*
 * Common base of the views: Apply looks up the window's record and calls one virtual step for each
 * kind of change, which subclasses override. Each widget handed to SetWidget is tagged with its
 * window handle, and WindowOfWidget reads that tag to lead from a Qt widget back to the model.
 */
#include "platform/qt/WindowView.h"

#include <QApplication>
#include <QVariant>

#include "platform/core/Backend.h"
#include "platform/core/WinStyles.h"
#include "platform/core/Window.h"
#include "platform/core/WindowTable.h"
#include "platform/qt/FontMapping.h"

namespace {

constexpr const char* WindowProperty = "veltaWindow";

}  // namespace

WindowView::WindowView(HWND hwnd, ViewHost& host) : hwnd_(hwnd), host_(host) {}

// The QPointer is null if a Qt parent has already deleted the widget, and deleting null does
// nothing, so the widget is never freed twice.
WindowView::~WindowView() { delete widget_.data(); }

void WindowView::SetWidget(QWidget* widget) {
  widget_ = widget;
  Adopt(widget);
}

void WindowView::Adopt(QWidget* widget) const {
  widget->setProperty(WindowProperty, QVariant::fromValue(reinterpret_cast<quintptr>(hwnd_)));
}

void WindowView::Apply(UINT changes) {
  const WindowRecord* record = FindWindowRecord(hwnd_);
  if (record == nullptr || widget_.isNull()) return;
  if ((changes & WindowChangeStyle) != 0) ApplyStyle(*record);
  // A style change also places the widget again, after ApplyStyle, and sets the enabled state
  // below, since WS_DISABLED is itself a style bit.
  if ((changes & (WindowChangeRect | WindowChangeStyle)) != 0) ApplyGeometry(*record);
  if ((changes & WindowChangeFont) != 0) ApplyFont(*record);
  if ((changes & WindowChangeText) != 0) ApplyText(*record);
  if ((changes & WindowChangeControlState) != 0) ApplyControlState(*record);
  if ((changes & (WindowChangeEnabled | WindowChangeStyle)) != 0) ApplyEnabled(*record);
  ApplyOther(*record, changes);
  // Visibility comes last, so that a widget being shown already has its new place, font, text and
  // state.
  if ((changes & WindowChangeVisible) != 0) ApplyVisible(*record);
}

void WindowView::Refresh() {
  if (widget_.isNull() || !IsWindowVisible(hwnd_)) return;
  ApplyColors(QueryControlColors(hwnd_));
}

void WindowView::Recheck() { Apply(WindowChangeText | WindowChangeControlState); }

void WindowView::ApplyGeometry(const WindowRecord& record) {
  const RECT& r = record.rect;
  widget_->setGeometry(r.left, r.top, r.Width(), r.Height());
}

void WindowView::ApplyVisible(const WindowRecord& record) { widget_->setVisible((record.style & WS_VISIBLE) != 0); }

void WindowView::ApplyEnabled(const WindowRecord& record) { widget_->setEnabled((record.style & WS_DISABLED) == 0); }

void WindowView::ApplyFont(const WindowRecord& record) {
  FontRecord font;
  if (record.font != nullptr && GetFontRecord(record.font, &font)) {
    widget_->setFont(FontFromRecord(font, QApplication::font()));
  } else {
    // Setting the application font explicitly clears a font applied earlier when the record no
    // longer has a usable one.
    widget_->setFont(QApplication::font());
  }
}

QWidget* ChildAreaOfParent(const WindowRecord& record, ViewHost& host) {
  if ((record.style & WS_CHILD) == 0 || record.parent == nullptr) return nullptr;
  WindowView* parent = host.FindView(record.parent);
  return parent != nullptr ? parent->ChildArea() : nullptr;
}

HWND WindowOfWidget(const QWidget* widget) {
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    const QVariant handle = w->property(WindowProperty);
    // The tag is tested before isWindow, because a top-level view's own widget is a Qt window too
    // and must still be found.
    if (handle.isValid()) return reinterpret_cast<HWND>(handle.value<quintptr>());
    // A window of Qt's own (a drop-down list, a menu) is not the model's.
    if (w->isWindow()) return nullptr;
  }
  return nullptr;
}
