/*
 * Provides the dialog the backend tests work on, with its templates, and records what reaches it.
 * A ControlsResources object has to exist before CreateShown, because Create finds the dialog
 * template by its id in the shared registry. OnInitDialog then fills the controls, and the
 * dispatch table leads messages, commands and notifications to small handlers. Most of these
 * append to lists or raise counters that a test reads afterwards. A few members work the other way
 * and let a test steer the answers, such as refuseSpin, consumedKeys and minTrackSize.
 */
#include "testing/ControlsDialog.h"

namespace {

// WS_CHILD is added here, so the table below lists only what differs between controls.
DialogItemTemplate Item(const char* className, const char* text, int id, DWORD style, DWORD exStyle, int x, int y,
                        int cx, int cy) {
  DialogItemTemplate item;
  item.className = className;
  item.text = text;
  item.id = id;
  item.style = WS_CHILD | style;
  item.exStyle = exStyle;
  item.x = x;
  item.y = y;
  item.cx = cx;
  item.cy = cy;
  return item;
}

DialogTemplate ControlsTemplate() {
  DialogTemplate dialog;
  dialog.caption = "Controls";
  dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | DS_SETFONT;
  dialog.exStyle = WS_EX_TOPMOST | WS_EX_CLIENTEDGE;
  dialog.fontName = "MS Shell Dlg";
  dialog.pointSize = 8;
  dialog.cx = 389;
  dialog.cy = 225;
  dialog.menuId = kControlsMenuId;
  const DWORD frame = WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME;
  // The pane and the mute button are not in this list; OnInitDialog creates them with pixel
  // rectangles. They therefore exist only once that handler has run.
  dialog.items = {
      Item(UPDOWN_CLASS, "", kSpin, UDS_HORZ | UDS_ARROWKEYS | WS_VISIBLE, 0, 7, 28, 22, 18),
      Item(WC_EDIT, "", kCueText, WS_VISIBLE | ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_BORDER | WS_TABSTOP,
           frame, 7, 69, 230, 72),
      Item(WC_COMBOBOX, "", kSizes, CBS_DROPDOWNLIST | WS_VSCROLL | WS_VISIBLE | WS_TABSTOP, frame, 45, 10, 31,
           125),
      Item(WC_BUTTON, "Timer", kStart, WS_TABSTOP | WS_VISIBLE, 0, 89, 7, 51, 18),
      Item(TRACKBAR_CLASS, "", kVolume, TBS_NOTICKS | TBS_BOTH | WS_BORDER | WS_VISIBLE, frame, 279, 177, 89, 18),
      Item(WC_STATIC, "Line1\rLine2", kStatus, WS_VISIBLE | WS_GROUP, 0, 39, 28, 198, 18),
      Item(WC_EDIT, "", kTimeEdit, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, frame, 330, 63, 39, 15),
  };
  return dialog;
}

MenuTemplateItem Command(UINT id, const char* caption, UINT flags = MF_STRING) {
  MenuTemplateItem item;
  item.id = id;
  item.caption = caption;
  item.flags = flags;
  return item;
}

MenuTemplateItem Popup(const char* caption, std::vector<MenuTemplateItem> items) {
  MenuTemplateItem item;
  item.caption = caption;
  item.flags = MF_POPUP;
  item.items = std::move(items);
  return item;
}

// Close starts grey and Small starts checked so that tests have both states to look at. The
// captions carry no ampersand, which leaves the mnemonic to the view.
MenuTemplate ControlsMenu() {
  MenuTemplate menu;
  menu.items = {
      Popup("File", {Command(kOpenCommand, "Open"), Command(kCloseCommand, "Close", MF_STRING | MF_GRAYED)}),
      Popup("Size", {Command(kSmallCommand, "Small", MF_STRING | MF_CHECKED), Command(kLargeCommand, "Large")}),
  };
  return menu;
}

// 4 x 4, two colours: red on the left half, blue on the right.
ImageResource TwoColours() {
  ImageResource image;
  image.width = 4;
  image.height = 4;
  image.palette = {RGB(255, 0, 0), RGB(0, 0, 255)};
  // Indices go row by row and each row is 0, 0, 1, 1. As all rows are equal, the picture is the
  // same whether it is read from the top or from the bottom.
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) image.indices.push_back(x < 2 ? 0 : 1);
  }
  return image;
}

}  // namespace

