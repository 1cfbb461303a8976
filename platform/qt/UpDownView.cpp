/*
 * Draws an up-down control as two auto-repeating tool buttons in a plain box. A click goes through
 * Step, which turns the arrow into a signed delta from the model's current range and injects it.
 * The view keeps no position of its own.
 */
#include "platform/qt/UpDownView.h"

#include <QToolButton>

#include "platform/core/Input.h"
#include "platform/core/WinStyles.h"
#include "platform/core/WindowTable.h"

namespace {

QToolButton* MakeArrow(QWidget* parent) {
  auto* arrow = new QToolButton(parent);
  arrow->setAutoRepeat(true);
  arrow->setFocusPolicy(Qt::NoFocus);
  return arrow;
}

}  // namespace

int UpDownDelta(const UpDownState& state, bool upArrow) {
  // A range of 0 to 10 gives the up arrow +1, a range of 10 to 0 gives it -1. Equal limits count
  // as upwards.
  const int up = state.lower <= state.upper ? 1 : -1;
  return upArrow ? up : -up;
}

UpDownView::UpDownView(HWND hwnd, ViewHost& host, QWidget* parent) : WindowView(hwnd, host) {
  auto* box = new QWidget(parent);
  box->setFocusPolicy(Qt::NoFocus);
  down_ = MakeArrow(box);
  up_ = MakeArrow(box);
  QObject::connect(down_, &QToolButton::clicked, box, [this] { Step(false); });
  QObject::connect(up_, &QToolButton::clicked, box, [this] { Step(true); });
  SetWidget(box);
}

void UpDownView::Step(bool up) {
  const WindowRecord* record = FindWindowRecord(Handle());
  // The record is looked up at each click, so a changed range counts at once and a window already
  // gone is ignored.
  if (record == nullptr) return;
  InjectUpDownClick(Handle(), UpDownDelta(record->control.upDown, up));
}

void UpDownView::ApplyStyle(const WindowRecord& record) {
  horizontal_ = (record.style & UDS_HORZ) != 0;
  down_->setArrowType(horizontal_ ? Qt::LeftArrow : Qt::DownArrow);
  up_->setArrowType(horizontal_ ? Qt::RightArrow : Qt::UpArrow);
  PlaceArrows();
}

void UpDownView::ApplyGeometry(const WindowRecord& record) {
  WindowView::ApplyGeometry(record);
  PlaceArrows();
}

void UpDownView::PlaceArrows() {
  const QSize size = Widget()->size();
  if (horizontal_) {
    const int half = size.width() / 2;
    down_->setGeometry(0, 0, half, size.height());
    // The second arrow takes the odd pixel: a width of 17 splits into 8 and 9.
    up_->setGeometry(half, 0, size.width() - half, size.height());
  } else {
    const int half = size.height() / 2;
    up_->setGeometry(0, 0, size.width(), half);
    down_->setGeometry(0, half, size.width(), size.height() - half);
  }
}
