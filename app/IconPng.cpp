// velta-icon FILE SIZE: writes the program's icon (resource 128) as a PNG of
// SIZE x SIZE pixels, scaled by whole pixels, for the desktop entry.
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>

#include "platform/core/Resources.h"
#include "platform/qt/ImageConversion.h"
#include "resources/ResourceIds.h"
#include "resources/VeltaResources.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: velta-icon FILE SIZE\n", stderr);
    return 64;
  }
  const int size = std::atoi(argv[2]);
  if (size <= 0 || size > 1024 || !RegisterVeltaResources()) return 1;
  const QImage icon = ImageOfIcon(LoadIcon(IDR_MAINFRAME));
  if (icon.isNull()) return 1;
  const QImage scaled = icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  return scaled.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