ControlsResources::ControlsResources() {
  TheResources().AddDialog(kControlsDialogId, ControlsTemplate());
  TheResources().AddMenu(kControlsMenuId, ControlsMenu());
  TheResources().AddIcon(kControlsIconId, TwoColours());
  TheResources().AddBitmap(kControlsBitmapId, TwoColours());
}

// The registry outlives this object, so it is emptied here for the next fixture.
ControlsResources::~ControlsResources() { TheResources().Clear(); }

BOOL ControlsDialog::CreateShown() {
  // OnInitDialog runs inside Create, so the controls are filled before the window gets its size
  // and is shown.
  if (!Create(kControlsDialogId)) return FALSE;
  // A fixed outer size of 700 x 500 makes the tests independent of the size that results from the
  // template.
  SetWindowPos(nullptr, 100, 80, 700, 500, SWP_NOZORDER);
  ShowWindow(SW_SHOW);
  return TRUE;
}

// Within the class this name hides the template helper Item above, so calls in the handlers look
// up a control.
HWND ControlsDialog::Item(int id) const { return ::GetDlgItem(m_hWnd, id); }

BOOL ControlsDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // FALSE asks for the window's own copy of the system menu, which can be changed; TRUE would
  // reset it to the standard one.
  GetSystemMenu(FALSE)->AppendMenu(MF_SEPARATOR);
  GetSystemMenu(FALSE)->AppendMenu(MF_STRING, kAboutItem, "About Controls...");
  const HICON icon = LoadIcon(kControlsIconId);
  SetIcon(icon, TRUE);
  SetIcon(icon, FALSE);
  // The brush is a member because OnCtlColor hands it out and it must stay valid after that call
  // returns.
  white_.CreateSolidBrush(RGB(255, 255, 255));
  // Index 2 of these is selected below. The packed ranges differ in order: TBM_SETRANGE takes the
  // minimum in the low word, 0 to 10000, but UDM_SETRANGE takes the upper end there, so 5, 1 means
  // from 1 up to 5.
  for (const char* size : {"40.0", "30.0", "20.0"}) {
    ::SendMessage(Item(kSizes), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(size));
  }
  ::SendMessage(Item(kSizes), CB_SETCURSEL, 2, 0);
  ::SendMessage(Item(kVolume), TBM_SETRANGE, FALSE, MAKELPARAM(0, 10000));
  ::SendMessage(Item(kVolume), TBM_SETPOS, TRUE, 2500);
  ::SendMessage(Item(kSpin), UDM_SETRANGE, 0, MAKELPARAM(5, 1));
  ::SendMessage(Item(kSpin), UDM_SETPOS, 0, 1);
  pane.Create("Pane", WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, RECT{400, 60, 720, 302}, this, kPane);
  // The three edges take 3 + 2 + 1 = 6 pixels on each side, which leaves a client area of 308 x
  // 230 in the 320 x 242 pane.
  pane.ModifyStyleEx(0, WS_EX_DLGMODALFRAME | WS_EX_CLIENTEDGE | WS_EX_STATICEDGE);
  pane.SetWindowPos(nullptr, 400, 60, 320, 242, SWP_NOZORDER);
  mute.LoadBitmaps(kControlsBitmapId);
  mute.Create("MUTE", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW | BS_BITMAP, RECT{400, 320, 432, 352}, this, kMute);
  return TRUE;
}

BOOL ControlsDialog::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN || msg->message == WM_KEYUP) {
    // Keys are noted before the base class sees them, since dialog navigation may use up Tab,
    // Enter or Escape so that no control receives them.
    keys.emplace_back(msg->message, msg->wParam);
    // The callback runs before the Enter snapshot and the consumedKeys test, so what it changes
    // already counts for the same key.
    if (msg->message == WM_KEYDOWN && onKeyDown) onKeyDown(*this, msg->wParam);
    // The time text is taken before Enter has any effect, which shows whether the typed characters
    // had reached the model by then.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
      char text[64] = {};
      ::GetWindowText(Item(kTimeEdit), text, sizeof(text));
      timeTextAtEnter = text;
    }
    // TRUE ends the handling of the message, so it is neither translated into a character nor
    // dispatched. The matching WM_KEYUP still goes on to the base class.
    if (msg->message == WM_KEYDOWN && consumedKeys.count(msg->wParam) != 0) return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}

