/*
 * Creates fonts, brushes, icons and bitmaps as entries of the one GdiTable and turns their numbers
 * into typed handles. Calls on a device context look up its record, change the current value there
 * and append an operation, so the record holds both the final state and the path to it. Calls that
 * fail append nothing. A context starts with CreateRecordingDC and ends with ReleaseRecordingDC;
 * its handle finds nothing afterwards.
 */
#include "platform/core/Gdi.h"

#include <utility>

#include "platform/core/GdiTable.h"

namespace {

GdiTable& Table() { return GdiTable::Instance(); }

// The number is only dressed up as a pointer type. It is a key for the table, not an address, and
// must not be dereferenced.
template <typename Handle>
Handle AsHandle(std::uintptr_t number) {
  return reinterpret_cast<Handle>(number);
}

// The kind is compared as well because the table holds all kinds together: a brush handle passed
// where a font is expected finds an entry, but counts as unknown.
GdiObject* FindOf(const void* handle, GdiObject::Kind kind) {
  GdiObject* object = Table().Find(handle);
  return object != nullptr && object->kind == kind ? object : nullptr;
}

GdiObject SolidBrush(COLORREF color) {
  GdiObject object;
  object.kind = GdiObject::Kind::Brush;
  object.brush.color = color;
  return object;
}

GdiObject Font(const char* face, int tenths, int weight) {
  GdiObject object;
  object.kind = GdiObject::Kind::Font;
  object.font = {face, tenths, weight};
  return object;
}

// GetSysColor answers black for an unknown index, which looks the same as a real black, so
// GetSysColorBrush needs this list to refuse one. A colour added to GetSysColor must be added here
// too, or it gets no brush.
bool IsKnownSysColor(int index) {
  switch (index) {
    case COLOR_WINDOW: case COLOR_WINDOWTEXT: case COLOR_HIGHLIGHT: case COLOR_HIGHLIGHTTEXT:
    case COLOR_BTNFACE: case COLOR_GRAYTEXT: case COLOR_BTNTEXT:
      return true;
    default:
      return false;
  }
}

void Record(DCRecord* dc, DCOperation operation) { dc->operations.push_back(std::move(operation)); }

}  // namespace

HFONT CreateFontFromRecord(const FontRecord& font) {
  if (font.pointSizeTenths <= 0) return nullptr;
  GdiObject object;
  object.kind = GdiObject::Kind::Font;
  object.font = font;
  return AsHandle<HFONT>(Table().Add(std::move(object)));
}

HBRUSH CreateSolidBrush(COLORREF color) { return AsHandle<HBRUSH>(Table().Add(SolidBrush(color))); }

BOOL DeleteObject(HGDIOBJ object) { return Table().Delete(object) ? TRUE : FALSE; }

bool GetFontRecord(HFONT font, FontRecord* record) {
  const GdiObject* object = FindOf(font, GdiObject::Kind::Font);
  // On failure the caller's record is left untouched.
  if (object == nullptr) return false;
  *record = object->font;
  return true;
}

bool GetBrushRecord(HBRUSH brush, BrushRecord* record) {
  const GdiObject* object = FindOf(brush, GdiObject::Kind::Brush);
  if (object == nullptr) return false;
  *record = object->brush;
  return true;
}

bool GetBrushColor(HBRUSH brush, COLORREF* color) {
  BrushRecord record;
  // A hollow brush does carry a colour value, 0, but it would read as black, so it is reported as
  // having none.
  if (!GetBrushRecord(brush, &record) || record.hollow) return false;
  *color = record.color;
  return true;
}

