/*
 * Checks image and menu records and reads single pixels out of images. IsValidImage settles the
 * form of an image and the size of its arrays, while ImagePixel and IsTransparentPixel turn x, y
 * into one index that serves indices, pixels and mask alike. The pixel readers repeat the bounds
 * checks, so an image that was not validated gives 0 or false instead of a read past the end.
 */
#include "platform/core/ResourceData.h"

#include "platform/core/Menu.h"

namespace {

bool InsideImage(const ImageResource& image, int x, int y) {
  return x >= 0 && y >= 0 && x < image.width && y < image.height;
}

// Rows follow one another: in an image 32 wide, x = 3, y = 2 is entry 2 * 32 + 3 = 67. Call it
// only after InsideImage, as a negative coordinate would turn into a huge index.
std::size_t PixelIndex(const ImageResource& image, int x, int y) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x);
}

bool IsValidMenuItems(const std::vector<MenuTemplateItem>& items) {
  for (const MenuTemplateItem& item : items) {
    const bool popup = (item.flags & MF_POPUP) != 0;
    if (!popup && !item.items.empty()) return false;
    if (popup && (item.flags & MF_SEPARATOR) != 0) return false;
    // Submenus obey the same rules at every depth. A popup with no items passes.
    if (!IsValidMenuItems(item.items)) return false;
  }
  return true;
}

}  // namespace

bool IsValidImage(const ImageResource& image) {
  // Sides are checked before they are multiplied, so count is at most 4096 * 4096 = 16777216 and
  // negative sizes never reach the cast.
  if (image.width <= 0 || image.height <= 0 || image.width > kMaxImageSide || image.height > kMaxImageSide) {
    return false;
  }
  const std::size_t count = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
  // The palette alone decides the form; the arrays of the other form must then be empty, so that
  // no image can be read two ways.
  const bool paletted = !image.palette.empty();
  if (paletted) {
    if (image.palette.size() > 16 || image.indices.size() != count || !image.pixels.empty()) return false;
    for (BYTE index : image.indices) {
      if (index >= image.palette.size()) return false;
    }
  } else if (image.pixels.size() != count || !image.indices.empty()) {
    return false;
  }
  if (!image.mask.empty()) {
    if (image.mask.size() != count) return false;
    for (BYTE bit : image.mask) {
      if (bit > 1) return false;
    }
  }
  return true;
}

COLORREF ImagePixel(const ImageResource& image, int x, int y) {
  if (!InsideImage(image, x, y)) return 0;
  const std::size_t i = PixelIndex(image, x, y);
  if (!image.palette.empty()) {
    return i < image.indices.size() && image.indices[i] < image.palette.size() ? image.palette[image.indices[i]] : 0;
  }
  return i < image.pixels.size() ? image.pixels[i] : 0;
}

bool IsTransparentPixel(const ImageResource& image, int x, int y) {
  // An image without a mask is opaque everywhere, and points outside the image do not count as
  // transparent.
  if (!InsideImage(image, x, y) || image.mask.empty()) return false;
  const std::size_t i = PixelIndex(image, x, y);
  return i < image.mask.size() && image.mask[i] != 0;
}

bool IsValidMenuTemplate(const MenuTemplate& menu) { return IsValidMenuItems(menu.items); }
