// The records the resources are written as: dialog templates, menu
// templates, strings, bitmaps and icons. The program's own resource data
// fills a ResourceRegistry with them at start (ResourceRegistry.h); the
// window layer, the menus and the backend read them back by numeric id.
#pragma once

#include <string>
#include <vector>

#include "platform/core/WinTypes.h"

// One control of a dialog template. Template order is creation order, z-order
// and tab order.
struct DialogItemTemplate {
  std::string className;  // "Button", "Edit", "Static", "ComboBox", "msctls_trackbar32", "msctls_updown32"
  std::string text;       // caption or initial text
  int id = 0;             // -1 for a control that is never looked up (IDC_STATIC)
  DWORD style = 0;        // the full style: WS_CHILD, WS_VISIBLE and the class's own bits
  DWORD exStyle = 0;
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  UINT imageId = 0;       // the icon or bitmap a static shows; 0 for none
};

struct DialogTemplate {
  std::string caption;
  DWORD style = 0;
  DWORD exStyle = 0;
  std::string fontName;   // "MS Shell Dlg"
  int pointSize = 8;
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  UINT menuId = 0;        // 0: no menu
  std::vector<DialogItemTemplate> items;
};

// One menu item; an item with MF_POPUP holds its submenu's items.
struct MenuTemplateItem {
  UINT id = 0;
  std::string caption;
  UINT flags = 0;  // MF_STRING, MF_SEPARATOR, MF_POPUP, MF_CHECKED, MF_GRAYED...
  std::vector<MenuTemplateItem> items;
};

// A menu bar: its top-level items.
struct MenuTemplate {
  std::vector<MenuTemplateItem> items;
};

// A bitmap or an icon: either up to 16 palette colours with one palette
// index per pixel, or one RGB colour per pixel. Rows run top to bottom.
struct ImageResource {
  int width = 0;
  int height = 0;
  std::vector<COLORREF> palette;  // at most 16 colours, with `indices`
  std::vector<BYTE> indices;      // width * height palette indices
  std::vector<COLORREF> pixels;   // or width * height colours
  std::vector<BYTE> mask;         // empty, or width * height: 1 = transparent (icons)
};

// Images larger than this are refused (icons are 32 x 32, bitmaps 32 x 32).
constexpr int kMaxImageSide = 4096;

// True when the image is one of the two forms above with every size right,
// every index inside the palette and every mask entry 0 or 1, so that
// ImagePixel never reads out of bounds.
bool IsValidImage(const ImageResource& image);
// The colour at x, y of a valid image; 0 outside it.
COLORREF ImagePixel(const ImageResource& image, int x, int y);
bool IsTransparentPixel(const ImageResource& image, int x, int y);

// True when only popup items hold items and no item is both a popup and a
// separator, so that LoadMenu builds exactly what the template says.
bool IsValidMenuTemplate(const MenuTemplate& menu);
