// A button that paints one image at its top left corner and nothing else
// (the image carries its own raised or pressed frame), with a focus frame
// while it has the keyboard focus.
#pragma once

#include <QAbstractButton>
#include <QImage>

class ImageButton : public QAbstractButton {
 public:
  explicit ImageButton(QWidget* parent);
  void SetImage(const QImage& image);
  const QImage& Image() const { return image_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage image_;
};
