/*
 * Registers dialogs, strings, menus and images under numeric ids in one shared registry and reads
 * them back through the find and load functions. Registration is where bad data is stopped: a
 * repeated id, a misshapen menu or an inconsistent image is refused, and a later load of a refused
 * image finds nothing. Loaded menus are separate objects that the caller destroys, whereas icons
 * and bitmaps have one lasting handle per id. Test images start from a small valid one that single
 * cases then damage.
 */
#include "platform/core/Resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Gdi.h"
#include "platform/core/Menu.h"

namespace {

// Style values are the window layer's; the registry only keeps the numbers.
constexpr DWORD kSomeStyle = 0x90C800C4u;

// The registry outlives each test, and an id can be registered just once per kind. Clearing it on
// both sides lets several tests use icon 128 and bitmap 131 without one seeing the other's
// entries.
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override { TheResources().Clear(); }
  void TearDown() override { TheResources().Clear(); }
};

// The indices run row by row, so pixel (x, y) is at y * width + x: (0, 1) is at 2, holds index 2
// and is grey.
ImageResource TwoByTwoPaletted() {
  ImageResource image;
  image.width = 2;
  image.height = 2;
  image.palette = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(128, 128, 128)};
  image.indices = {0, 1, 2, 1};
  return image;
}

MenuTemplateItem Popup(const char* caption, std::vector<MenuTemplateItem> items) {
  return {0, caption, MF_POPUP, std::move(items)};
}

MenuTemplateItem Command(UINT id, const char* caption, UINT flags = MF_STRING) { return {id, caption, flags, {}}; }

TEST_F(ResourcesTest, ADialogTemplateComesBackWithItsControlsInOrder) {
  DialogTemplate about;
  about.caption = "About Velta";
  about.style = kSomeStyle;
  about.fontName = "MS Shell Dlg";
  about.pointSize = 8;
  about.cx = 170;
  about.cy = 62;
  // The first control has id -1 and an image id as its last field. The id must come back signed,
  // not as a large unsigned number.
  about.items = {{"Static", "", -1, 0x50000003u, 0, 14, 14, 21, 20, 128},
                 {"Button", "OK", 1, 0x50030001u, 0, 113, 41, 50, 14, 0},
                 {"Static", "Static", 1000, 0x50020000u, 0, 43, 7, 120, 25, 0}};
  ASSERT_TRUE(TheResources().AddDialog(100, about));

  const DialogTemplate* found = FindDialogTemplate(100);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->caption, "About Velta");
  EXPECT_EQ(found->style, kSomeStyle);
  EXPECT_EQ(found->cx, 170);
  // Stops the test when the count is wrong, since the checks below index the items.
  ASSERT_EQ(found->items.size(), 3u);
  EXPECT_EQ(found->items[0].id, -1);
  EXPECT_EQ(found->items[0].imageId, 128u);
  EXPECT_EQ(found->items[1].text, "OK");
  EXPECT_EQ(found->items[2].id, 1000);
  EXPECT_EQ(FindDialogTemplate(102), nullptr);
}

TEST_F(ResourcesTest, AnIdIsRegisteredOncePerKind) {
  ASSERT_TRUE(TheResources().AddString(101, "About Velta..."));
  EXPECT_FALSE(TheResources().AddString(101, "Another")) << "the first one stays";
  EXPECT_TRUE(TheResources().AddDialog(101, DialogTemplate{})) << "kinds have their own ids";
  EXPECT_EQ(LoadString(101), "About Velta...");
}

TEST_F(ResourcesTest, StringsAreCutToTheCallersBuffer) {
  TheResources().AddString(32818, "Open a text file");
  // Filled with x, so a missing terminator would show in the comparison.
  char buffer[8] = "xxxxxxx";
  // Eight bytes hold seven characters and the terminator; the returned length leaves the
  // terminator out.
  EXPECT_EQ(LoadString(32818, buffer, sizeof buffer), 7);
  EXPECT_STREQ(buffer, "Open a ");
  char missing[4] = "xxx";
  // An unknown id returns 0 and still writes an empty string, so the caller never reads old buffer
  // contents.
  EXPECT_EQ(LoadString(4242, missing, sizeof missing), 0);
  EXPECT_STREQ(missing, "");
  EXPECT_EQ(LoadString(4242), "");
  // The string exists, so the 0 comes from the null buffer alone.
  EXPECT_EQ(LoadString(32818, nullptr, 10), 0);
}