void ControlsDialog::OnCommandRange(UINT id) { commands.push_back(id); }
// Button clicks go into the same list as menu commands, so a test can check the order between
// them.
void ControlsDialog::OnStart() { commands.push_back(kStart); }
void ControlsDialog::OnMute() { commands.push_back(kMute); }
void ControlsDialog::OnEditSetFocus() { editNotifications.push_back(EN_SETFOCUS); }
void ControlsDialog::OnEditKillFocus() { editNotifications.push_back(EN_KILLFOCUS); }

void ControlsDialog::OnSpin(NMHDR* header, LRESULT* result) {
  // The step is recorded even when it is refused; a result of 1 tells the up-down to keep its
  // position.
  spinDeltas.push_back(reinterpret_cast<NMUPDOWN*>(header)->iDelta);
  *result = refuseSpin ? 1 : 0;
}

void ControlsDialog::OnHScroll(UINT code, UINT pos, HWND bar) { scrolls.push_back(Scroll{code, pos, bar}); }

void ControlsDialog::OnSize(UINT type, int cx, int cy) {
  sizes.push_back(SIZE{cx, cy});
  CWnd::OnSize(type, cx, cy);
}

void ControlsDialog::OnClose() {
  ++closes;
  DestroyWindow();
}

void ControlsDialog::OnTimer(UINT_PTR) { ++timerTicks; }

void ControlsDialog::OnSysCommand(UINT id, LPARAM lParam) {
  // The id is stored as it came, but compared without its low four bits, which Windows uses
  // internally in WM_SYSCOMMAND. The program's own item stops here, and the rest goes to the base
  // class for the usual moving, closing and so on.
  systemCommands.push_back(id);
  if ((id & 0xFFF0) != kAboutItem) CDialog::OnSysCommand(id, lParam);
}

void ControlsDialog::OnGetMinMaxInfo(MINMAXINFO* info) { info->ptMinTrackSize = minTrackSize; }

HBRUSH ControlsDialog::OnCtlColor(HDC dc, CWnd* control, UINT kind) {
  if (control != nullptr && control->GetDlgCtrlID() == kCueText) {
    // Both are needed for an evenly white box: the background colour applies behind the
    // characters, the returned brush to the rest.
    SetBkColor(dc, RGB(255, 255, 255));
    return white_;
  }
  return CDialog::OnCtlColor(dc, control, kind);
}

const DispatchTable* ControlsDialog::GetDispatchTable() const {
  // The table is static, so it is built once on the first call and the returned pointer stays
  // valid. It is given the base class's table, where messages without an entry here can be looked
  // up.
  static const DispatchTable table(CDialog::GetDispatchTable(), {
      CommandRange(32780, 32840, &ControlsDialog::OnCommandRange),
      Clicked(kStart, &ControlsDialog::OnStart),
      Clicked(kMute, &ControlsDialog::OnMute),
      ControlNotify(EN_SETFOCUS, kTimeEdit, &ControlsDialog::OnEditSetFocus),
      ControlNotify(EN_KILLFOCUS, kTimeEdit, &ControlsDialog::OnEditKillFocus),
      Notify(UDN_DELTAPOS, kSpin, &ControlsDialog::OnSpin),
      WmHScroll(&ControlsDialog::OnHScroll),
      WmSize(&ControlsDialog::OnSize),
      WmClose(&ControlsDialog::OnClose),
      WmTimer(&ControlsDialog::OnTimer),
      WmSysCommand(&ControlsDialog::OnSysCommand),
      WmGetMinMaxInfo(&ControlsDialog::OnGetMinMaxInfo),
      WmCtlColor(&ControlsDialog::OnCtlColor),
  });
  return &table;
}
