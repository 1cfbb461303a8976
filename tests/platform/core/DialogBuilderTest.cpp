// Dialogs built from templates: sizes in pixels, controls, font, menu,
// centring, and a main-window-like dialog driven modelessly.
#include <gtest/gtest.h>

#include "platform/core/Afx.h"
#include "platform/core/headless/HeadlessBackend.h"
#include "testing/SampleDialogs.h"

namespace {

constexpr UINT kMainId = 102;
constexpr UINT kMenuId = 129;
constexpr UINT kIconId = 128;

ImageResource OnePixel() {
  ImageResource image;
  image.width = image.height = 1;
  image.palette = {RGB(255, 255, 255)};
  image.indices = {0};
  return image;
}

// Holds a control for each case the tests look at: visible text, a hidden combo box, a disabled
// trackbar, a hidden up-down and an icon. Positions and sizes are in dialog units, and the order
// in items is the order of creation.
DialogTemplate MainLikeTemplate() {
  DialogTemplate dialog;
  dialog.caption = "Velta";
  dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | DS_SETFONT |
                 DS_FIXEDSYS | DS_3DLOOK;
  dialog.exStyle = WS_EX_TOPMOST | WS_EX_CLIENTEDGE | WS_EX_APPWINDOW;
  dialog.fontName = "MS Shell Dlg";
  dialog.pointSize = 8;
  dialog.cx = 389;
  dialog.cy = 225;
  DialogItemTemplate cueText{WC_EDIT, "", 1005,
                             WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_BORDER | WS_TABSTOP,
                             WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME, 7, 69, 230, 72, 0};
  // Without WS_VISIBLE the combo box starts hidden. Its 125 units are the height with the list
  // open.
  DialogItemTemplate fontSize{WC_COMBOBOX, "", 1009, WS_CHILD | CBS_DROPDOWNLIST | WS_VSCROLL,
                              WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME, 45, 10, 31, 125, 0};
  DialogItemTemplate progress{TRACKBAR_CLASS, "", 1013, WS_CHILD | WS_VISIBLE | WS_DISABLED | TBS_NOTICKS | TBS_BOTH,
                              WS_EX_STATICEDGE, 155, 7, 63, 18, 0};
  DialogItemTemplate spin{UPDOWN_CLASS, "", 1002, WS_CHILD | UDS_HORZ | UDS_ARROWKEYS | UDS_SETBUDDYINT, 0, 7, 28,
                          22, 18, 0};
  // The last field names the icon resource to show; the other items leave it at 0.
  DialogItemTemplate icon{WC_STATIC, "", IDC_STATIC, WS_CHILD | WS_VISIBLE | SS_ICON, 0, 14, 14, 21, 20, kIconId};
  dialog.items = {cueText, fontSize, progress, spin, icon};
  return dialog;
}

class DialogBuilderTest : public ::testing::Test {
 protected:
  // Everything a dialog refers to has to be in the store before the dialog is created: the icon is
  // loaded with the controls, and the menu in MainLikeDialog's OnInitDialog.
  void SetUp() override {
    ASSERT_TRUE(TheResources().AddDialog(kMainId, MainLikeTemplate()));
    ASSERT_TRUE(TheResources().AddIcon(kIconId, OnePixel()));
    MenuTemplate menu;
    MenuTemplateItem file{0, "File", MF_POPUP, {MenuTemplateItem{32818, "Open Cue file", MF_STRING, {}}}};
    menu.items = {file};
    ASSERT_TRUE(TheResources().AddMenu(kMenuId, menu));
  }
  // Empties the shared store, so the next test does not meet entries left by this one.
  void TearDown() override { TheResources().Clear(); }

