// The program's icon and bitmap resources as Qt images: palette or RGB
// pixels, with the icon mask as transparency.
#pragma once

#include <QIcon>
#include <QImage>

#include "platform/core/WinTypes.h"

struct ImageResource;

// A null image for an invalid resource.
QImage ImageFromResource(const ImageResource& image);
// The image behind an icon or bitmap handle; a null image for an unknown one.
QImage ImageOfIcon(HICON icon);
QImage ImageOfBitmap(HBITMAP bitmap);
// A window icon from the window's big and small icons (either may be null).
QIcon WindowIconOf(HICON big, HICON small);
