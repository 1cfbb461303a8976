/*
 * Stores an image and paints it unscaled, asking for a repaint on each SetImage.
 */
#include "platform/qt/ImageButton.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

ImageButton::ImageButton(QWidget* parent) : QAbstractButton(parent) {}

void ImageButton::SetImage(const QImage& image) {
  image_ = image;
  update();
}

QSize ImageButton::sizeHint() const { return image_.isNull() ? QSize(32, 32) : image_.size(); }

void ImageButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!image_.isNull()) painter.drawImage(QPoint(0, 0), image_);
  if (hasFocus()) {
    QStyleOptionFocusRect option;
    option.initFrom(this);
    // The focus frame is inset 3 pixels on each side: a 40 x 30 button gets a 34 x 24 frame.
    option.rect = rect().adjusted(3, 3, -3, -3);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
  }
}
