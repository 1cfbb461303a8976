#include "platform/qt/TrackbarView.h"

#include <QSlider>
#include <algorithm>

#include "platform/core/Input.h"
#include "platform/core/WinStyles.h"

TrackbarView::TrackbarView(HWND hwnd, ViewHost& host, QWidget* parent) : WindowView(hwnd, host) {
  slider_ = new QSlider(Qt::Horizontal, parent);
  slider_->setFocusPolicy(Qt::ClickFocus);
  // actionTriggered comes only from the user, with the position already moved.
  QObject::connect(slider_, &QSlider::actionTriggered, slider_, [this](int) {
    InjectTrackbarMove(Handle(), slider_->sliderPosition());
  });
  QObject::connect(slider_, &QSlider::sliderReleased, slider_, [this] { Host().RecheckLater(Handle()); });
  SetWidget(slider_);
}

void TrackbarView::ApplyStyle(const WindowRecord& record) {
  const bool vertical = (record.style & TBS_VERT) != 0;
  slider_->setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
  slider_->setInvertedAppearance(vertical);
  if ((record.style & TBS_NOTICKS) != 0) {
    slider_->setTickPosition(QSlider::NoTicks);
  } else if ((record.style & TBS_BOTH) != 0) {
    slider_->setTickPosition(QSlider::TicksBothSides);
  } else {
    slider_->setTickPosition((record.style & TBS_TOP) != 0 ? QSlider::TicksAbove : QSlider::TicksBelow);
  }
}

void TrackbarView::ApplyControlState(const WindowRecord& record) {
  const TrackbarState& bar = record.control.trackbar;
  const int low = std::min(bar.rangeMin, bar.rangeMax);
  const int high = std::max(bar.rangeMin, bar.rangeMax);
  if (slider_->minimum() != low || slider_->maximum() != high) slider_->setRange(low, high);
  // A page is a tenth of the range, as clicks beside the thumb move it.
  slider_->setPageStep(std::max(1, (high - low) / 10));
  // While the user drags, the thumb is the user's; the model follows it.
  if (!slider_->isSliderDown() && slider_->value() != bar.pos) slider_->setValue(bar.pos);
}
