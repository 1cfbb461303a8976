/*
 * Checks the table of fonts, brushes and stock objects, and the device contexts that record what
 * is done to them. Fonts and brushes are made through owning wrappers and then looked up by
 * handle, so a test can see both what a handle stands for and when it stops working. A device
 * context is created for a window, changed or drawn on, and then released, which hands back its
 * record; one made for painting also leaves that record to be fetched by window. That kept record
 * outlives the context, so the tests that fetch it forget it before they end.
 */
#include "platform/core/Gdi.h"

#include <gtest/gtest.h>

#include "platform/core/CBrush.h"
#include "platform/core/CDC.h"
#include "platform/core/CFont.h"
#include "platform/core/Resources.h"

namespace {

// The number serves only as a key for the records; no window is created for it. Each test that
// needs one takes its own number, so records cannot mix.
HWND SomeWindow(std::uintptr_t n) { return reinterpret_cast<HWND>(n); }

TEST(Gdi, APointFontKeepsItsFaceSizeAndWeight) {
  CFont font;
  // The size is in tenths of a point, so 200 is a 20 point font, and the record keeps the tenths.
  ASSERT_TRUE(font.CreatePointFont(200, "Arial"));
  FontRecord record;
  ASSERT_TRUE(GetFontRecord(font, &record));
  EXPECT_EQ(record.face, "Arial");
  EXPECT_EQ(record.pointSizeTenths, 200);
  EXPECT_EQ(record.weight, FW_NORMAL);
}

TEST(Gdi, AFontWrapperThatHoldsAFontKeepsIt) {
  CFont font;
  ASSERT_TRUE(font.CreatePointFont(400, "Arial"));
  const HFONT first = font;
  // The wrapper is not empty, so this create is refused. The same handle and the size of 400, not
  // 50, show that the first font was left alone.
  EXPECT_FALSE(font.CreatePointFont(50, "Arial"));
  EXPECT_EQ(static_cast<HFONT>(font), first);
  FontRecord record;
  ASSERT_TRUE(GetFontRecord(first, &record));
  EXPECT_EQ(record.pointSizeTenths, 400);
}

TEST(Gdi, AFontOfNoSizeFails) {
  CFont font;
  EXPECT_FALSE(font.CreatePointFont(0, "Arial"));
  EXPECT_EQ(font.GetSafeHandle(), nullptr);
  // The size rule also holds below the wrapper: a record with a negative size gives a null handle.
  EXPECT_EQ(CreateFontFromRecord({"Arial", -10, FW_NORMAL}), nullptr);
}

TEST(Gdi, AWrapperDeletesItsObjectUnlessDetached) {
  HFONT deletedWithWrapper = nullptr;
  HFONT detached = nullptr;
  {
    CFont a;
    CFont b;
    a.CreatePointFont(100, "Arial");
    b.CreatePointFont(100, "Arial");
    // Both handles are copied out so that they can still be looked up after the wrappers are gone.
    deletedWithWrapper = a;
    // Detach gives up ownership, so the destructor of b leaves this font alive and the test has to
    // delete it itself.
    detached = static_cast<HFONT>(b.Detach());
  }
  FontRecord record;
  EXPECT_FALSE(GetFontRecord(deletedWithWrapper, &record));
  EXPECT_TRUE(GetFontRecord(detached, &record));
  EXPECT_TRUE(DeleteObject(detached));
  EXPECT_FALSE(DeleteObject(detached)) << "a stale handle";
  EXPECT_FALSE(DeleteObject(nullptr));
}

TEST(Gdi, ASolidBrushKeepsItsColour) {
  CBrush white;
  ASSERT_TRUE(white.CreateSolidBrush(RGB(255, 255, 255)));
  // As with fonts, a wrapper that already holds a brush refuses a second one; the colour read
  // below is still white.
  EXPECT_FALSE(white.CreateSolidBrush(RGB(0, 0, 0)));
  COLORREF color = 0;
  ASSERT_TRUE(GetBrushColor(white, &color));
  EXPECT_EQ(color, RGB(255, 255, 255));
  CBrush red(RGB(255, 0, 0));
  ASSERT_TRUE(GetBrushColor(red, &color));
  EXPECT_EQ(color, RGB(255, 0, 0));
}

TEST(Gdi, StockObjectsAreSharedAndSurviveDeletion) {
  struct Case {
    int object;
    COLORREF color;
  };
  const Case brushes[] = {{WHITE_BRUSH, RGB(255, 255, 255)}, {LTGRAY_BRUSH, RGB(192, 192, 192)},
                          {GRAY_BRUSH, RGB(128, 128, 128)},   {DKGRAY_BRUSH, RGB(64, 64, 64)},
                          {BLACK_BRUSH, RGB(0, 0, 0)}};
  for (const Case& c : brushes) {
    const HGDIOBJ brush = GetStockObject(c.object);
    EXPECT_EQ(GetStockObject(c.object), brush);
    // Deleting a stock object reports success but has no effect; the lookup that follows is what
    // proves the brush survived.
    EXPECT_TRUE(DeleteObject(brush));
    // Starts at a value that no case expects, so black, which is 0, cannot match by accident.
    COLORREF color = 1;
    ASSERT_TRUE(GetBrushColor(static_cast<HBRUSH>(brush), &color)) << c.object;
    EXPECT_EQ(color, c.color) << c.object;
  }
  BrushRecord hollow;
  // The null brush has a record, marked hollow, but no colour. Code that needs a colour must
  // therefore handle a failed GetBrushColor on a valid brush.
  ASSERT_TRUE(GetBrushRecord(static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)), &hollow));
  EXPECT_TRUE(hollow.hollow);
  COLORREF none = 0;
  EXPECT_FALSE(GetBrushColor(static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)), &none));
  FontRecord font;
  ASSERT_TRUE(GetFontRecord(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)), &font));
  EXPECT_EQ(font.face, "MS Shell Dlg");
  EXPECT_EQ(GetStockObject(99), nullptr);
}