HGDIOBJ GetStockObject(int object) {
  using Kind = GdiObject::Kind;
  // The stock number is the key of the shared object. The function passed along runs on the first
  // request only; later requests get the same handle back.
  switch (object) {
    case WHITE_BRUSH: return AsHandle<HGDIOBJ>(Table().Shared(Kind::Brush, object, [] { return SolidBrush(RGB(255, 255, 255)); }));
    case LTGRAY_BRUSH: return AsHandle<HGDIOBJ>(Table().Shared(Kind::Brush, object, [] { return SolidBrush(RGB(192, 192, 192)); }));
    case GRAY_BRUSH: return AsHandle<HGDIOBJ>(Table().Shared(Kind::Brush, object, [] { return SolidBrush(RGB(128, 128, 128)); }));
    case DKGRAY_BRUSH: return AsHandle<HGDIOBJ>(Table().Shared(Kind::Brush, object, [] { return SolidBrush(RGB(64, 64, 64)); }));
    case BLACK_BRUSH: return AsHandle<HGDIOBJ>(Table().Shared(Kind::Brush, object, [] { return SolidBrush(RGB(0, 0, 0)); }));
    case NULL_BRUSH:
      return AsHandle<HGDIOBJ>(Table().Shared(Kind::Brush, object, [] {
        GdiObject hollow = SolidBrush(0);
        hollow.brush.hollow = true;
        return hollow;
      }));
    // The size is in tenths of a point: 100 is 10 points, and 80 below is 8 points.
    case SYSTEM_FONT: return AsHandle<HGDIOBJ>(Table().Shared(Kind::Font, object, [] { return Font("System", 100, FW_BOLD); }));
    case DEFAULT_GUI_FONT:
      return AsHandle<HGDIOBJ>(Table().Shared(Kind::Font, object, [] { return Font("MS Shell Dlg", 80, FW_NORMAL); }));
    default: return nullptr;
  }
}

COLORREF GetSysColor(int index) {
  switch (index) {
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_HIGHLIGHT: return RGB(0, 120, 215);
    case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
    case COLOR_BTNFACE: return RGB(240, 240, 240);
    case COLOR_GRAYTEXT: return RGB(109, 109, 109);
    default: return RGB(0, 0, 0);  // COLOR_WINDOWTEXT, COLOR_BTNTEXT, unknown
  }
}

HBRUSH GetSysColorBrush(int index) {
  // For COLOR_BTNFACE, index 15, the key is 1015 and the brush colour RGB(240, 240, 240).
  if (!IsKnownSysColor(index)) return nullptr;
  // Keyed apart from the stock brushes: system colours count from 1000.
  return AsHandle<HBRUSH>(
      Table().Shared(GdiObject::Kind::Brush, 1000 + index, [index] { return SolidBrush(GetSysColor(index)); }));
}

HDC CreateRecordingDC(HWND window, DCPurpose purpose) {
  DCRecord record;
  record.window = window;
  return AsHandle<HDC>(Table().AddDC(std::move(record), purpose));
}

DCRecord ReleaseRecordingDC(HDC dc) { return Table().ReleaseDC(dc); }

// The pointer leads into the table and is valid until ReleaseRecordingDC ends this context.
const DCRecord* FindDCRecord(HDC dc) { return Table().FindDC(dc); }

// The pointed-to record is overwritten when the window's next paint is released, and is gone after
// ForgetPaintRecord; copy it to compare two paints.
const DCRecord* LastPaintRecord(HWND window) { return Table().LastPaint(window); }

void ForgetPaintRecord(HWND window) { Table().ForgetPaint(window); }

namespace {

// Records a colour change of the paint code and answers the previous colour,
// as the two colour setters of a device context do.
COLORREF SetRecordedColor(HDC dc, DCOperation::Kind kind, COLORREF DCRecord::*field, COLORREF color) {
  DCRecord* record = Table().FindDC(dc);
  if (record == nullptr) return CLR_INVALID;
  DCOperation operation;
  operation.kind = kind;
  operation.color = color;
  Record(record, operation);
  // The member pointer chooses which colour to swap, so both setters share this code. A first
  // SetBkColor on a new context returns white, the default of bkColor.
  return std::exchange(record->*field, color);
}

}  // namespace

COLORREF SetBkColor(HDC dc, COLORREF color) {
  return SetRecordedColor(dc, DCOperation::Kind::SetBkColor, &DCRecord::bkColor, color);
}