TEST_F(ResourcesTest, LoadMenuBuildsTheNestedMenusOfTheTemplate) {
  MenuTemplate bar;
  // Three levels deep: the bar, its drop-down menus, and submenus inside them.
  bar.items = {Popup("File", {Popup("Cue file", {Command(32818, "Open Cue file"), Command(32820, "Shut Cue file", MF_GRAYED)}),
                              Popup("Delimiter", {Command(32780, " ")})}),
               Popup("Timing", {Popup("Countdown", {Command(32791, " ")}), Command(0, "", MF_SEPARATOR)})};
  ASSERT_TRUE(TheResources().AddMenu(129, bar));

  const HMENU menu = LoadMenu(129);
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(IsPopupMenu(menu)) << "a menu bar";
  ASSERT_EQ(GetMenuItemCount(menu), 2);
  const HMENU cueFile = GetSubMenu(GetSubMenu(menu, 0), 0);
  ASSERT_NE(cueFile, nullptr);
  EXPECT_EQ(GetMenuItemID(cueFile, 0), 32818u);
  // Compared for equality, so no flag besides the grey one may be set.
  EXPECT_EQ(GetMenuState(cueFile, 1, MF_BYPOSITION), MF_GRAYED);
  char caption[32];
  GetMenuString(menu, 1, caption, sizeof caption, MF_BYPOSITION);
  EXPECT_STREQ(caption, "Timing");
  // Path: position 1 of the bar is Timing, position 0 in it is Countdown, and that holds the one
  // command.
  EXPECT_EQ(GetMenuItemID(GetSubMenu(GetSubMenu(menu, 1), 0), 0), 32791u);
  EXPECT_EQ(GetMenuState(GetSubMenu(menu, 1), 1, MF_BYPOSITION), MF_SEPARATOR);

  const HMENU second = LoadMenu(129);
  EXPECT_NE(second, menu) << "every load makes a new menu";
  // The first menu goes before the second is examined, which would expose submenus shared between
  // the two.
  DestroyMenu(menu);
  EXPECT_EQ(GetMenuItemCount(second), 2) << "and each one lives on its own";
  DestroyMenu(second);
  EXPECT_EQ(LoadMenu(130), nullptr);
}

TEST_F(ResourcesTest, AMenuTemplateOfTheWrongShapeIsRefused) {
  MenuTemplate childrenWithoutPopup;
  childrenWithoutPopup.items = {{0, "File", MF_STRING, {Command(1, "x")}}};
  MenuTemplate popupSeparator;
  popupSeparator.items = {{0, "File", MF_POPUP | MF_SEPARATOR, {}}};
  // Both templates use fresh ids, so a refusal cannot come from an id already taken.
  EXPECT_FALSE(TheResources().AddMenu(1, childrenWithoutPopup));
  EXPECT_FALSE(TheResources().AddMenu(2, popupSeparator));
}