TEST(Gdi, SystemColourBrushesMatchTheirColours) {
  for (int index : {COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_BTNFACE, COLOR_BTNTEXT, COLOR_GRAYTEXT}) {
    const HBRUSH brush = GetSysColorBrush(index);
    // Asking twice gives the same handle, so the brush is shared and not made anew for the caller.
    EXPECT_EQ(GetSysColorBrush(index), brush);
    COLORREF color = 1;
    ASSERT_TRUE(GetBrushColor(brush, &color)) << index;
    EXPECT_EQ(color, GetSysColor(index)) << index;
  }
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
  EXPECT_EQ(GetSysColorBrush(77), nullptr);
}

TEST(Gdi, HandlesOfOneKindFindNothingOfAnother) {
  CBrush brush(RGB(1, 2, 3));
  CFont font;
  font.CreatePointFont(100, "Arial");
  FontRecord fontRecord;
  BrushRecord brushRecord;
  // The casts get the wrong kind of handle past the compiler, so the lookup itself has to check
  // what kind of object the handle names.
  EXPECT_FALSE(GetFontRecord(reinterpret_cast<HFONT>(static_cast<HBRUSH>(brush)), &fontRecord));
  EXPECT_FALSE(GetBrushRecord(reinterpret_cast<HBRUSH>(static_cast<HFONT>(font)), &brushRecord));
}

TEST(Gdi, ADeviceContextStartsBlackOnWhiteAndReturnsPreviousValues) {
  const HDC dc = CreateRecordingDC(SomeWindow(0x501), DCPurpose::ControlColor);
  EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
  EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
  EXPECT_EQ(SetBkColor(dc, RGB(1, 1, 1)), RGB(255, 255, 255));
  // Each setter returns the value it replaced, so this call gives back the colour set one line
  // earlier.
  EXPECT_EQ(SetBkColor(dc, RGB(2, 2, 2)), RGB(1, 1, 1));
  EXPECT_EQ(SetTextColor(dc, RGB(9, 9, 9)), RGB(0, 0, 0));
  EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
  // A refused mode returns 0 and leaves the mode as it was: the record below still says
  // TRANSPARENT.
  EXPECT_EQ(SetBkMode(dc, 7), 0) << "not a mode";
  const DCRecord record = ReleaseRecordingDC(dc);
  EXPECT_EQ(record.bkColor, RGB(2, 2, 2));
  EXPECT_EQ(record.textColor, RGB(9, 9, 9));
  EXPECT_EQ(record.bkMode, TRANSPARENT);
  // Two background colours, one text colour and one accepted mode make four. Reading a colour or
  // passing a bad mode records nothing.
  EXPECT_EQ(record.operations.size(), 4u);
}