  SampleResources sample;
  HeadlessBackend backend;
};

TEST_F(DialogBuilderTest, TemplateSizeInDialogUnitsIsTheClientSizeInPixels) {
  CDialog dialog(kMainId);
  ASSERT_TRUE(dialog.Create(kMainId));
  RECT client;
  dialog.GetClientRect(&client);
  // Both products are fractions and are rounded to the nearest pixel: 583.5 gives 584 and 365.625
  // gives 366.
  EXPECT_EQ(client, (RECT{0, 0, 584, 366}));  // 389 x 6 / 4, 225 x 13 / 8
  RECT window;
  dialog.GetWindowRect(&window);
  EXPECT_EQ(window.Width(), 584 + 12);       // sizing frame 4 and client edge 2 on each side
  EXPECT_EQ(window.Height(), 366 + 12 + 23);  // and the caption
}

TEST_F(DialogBuilderTest, ControlsAreMadeInTemplateOrderAtTheirPixelPlaces) {
  CDialog dialog(kMainId);
  ASSERT_TRUE(dialog.Create(kMainId));
  ASSERT_EQ(GetChildCount(dialog.m_hWnd), 5);
  EXPECT_EQ(GetDlgCtrlID(GetChildAt(dialog.m_hWnd, 0)), 1005);
  EXPECT_EQ(GetDlgCtrlID(GetChildAt(dialog.m_hWnd, 3)), 1002);
  RECT cue;
  GetWindowRectInParent(dialog.GetDlgItem(1005)->m_hWnd, &cue);
  // Position and size are converted separately: 7 x 6 / 4 = 10.5 gives 11, 69 x 13 / 8 = 112.125
  // gives 112, 230 gives 345 and 72 gives 117.
  EXPECT_EQ(cue, (RECT{11, 112, 11 + 345, 112 + 117}));  // 7,69,230,72 du
  RECT combo;
  GetWindowRectInParent(dialog.GetDlgItem(1009)->m_hWnd, &combo);
  EXPECT_EQ(combo.Height(), ComboBoxLineHeight);  // not the 125 du of its list
  EXPECT_FALSE(dialog.GetDlgItem(1009)->IsWindowVisible());
  EXPECT_FALSE(dialog.GetDlgItem(1013)->IsWindowEnabled());
  const HWND icon = GetChildAt(dialog.m_hWnd, 4);
  // Mapping the handle back to its resource id shows that the icon named by the template was the
  // one loaded.
  EXPECT_EQ(IconIdOf(reinterpret_cast<HICON>(SendMessage(icon, STM_GETICON, 0, 0))), kIconId);
  RECT iconRect;
  GetWindowRect(icon, &iconRect);
  EXPECT_EQ(iconRect.Width(), GetSystemMetrics(SM_CXICON));
}

TEST_F(DialogBuilderTest, DialogAndControlsGetTheTemplateFont) {
  CDialog dialog(kMainId);
  ASSERT_TRUE(dialog.Create(kMainId));
  FontRecord font;
  ASSERT_TRUE(GetFontRecord(reinterpret_cast<HFONT>(dialog.SendMessage(WM_GETFONT)), &font));
  EXPECT_EQ(font.face, "MS Shell Dlg");
  // The size is held in tenths of a point, so the template's 8 reads as 80.
  EXPECT_EQ(font.pointSizeTenths, 80);
  // Compares the handles, so the control has to share the dialog's font and not hold an equal
  // copy.
  EXPECT_EQ(dialog.GetDlgItem(1005)->SendMessage(WM_GETFONT), dialog.SendMessage(WM_GETFONT));
}

TEST_F(DialogBuilderTest, DialogLeftInPlaceByOnInitDialogIsCentredOnTheScreen) {
  CDialog dialog(kMainId);
  ASSERT_TRUE(dialog.Create(kMainId));
  RECT window;
  dialog.GetWindowRect(&window);
  // The headless screen is 1280 x 1024. For a window of 596 x 401 the corner falls at 342, 311,
  // the half pixel of the height being dropped.
  EXPECT_EQ(window.left, (1280 - window.Width()) / 2);
  EXPECT_EQ(window.top, (1024 - window.Height()) / 2);
}

// The shape of the program's main window: menu and placement set in
// OnInitDialog, Enter and Escape ignored, closed only through WM_CLOSE.
class MainLikeDialog : public CDialog {
 public:
  MainLikeDialog() : CDialog(kMainId) {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    HMENU menu = LoadMenu(kMenuId);
    // FromHandle gives a wrapper that does not own the menu, so the menu stays alive when this
    // method returns.
    SetMenu(CMenu::FromHandle(menu));
    WINDOWPLACEMENT placement;
    GetWindowPlacement(&placement);
    // Written as corner plus size: 800 x 600 at 40, 30. Placing the window here also keeps it from
    // being centred afterwards.
    placement.rcNormalPosition = RECT{40, 30, 40 + 800, 30 + 600};
    SetWindowPlacement(&placement);
    // One tick for every 100 ms of the backend's clock, which the tests move with Advance.
    SetTimer(1, 100);
    return TRUE;
  }
  void OnOK() override {}
  void OnCancel() override {}
  void OnTimer(UINT_PTR) { ++ticks; }
  void OnMenuCommand() { ++menuCommands; }
  // Destroys the window itself, because OnCancel is empty here and ends nothing. A modal run that
  // ends this way returns -1, as no EndDialog supplied a result.
  void OnClose() {
    closed = true;
    CDialog::OnClose();
    DestroyWindow();
  }
  int ticks = 0;
  int menuCommands = 0;
  bool closed = false;

