/*
 * Keeps one keyboard focus between the model and Qt: an application-wide event filter reports
 * mouse focus changes to the model, and FollowModel moves Qt's focus the other way. FollowModel
 * sets focus with OtherFocusReason, which the filter ignores, so the two directions do not feed
 * each other.
 */
#include "platform/qt/FocusBridge.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

#include "platform/core/Focus.h"
#include "platform/core/Input.h"
#include "platform/qt/WindowView.h"

FocusBridge::FocusBridge(ViewHost& host) : host_(host) { qApp->installEventFilter(this); }

FocusBridge::~FocusBridge() {
  if (qApp != nullptr) qApp->removeEventFilter(this);
}

bool FocusBridge::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::FocusIn || !watched->isWidgetType() || host_.Syncing()) return false;
  if (static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason) return false;
  const HWND hwnd = WindowOfWidget(static_cast<QWidget*>(watched));
  if (hwnd != nullptr && GetFocus() != hwnd) {
    InjectFocus(hwnd);
    host_.RecheckLater(hwnd);
  }
  return false;
}

void FocusBridge::FollowModel() {
  HWND target = GetFocus();
  if (target == nullptr) target = GetActiveWindow();
  WindowView* view = target != nullptr ? host_.FindView(target) : nullptr;
  QWidget* widget = view != nullptr ? view->FocusWidget() : nullptr;
  if (widget == nullptr) return;
  // A window remembers its focus child even while it is inactive, so an unchanged target in a
  // background window is left alone.
  QWidget* current = widget->window()->focusWidget();
  if (current == widget) return;
  // The menu bar in keyboard use keeps the focus it took.
  if (current != nullptr && current->window() == widget->window() && WindowOfWidget(current) == nullptr &&
      current->hasFocus()) {
    return;
  }
  widget->setFocus(Qt::OtherFocusReason);
}
