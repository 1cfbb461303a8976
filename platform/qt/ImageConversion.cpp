/*
 * Builds Qt images pixel by pixel from the core's image resources. Handles are looked up first; a
 * null handle, a failed lookup or an invalid resource ends as a null QImage, which WindowIconOf
 * leaves out of the icon.
 */
#include "platform/qt/ImageConversion.h"

#include <QPixmap>

#include "platform/core/ResourceData.h"
#include "platform/core/Resources.h"
#include "platform/qt/ColorMapping.h"

QImage ImageFromResource(const ImageResource& image) {
  if (!IsValidImage(image)) return QImage();
  QImage result(image.width, image.height, QImage::Format_ARGB32);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      QColor color = ColorFromColorRef(ImagePixel(image, x, y));
      // Only alpha changes: ARGB32 is not premultiplied, so a masked pixel keeps its colour
      // values.
      if (IsTransparentPixel(image, x, y)) color.setAlpha(0);
      result.setPixelColor(x, y, color);
    }
  }
  return result;
}

QImage ImageOfIcon(HICON icon) {
  const ImageResource* image = icon != nullptr ? FindIconImage(icon) : nullptr;
  return image != nullptr ? ImageFromResource(*image) : QImage();
}

QImage ImageOfBitmap(HBITMAP bitmap) {
  const ImageResource* image = bitmap != nullptr ? FindBitmapImage(bitmap) : nullptr;
  return image != nullptr ? ImageFromResource(*image) : QImage();
}

QIcon WindowIconOf(HICON big, HICON small) {
  QIcon icon;
  // With no usable image from either handle the icon stays null.
  for (HICON handle : {big, small}) {
    const QImage image = ImageOfIcon(handle);
    if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}