TEST(Gdi, APaintRecordsWhatWasDrawnInOrder) {
  // The resources are shared by the whole program, so they are emptied before and after to keep
  // icon 128 out of other tests.
  TheResources().Clear();
  ImageResource icon;
  icon.width = 1;
  icon.height = 1;
  icon.pixels = {0};
  ASSERT_TRUE(TheResources().AddIcon(128, icon));
  const HWND window = SomeWindow(0x502);
  CBrush white(RGB(255, 255, 255));

  // No purpose is given, and the record is later found as the window's last paint, so painting is
  // the default.
  CDC dc(CreateRecordingDC(window));
  const RECT client{0, 0, 160, 100};
  dc.FillRect(&client, &white);
  EXPECT_TRUE(dc.DrawIcon(64, 34, LoadIcon(128)));
  EXPECT_FALSE(dc.DrawIcon(0, 0, nullptr)) << "no icon, nothing drawn";
  // A fill without a brush is not recorded either, which is why four drawing calls leave two
  // operations.
  dc.FillRect(&client, nullptr);
  // The context is detached first so that the wrapper no longer holds it when it goes out of
  // scope.
  ReleaseRecordingDC(dc.Detach());

  const DCRecord* paint = LastPaintRecord(window);
  ASSERT_NE(paint, nullptr);
  ASSERT_EQ(paint->operations.size(), 2u);
  EXPECT_EQ(paint->operations[0].kind, DCOperation::Kind::FillRect);
  EXPECT_EQ(paint->operations[0].rect, client);
  EXPECT_EQ(paint->operations[0].color, RGB(255, 255, 255));
  EXPECT_EQ(paint->operations[1].kind, DCOperation::Kind::DrawIcon);
  EXPECT_EQ(paint->operations[1].x, 64);
  EXPECT_EQ(paint->operations[1].y, 34);
  EXPECT_EQ(paint->operations[1].iconId, 128u);

  ForgetPaintRecord(window);
  EXPECT_EQ(LastPaintRecord(window), nullptr);
  TheResources().Clear();
}

TEST(Gdi, OnlyAPaintIsKeptAsTheWindowsLastPaint) {
  const HWND window = SomeWindow(0x503);
  const HDC paint = CreateRecordingDC(window, DCPurpose::Paint);
  SetTextColor(paint, RGB(3, 3, 3));
  ReleaseRecordingDC(paint);
  // Released after the paint and for the same window, yet the kept record must still show the text
  // colour 3, 3, 3.
  const HDC colour = CreateRecordingDC(window, DCPurpose::ControlColor);
  SetTextColor(colour, RGB(4, 4, 4));
  ReleaseRecordingDC(colour);
  ASSERT_NE(LastPaintRecord(window), nullptr);
  EXPECT_EQ(LastPaintRecord(window)->textColor, RGB(3, 3, 3));
  ForgetPaintRecord(window);
}

TEST(Gdi, SelectingObjectsReturnsTheOneSelectedBefore) {
  const HDC dc = CreateRecordingDC(SomeWindow(0x504), DCPurpose::ControlColor);
  CFont a, b;
  a.CreatePointFont(100, "Arial");
  b.CreatePointFont(200, "Arial");
  CBrush brush(RGB(5, 5, 5));
  // A new context has no font selected, so the first selection returns null although it succeeds.
  EXPECT_EQ(SelectObject(dc, a), nullptr);
  EXPECT_EQ(SelectObject(dc, b), a.GetSafeHandle());
  EXPECT_EQ(SelectObject(dc, brush), nullptr) << "brushes are selected apart from fonts";
  EXPECT_EQ(FindDCRecord(dc)->font, static_cast<HFONT>(b));
  EXPECT_EQ(FindDCRecord(dc)->brush, static_cast<HBRUSH>(brush));
  // An unknown handle also gives null, so null alone does not tell a failure from a first
  // selection.
  EXPECT_EQ(SelectObject(dc, reinterpret_cast<HGDIOBJ>(0xDEAD0000)), nullptr);
  ReleaseRecordingDC(dc);
}

TEST(Gdi, AnEndedDeviceContextFailsHarmlessly) {
  const HDC dc = CreateRecordingDC(SomeWindow(0x505), DCPurpose::ControlColor);
  ReleaseRecordingDC(dc);
  const RECT r{0, 0, 1, 1};
  EXPECT_EQ(FindDCRecord(dc), nullptr);
  // The failure value depends on the call: CLR_INVALID for colours, 0 for modes and fills, null
  // for selections.
  EXPECT_EQ(SetBkColor(dc, 0), CLR_INVALID);
  EXPECT_EQ(GetBkColor(dc), CLR_INVALID);
  EXPECT_EQ(SetTextColor(dc, 0), CLR_INVALID);
  EXPECT_EQ(GetTextColor(dc), CLR_INVALID);
  EXPECT_EQ(SetBkMode(dc, OPAQUE), 0);
  EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_BRUSH)), nullptr);
  EXPECT_EQ(FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))), 0);
  // A second release is allowed and gives a record without operations.
  EXPECT_TRUE(ReleaseRecordingDC(dc).operations.empty());
}

}  // namespace
