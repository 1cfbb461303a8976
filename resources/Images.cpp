// The pictures of the program's icon and of the MUTE button's two bitmaps,
// 32 x 32 pixels in the 16 standard colours, one character per pixel:
//   K black   g grey   s light grey   W white   N navy   Y yellow   . transparent (icon only)
#include "resources/ResourceParts.h"

#include <cstddef>
#include <iterator>

namespace {

// The 16 standard colours, in their usual palette order.
constexpr COLORREF StandardPalette[16] = {
    RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
    RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
    RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
    RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255),
};

constexpr int ImageSide = 32;

// The palette index a picture character stands for; '.' (transparent) uses black under the mask.
BYTE PaletteIndexOf(char c) {
  switch (c) {
    case 'g': return 8;
    case 's': return 7;
    case 'W': return 15;
    case 'N': return 4;
    case 'Y': return 11;
    default: return 0;  // 'K' and '.'
  }
}

ImageResource ImageFromRows(const char* const (&rows)[ImageSide], bool withMask) {
  ImageResource image;
  image.width = ImageSide;
  image.height = ImageSide;
  image.palette.assign(std::begin(StandardPalette), std::end(StandardPalette));
  image.indices.reserve(ImageSide * ImageSide);
  if (withMask) image.mask.reserve(ImageSide * ImageSide);
  for (const char* row : rows) {
    for (int x = 0; x < ImageSide; ++x) {
      image.indices.push_back(PaletteIndexOf(row[x]));
      if (withMask) image.mask.push_back(row[x] == '.' ? 1 : 0);
    }
  }
  return image;
}

// A white loudspeaker with a black cross beside it, on grey, in a pressed-in
// frame (dark above and left, light below and right; the face one pixel down
// and right, as a pressed button shows it).
constexpr const char* MuteOnRows[ImageSide] = {
    "gggggggggggggggggggggggggggggggg",
    "gKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKW",
    "gKsssssssssssssssssssssssssssssW",
    "gKsssssssssssssssssssssssssssssW",
    "gKsssssssssssssssssssssssssssssW",
    "gKsssssssssssssssssssssssssssssW",
    "gKsssssssssssssssKsssssssssssssW",
    "gKssssssssssssssKWKssssssssssssW",
    "gKsssssssssssssKWWKssssssssssssW",
    "gKssssssssssssKWWWKssssssssssssW",
    "gKssssssssssssKWWWKssssssssssssW",
    "gKsssssssssssKWWWWKssssssssssssW",
    "gKsssssKKKKKKWWWWWKssssssssssssW",
    "gKssssKWWWWWWWWWWWKssKKssssKKssW",
    "gKssssKWWWWWWWWWWWKsssKKssKKsssW",
    "gKssssKWWWWWWWWWWWKssssKKKKssssW",
    "gKssssKWWWWWWWWWWWKsssssKKsssssW",
    "gKssssKWWWWWWWWWWWKssssKKKKssssW",
    "gKssssKWWWWWWWWWWWKsssKKssKKsssW",
    "gKssssKWWWWWWWWWWWKssKKssssKKssW",
    "gKssssKWWWWWWWWWWWKssKssssssKssW",
    "gKsssssKKKKKKWWWWWKssssssssssssW",
    "gKsssssssssssKWWWWKssssssssssssW",
    "gKssssssssssssKWWWKssssssssssssW",
    "gKssssssssssssKWWWKssssssssssssW",
    "gKsssssssssssssKWWKssssssssssssW",
    "gKssssssssssssssKWKssssssssssssW",
    "gKsssssssssssssssKsssssssssssssW",
    "gKsssssssssssssssssssssssssssssW",
    "gKsssssssssssssssssssssssssssssW",
    "gKsssssssssssssssssssssssssssssW",
    "gWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
};

