// Fonts, brushes and device contexts as records.
//
// Nothing is drawn here: a font is a face, a size and a weight; a brush is a
// colour; a device context (HDC) records what paint code did with it (colours
// set, icons drawn, rectangles filled), so that tests and the backend can read
// it afterwards. Text metrics are the backend's business.
//
// Handles are numbers handed out once; a stale handle finds nothing and
// calls on it fail harmlessly. Stock objects, system colour brushes and the
// icons and bitmaps of the resources are shared: DeleteObject leaves them
// alone. Everything here belongs to the user-interface thread.
#pragma once

#include <string>
#include <vector>

#include "platform/core/WinTypes.h"

constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;

struct FontRecord {
  std::string face;         // "Arial"; empty: the system's default face
  int pointSizeTenths = 0;  // 200 = 20 points
  int weight = FW_NORMAL;
};

struct BrushRecord {
  bool hollow = false;  // NULL_BRUSH: paints nothing
  COLORREF color = 0;
};

// Fails (nullptr) for a size that is not positive.
HFONT CreateFontFromRecord(const FontRecord& font);
HBRUSH CreateSolidBrush(COLORREF color);
// TRUE when the object was deleted or is a shared one (left alone); FALSE for
// an unknown handle.
BOOL DeleteObject(HGDIOBJ object);
bool GetFontRecord(HFONT font, FontRecord* record);
bool GetBrushRecord(HBRUSH brush, BrushRecord* record);
// False for an unknown or hollow brush.
bool GetBrushColor(HBRUSH brush, COLORREF* color);

// Stock objects (Win32 numbers).
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int SYSTEM_FONT = 13;
constexpr int DEFAULT_GUI_FONT = 17;
// nullptr for a number that is not one of the above.
HGDIOBJ GetStockObject(int object);

// System colours (Win32 numbers) with fixed values: a light grey dialog
// face, black text on white windows.
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_3DFACE = COLOR_BTNFACE;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
// Black for an unknown index.
COLORREF GetSysColor(int index);
// A shared brush of that colour; nullptr for an unknown index.
HBRUSH GetSysColorBrush(int index);

// ---- Device contexts.

constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// One thing paint code did with a device context, in order.
struct DCOperation {
  enum class Kind { SetBkColor, SetTextColor, SetBkMode, SelectObject, DrawIcon, FillRect };
  Kind kind = Kind::SetBkColor;
  COLORREF color = 0;      // SetBkColor, SetTextColor; FillRect: the brush's colour
  int mode = 0;            // SetBkMode
  HGDIOBJ object = nullptr;  // SelectObject
  int x = 0, y = 0;        // DrawIcon
  UINT iconId = 0;         // DrawIcon: the icon's resource id
  RECT rect;               // FillRect
};

// What a device context holds now and what was done with it.
struct DCRecord {
  HWND window = nullptr;
  COLORREF bkColor = 0x00FFFFFFu;  // white
  COLORREF textColor = 0;          // black
  int bkMode = OPAQUE;
  HFONT font = nullptr;    // selected font; nullptr: the window's font
  HBRUSH brush = nullptr;  // selected brush
  std::vector<DCOperation> operations;
};

// Why a device context is made: a paint (BeginPaint) leaves its record as the
// window's last paint when it is released; one lent to a control-colour
// message (WM_CTLCOLOR...) does not.
enum class DCPurpose { Paint, ControlColor };

HDC CreateRecordingDC(HWND window, DCPurpose purpose = DCPurpose::Paint);
// Ends the device context and hands back its record (empty for an unknown
// handle).
DCRecord ReleaseRecordingDC(HDC dc);
const DCRecord* FindDCRecord(HDC dc);
// The record of the window's last released paint; nullptr when it has none.
const DCRecord* LastPaintRecord(HWND window);
// Drops the window's last paint (when the window is destroyed).
void ForgetPaintRecord(HWND window);

// Win32 calls on a device context. The setters return the previous value, or
// CLR_INVALID / 0 / nullptr for an unknown handle.
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
int SetBkMode(HDC dc, int mode);
// Selects a font or a brush; returns the one selected before (nullptr at
// first), nullptr when the device context or the object is unknown.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// Records the icon's resource id at x, y (the icon's top left corner).
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
// Records the rectangle and the brush's colour (FillRect returns int on
// Win32: non-zero on success).
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);

// ---- Icons and bitmaps of the resources (Resources.h loads them).

// The one shared handle of a resource icon or bitmap id; made on first use.
// nullptr for id 0.
HICON SharedIconHandle(UINT resourceId);
HBITMAP SharedBitmapHandle(UINT resourceId);
// The resource id behind a handle; 0 for an unknown handle.
UINT IconIdOf(HICON icon);
UINT BitmapIdOf(HBITMAP bitmap);