COLORREF GetBkColor(HDC dc) {
  const DCRecord* record = Table().FindDC(dc);
  return record == nullptr ? CLR_INVALID : record->bkColor;
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
  return SetRecordedColor(dc, DCOperation::Kind::SetTextColor, &DCRecord::textColor, color);
}

COLORREF GetTextColor(HDC dc) {
  const DCRecord* record = Table().FindDC(dc);
  return record == nullptr ? CLR_INVALID : record->textColor;
}

int SetBkMode(HDC dc, int mode) {
  DCRecord* record = Table().FindDC(dc);
  // An unknown mode changes and records nothing. The answer 0 cannot be mistaken for a previous
  // mode, since the valid ones are 1 and 2.
  if (record == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  DCOperation operation;
  operation.kind = DCOperation::Kind::SetBkMode;
  operation.mode = mode;
  Record(record, operation);
  return std::exchange(record->bkMode, mode);
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  DCRecord* record = Table().FindDC(dc);
  const GdiObject* found = Table().Find(object);
  if (record == nullptr || found == nullptr) return nullptr;
  HGDIOBJ previous = nullptr;
  // Fonts and brushes have separate slots, so selecting a brush returns the previous brush and
  // leaves the font alone. Icons and bitmaps are turned away before anything is recorded.
  if (found->kind == GdiObject::Kind::Font) {
    previous = std::exchange(record->font, static_cast<HFONT>(object));
  } else if (found->kind == GdiObject::Kind::Brush) {
    previous = std::exchange(record->brush, static_cast<HBRUSH>(object));
  } else {
    return nullptr;
  }
  DCOperation operation;
  operation.kind = DCOperation::Kind::SelectObject;
  operation.object = object;
  Record(record, operation);
  return previous;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
  DCRecord* record = Table().FindDC(dc);
  const UINT iconId = IconIdOf(icon);
  if (record == nullptr || iconId == 0) return FALSE;
  DCOperation operation;
  operation.kind = DCOperation::Kind::DrawIcon;
  operation.x = x;
  operation.y = y;
  // The resource id is stored instead of the handle, so a reader of the record needs no lookup in
  // the table.
  operation.iconId = iconId;
  Record(record, operation);
  return TRUE;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  DCRecord* record = Table().FindDC(dc);
  BrushRecord fill;
  if (record == nullptr || rect == nullptr || !GetBrushRecord(brush, &fill)) return 0;
  // A hollow brush paints nothing, so nothing is recorded, yet the call counts as a success.
  if (fill.hollow) return 1;
  DCOperation operation;
  operation.kind = DCOperation::Kind::FillRect;
  operation.rect = *rect;
  // The colour is copied, so the record stays right when the brush is deleted later.
  operation.color = fill.color;
  Record(record, operation);
  return 1;
}

HICON SharedIconHandle(UINT resourceId) {
  if (resourceId == 0) return nullptr;
  // Icons and bitmaps are keyed by kind and id together: icon 7 and bitmap 7 are two objects. The
  // kind is not set in the function here because Shared sets it.
  return AsHandle<HICON>(Table().Shared(GdiObject::Kind::Icon, static_cast<int>(resourceId), [resourceId] {
    GdiObject object;
    object.resourceId = resourceId;
    return object;
  }));
}

HBITMAP SharedBitmapHandle(UINT resourceId) {
  if (resourceId == 0) return nullptr;
  return AsHandle<HBITMAP>(Table().Shared(GdiObject::Kind::Bitmap, static_cast<int>(resourceId), [resourceId] {
    GdiObject object;
    object.resourceId = resourceId;
    return object;
  }));
}

UINT IconIdOf(HICON icon) {
  const GdiObject* object = FindOf(icon, GdiObject::Kind::Icon);
  // 0 is free to mean unknown because SharedIconHandle makes no icon for id 0.
  return object == nullptr ? 0 : object->resourceId;
}

UINT BitmapIdOf(HBITMAP bitmap) {
  const GdiObject* object = FindOf(bitmap, GdiObject::Kind::Bitmap);
  return object == nullptr ? 0 : object->resourceId;
}