// The same loudspeaker with sound waves instead of the cross, in a raised
// frame (light above and left, dark below and right).
constexpr const char* MuteOffRows[ImageSide] = {
    "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
    "WsssssssssssssssssssssssssssssgK",
    "WsssssssssssssssssssssssssssssgK",
    "WsssssssssssssssssssssssssssssgK",
    "WsssssssssssssssssssssssssssssgK",
    "WsssssssssssssssKsssssssssssssgK",
    "WssssssssssssssKWKssssssssssssgK",
    "WsssssssssssssKWWKssssssssssssgK",
    "WssssssssssssKWWWKssssssKsssssgK",
    "WssssssssssssKWWWKsssssssKssssgK",
    "WsssssssssssKWWWWKssssKssKKsssgK",
    "WsssssKKKKKKWWWWWKssssKKssKsssgK",
    "WssssKWWWWWWWWWWWKssKssKssKKssgK",
    "WssssKWWWWWWWWWWWKssKKsKKssKssgK",
    "WssssKWWWWWWWWWWWKsssKssKssKssgK",
    "WssssKWWWWWWWWWWWKsssKssKssKssgK",
    "WssssKWWWWWWWWWWWKsssKssKssKssgK",
    "WssssKWWWWWWWWWWWKsssKssKssKssgK",
    "WssssKWWWWWWWWWWWKssKKsKKssKssgK",
    "WssssKWWWWWWWWWWWKssKssKssKKssgK",
    "WsssssKKKKKKWWWWWKssssKKssKsssgK",
    "WsssssssssssKWWWWKssssKssKKsssgK",
    "WssssssssssssKWWWKsssssssKssssgK",
    "WssssssssssssKWWWKssssssKsssssgK",
    "WsssssssssssssKWWKssssssssssssgK",
    "WssssssssssssssKWKssssssssssssgK",
    "WsssssssssssssssKsssssssssssssgK",
    "WsssssssssssssssssssssssssssssgK",
    "WsssssssssssssssssssssssssssssgK",
    "WsssssssssssssssssssssssssssssgK",
    "WggggggggggggggggggggggggggggggK",
    "WKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK",
};

// A page of cue lines with the current one marked.
constexpr const char* MainIconRows[ImageSide] = {
    "................................",
    "................................",
    ".....NNNNNNNNNNNNNNNNNNNNNN.....",
    "...NNNNNNNNNNNNNNNNNNNNNNNNNN...",
    "...NNNNNNNNNNNNNNNNNNNNNNNNNN...",
    "..NNNNNNNNNNNNNNNNNNNNNNNNNNNN..",
    "..NNNNNNNNNNNNNNNNNNNNNNNNNNNN..",
    "..NNNNNNNNNNNNNNNNNNNNNNNNNNNN..",
    "..NNNNNNNNNWWWWWWWWWWWWWWWWNNN..",
    "..NNNNNNNNNWWWWWWWWWWWWWWWWNNN..",
    "..NNNNNNNNNNNNNNNNNNNNNNNNNNNN..",
    "..NNNNNNNNNNNNNNNNNNNNNNNNNNNN..",
    "..NNNNYYNNNNNNNNNNNNNNNNNNNNNN..",
    "..NNNNYYYNNWWWWWWWWWWWWWWNNNNN..",
    "..NNNNYYYNNWWWWWWWWWWWWWWNNNNN..",
    "..NNNNYYNNNNNNNNNNNNNNNNNNNNNN..",
    "..NNNNNNNNNNNNNNNNNNNNNNNNNNNN..",
    "..NNNNNNNNNNNNNNNNNNNNNNNNNNNN..",
    "..NNNNNNNNNWWWWWWWWWWWWWWWWNNN..",
    "..NNNNNNNNNWWWWWWWWWWWWWWWWNNN..",
    "..NNNNNNNNNNNNNNNNNNNNNNNNNNNN..",
    "..NNNNNNNNNNNNNNNNNNNNNNNNNNNN..",
    "..NNNNNNNNNNNNNNNNNNNNNNNNNNNN..",
    "..NNNNNNNNNWWWWWWWWWWWNNNNNNNN..",
    "..NNNNNNNNNWWWWWWWWWWWNNNNNNNN..",
    "..NNNNNNNNNNNNNNNNNNNNNNNNNNNN..",
    "..NNNNNNNNNNNNNNNNNNNNNNNNNNNN..",
    "...NNNNNNNNNNNNNNNNNNNNNNNNNN...",
    "...NNNNNNNNNNNNNNNNNNNNNNNNNN...",
    ".....NNNNNNNNNNNNNNNNNNNNNN.....",
    "................................",
    "................................",
};

}  // namespace

ImageResource MuteOnBitmap() { return ImageFromRows(MuteOnRows, false); }
ImageResource MuteOffBitmap() { return ImageFromRows(MuteOffRows, false); }
ImageResource MainIcon() { return ImageFromRows(MainIconRows, true); }