 protected:
  const DispatchTable* GetDispatchTable() const override {
    static const DispatchTable table(CDialog::GetDispatchTable(), {
        WmTimer(&MainLikeDialog::OnTimer),
        Command(32818, &MainLikeDialog::OnMenuCommand),
        WmClose(&MainLikeDialog::OnClose),
    });
    return &table;
  }
};

TEST_F(DialogBuilderTest, MainLikeDialogRunsModallyUntilClosed) {
  MainLikeDialog dialog;
  // Both steps are queued before DoModal, which does not return until the dialog is gone. They run
  // from inside its loop, one after the other.
  backend.QueueStep([&] {
    EXPECT_TRUE(dialog.IsWindowVisible());
    RECT window;
    dialog.GetWindowRect(&window);
    EXPECT_EQ(window, (RECT{40, 30, 840, 630}));  // the placement, not centred
    RECT client;
    dialog.GetClientRect(&client);
    // Frames and client edges take 12, the caption 23 and the menu bar 20, which leaves 545 of the
    // 600.
    EXPECT_EQ(client.Height(), 600 - 12 - 23 - 20);  // the menu bar takes its share
    InjectKeyPress(VK_RETURN);
    InjectKeyPress(VK_ESCAPE);
    InjectMenuCommand(dialog.m_hWnd, 32818);
    // 1000 ms at 100 ms a tick gives the 10 ticks checked at the end. The two keys pressed before
    // must leave the dialog open for the next step.
    backend.Advance(1000);
  });
  backend.QueueStep([&] { InjectClose(dialog.m_hWnd); });
  EXPECT_EQ(dialog.DoModal(), -1);
  EXPECT_TRUE(dialog.closed);
  EXPECT_EQ(dialog.ticks, 10);
  EXPECT_EQ(dialog.menuCommands, 1);
}

TEST_F(DialogBuilderTest, MainLikeDialogBuiltModelesslyIsDrivenWithAdvanceAndInput) {
  MainLikeDialog dialog;
  ASSERT_TRUE(dialog.Create(kMainId));
  dialog.ShowWindow(SW_SHOW);
  backend.Advance(250);
  // The ticks fall at 100 and 200 ms; the third would come at 300, past the 250 advanced here.
  EXPECT_EQ(dialog.ticks, 2);
  InjectMenuCommand(dialog.m_hWnd, 32818);
  backend.RunPending();
  EXPECT_EQ(dialog.menuCommands, 1);
  InjectClose(dialog.m_hWnd);
  backend.RunPending();
  EXPECT_TRUE(dialog.closed);
  // Destroying the window also clears the handle in the wrapper, so the object can be told to be
  // without a window.
  EXPECT_EQ(dialog.m_hWnd, nullptr);
  backend.Advance(1000);
  EXPECT_EQ(dialog.ticks, 2);  // its timers died with it
}

}  // namespace