TEST_F(ResourcesTest, ImagesThatCouldBeReadOutOfBoundsAreRefused) {
  struct Case {
    const char* what;
    ImageResource image;
  };
  std::vector<Case> cases;
  // Each case gets its own copy of the valid image and damages it in one way, so its label names
  // the reason for the refusal.
  auto add = [&](const char* what, auto change) {
    ImageResource image = TwoByTwoPaletted();
    change(image);
    cases.push_back({what, image});
  };
  add("too few indices", [](ImageResource& i) { i.indices.pop_back(); });
  // The palette has three colours, so 2 is the last valid index.
  add("index past the palette", [](ImageResource& i) { i.indices[3] = 3; });
  // The indices still fit the longer palette; its length alone is wrong.
  add("seventeen colours", [](ImageResource& i) { i.palette.resize(17); });
  add("no size", [](ImageResource& i) { i.width = 0; });
  add("negative size", [](ImageResource& i) { i.height = -2; });
  add("huge", [](ImageResource& i) { i.width = 100000; });
  // Four pixels would be the right count, but an image may have a palette with indices or direct
  // pixels, not both.
  add("both forms", [](ImageResource& i) { i.pixels = {1, 2, 3, 4}; });
  add("mask too short", [](ImageResource& i) { i.mask = {0, 1}; });
  add("mask not 0 or 1", [](ImageResource& i) { i.mask = {0, 1, 2, 0}; });
  // The palette form is emptied first, so the fault is three pixels where 2 x 2 needs four.
  add("rgb of the wrong count", [](ImageResource& i) {
    i.palette.clear();
    i.indices.clear();
    i.pixels = {1, 2, 3};
  });
  for (Case& c : cases) {
    EXPECT_FALSE(IsValidImage(c.image)) << c.what;
    EXPECT_FALSE(TheResources().AddBitmap(131, c.image)) << c.what;
    EXPECT_FALSE(TheResources().AddIcon(128, c.image)) << c.what;
  }
  // The ids were tried for each case and must still be free of any image.
  EXPECT_EQ(LoadBitmap(131), nullptr);
  EXPECT_EQ(LoadIcon(128), nullptr);
}

TEST_F(ResourcesTest, PixelsAreReadThroughThePaletteOrDirectly) {
  const ImageResource paletted = TwoByTwoPaletted();
  ImageResource rgb;
  rgb.width = 2;
  rgb.height = 1;
  rgb.pixels = {RGB(1, 2, 3), RGB(4, 5, 6)};
  rgb.mask = {1, 0};
  ASSERT_TRUE(IsValidImage(paletted));
  ASSERT_TRUE(IsValidImage(rgb));
  EXPECT_EQ(ImagePixel(paletted, 1, 0), RGB(255, 255, 255));
  EXPECT_EQ(ImagePixel(paletted, 0, 1), RGB(128, 128, 128));
  // Without a check on x this would reach position 0 * 2 + 2, the grey pixel that starts the next
  // row, instead of giving 0.
  EXPECT_EQ(ImagePixel(paletted, 2, 0), 0u) << "outside";
  EXPECT_EQ(ImagePixel(rgb, 1, 0), RGB(4, 5, 6));
  EXPECT_TRUE(IsTransparentPixel(rgb, 0, 0));
  EXPECT_FALSE(IsTransparentPixel(rgb, 1, 0));
  EXPECT_FALSE(IsTransparentPixel(paletted, 0, 0)) << "no mask: opaque";
}

TEST_F(ResourcesTest, IconsAndBitmapsHaveOneSharedHandlePerId) {
  ASSERT_TRUE(TheResources().AddIcon(128, TwoByTwoPaletted()));
  ASSERT_TRUE(TheResources().AddBitmap(131, TwoByTwoPaletted()));

  const HICON icon = LoadIcon(128);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(LoadIcon(128), icon);
  EXPECT_EQ(IconIdOf(icon), 128u);
  // The same address is expected: the handle leads to the registry's own image, not to a copy.
  EXPECT_EQ(FindIconImage(icon), TheResources().FindIcon(128));
  // DeleteObject reports success, so code that tidies up after itself works unchanged, but the
  // shared handle stays usable.
  EXPECT_TRUE(DeleteObject(icon));
  EXPECT_EQ(IconIdOf(icon), 128u) << "a shared icon survives DeleteObject";

  const HBITMAP bitmap = LoadBitmap(131);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(LoadBitmap(131), bitmap);
  EXPECT_EQ(BitmapIdOf(bitmap), 131u);
  EXPECT_EQ(FindBitmapImage(bitmap)->width, 2);

  EXPECT_EQ(IconIdOf(reinterpret_cast<HICON>(bitmap)), 0u) << "a bitmap handle is no icon";
  // 131 is registered as a bitmap only, and the icon lookup must not find it.
  EXPECT_EQ(LoadIcon(131), nullptr);
  EXPECT_EQ(LoadBitmap(132), nullptr);
}

}  // namespace
