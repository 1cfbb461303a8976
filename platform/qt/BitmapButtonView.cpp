/*
 * Joins an ImageButton to a model button: clicks are injected into the model, and the model's text
 * and bitmap are applied to the widget. The click handler changes nothing on the widget itself.
 */
#include "platform/qt/BitmapButtonView.h"

#include "platform/core/Input.h"
#include "platform/qt/ImageButton.h"
#include "platform/qt/ImageConversion.h"
#include "platform/qt/ModelText.h"

BitmapButtonView::BitmapButtonView(HWND hwnd, ViewHost& host, QWidget* parent) : WindowView(hwnd, host) {
  button_ = new ImageButton(parent);
  button_->setFocusPolicy(Qt::ClickFocus);
  // The connection ends with button_, but the lambda also uses this view, so the view must still
  // exist whenever a click can arrive.
  QObject::connect(button_, &QAbstractButton::clicked, button_, [this] { InjectButtonClick(Handle()); });
  SetWidget(button_);
}

void BitmapButtonView::ApplyText(const WindowRecord& record) {
  // The caption is not drawn; it names the button for accessibility.
  button_->setAccessibleName(FromModelText(record.text));
}

void BitmapButtonView::ApplyControlState(const WindowRecord& record) {
  button_->SetImage(ImageOfBitmap(record.control.button.bitmap));
}
