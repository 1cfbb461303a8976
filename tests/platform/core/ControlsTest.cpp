// The built-in controls' own behaviour, as the program relies on it.
#include <gtest/gtest.h>

#include "platform/core/Afx.h"
#include "platform/core/headless/HeadlessBackend.h"
#include "testing/RecordingWindow.h"

namespace {

// Input is injected into a control and handled when the backend runs its pending work. The tests
// then read the outcome from the control itself and from the messages its parent recorded.
class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(parent.CreateTopLevel()); }
  // Makes a visible child of the recording parent, 100 wide at 10,10. The id is what CommandsFrom
  // later looks for.
  HWND Make(const char* className, DWORD style, UINT id, int cy = 20) {
    return CreateWindowEx(0, className, "", WS_CHILD | WS_VISIBLE | style, 10, 10, 100, cy, parent.m_hWnd, id);
  }
  // The notification codes of WM_COMMAND the parent got from control `id`.
  std::vector<UINT> CommandsFrom(UINT id) const {
    std::vector<UINT> codes;
    for (const auto& s : parent.Of(WM_COMMAND)) {
      // The low word of wParam is the id and the high word the notification code. Menu picks pass
      // through the same filter, so the menu tests can count them by item id.
      if (LOWORD(s.wParam) == id) codes.push_back(HIWORD(s.wParam));
    }
    return codes;
  }

  // Declared before the parent, so the backend exists before the window is created and is
  // destroyed after it.
  HeadlessBackend backend;
  RecordingWindow parent;
};

// ---- trackbar ----

struct ClampCase {
  // The position sent with TBM_SETPOS; held is the one that TBM_GETPOS must then give.
  LPARAM set;
  LRESULT held;
};

// TEST_P needs one class that is both the fixture and the source of the parameter, hence the two
// bases.
class TrackbarClampTest : public ControlsTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(TrackbarClampTest, SetPosIsHeldInsideTheRange) {
  const HWND bar = Make(TRACKBAR_CLASS, 0, 1013);
  // The minimum travels in the low word and the maximum in the high word, so this message can
  // carry 16 bits for each end.
  SendMessage(bar, TBM_SETRANGE, FALSE, MAKELPARAM(0, 1000));
  SendMessage(bar, TBM_SETPOS, TRUE, GetParam().set);
  EXPECT_EQ(SendMessage(bar, TBM_GETPOS, 0, 0), GetParam().held);
}

// Covers a middle value, both ends, one step past the maximum and values well outside: -3 is held
// at 0, 1001 and 250000 at 1000. The last one also needs more than 16 bits: cut to a signed word
// it would be -12144 and end at 0 instead.
INSTANTIATE_TEST_SUITE_P(Positions, TrackbarClampTest,
                         ::testing::Values(ClampCase{500, 500}, ClampCase{0, 0}, ClampCase{1000, 1000},
                                           ClampCase{-3, 0}, ClampCase{1001, 1000}, ClampCase{250000, 1000}));

TEST_F(ControlsTest, TrackbarRangeReadsBackAndANarrowerRangeMovesThePosition) {
  const HWND bar = Make(TRACKBAR_CLASS, 0, 1017);
  SendMessage(bar, TBM_SETRANGEMIN, FALSE, 0);
  SendMessage(bar, TBM_SETRANGEMAX, FALSE, 10000);
  SendMessage(bar, TBM_SETPOS, TRUE, 8000);
  EXPECT_EQ(SendMessage(bar, TBM_GETRANGEMIN, 0, 0), 0);
  EXPECT_EQ(SendMessage(bar, TBM_GETRANGEMAX, 0, 0), 10000);
  // The new maximum lies below the current 8000, so the position is pulled down to 1000 without
  // another TBM_SETPOS.
  SendMessage(bar, TBM_SETRANGEMAX, TRUE, 1000);
  EXPECT_EQ(SendMessage(bar, TBM_GETPOS, 0, 0), 1000);
}

TEST_F(ControlsTest, UserDragIsClampedAndReportedAsThumbTrackThenEndTrack) {
  const HWND bar = Make(TRACKBAR_CLASS, 0, 1014);
  SendMessage(bar, TBM_SETRANGE, FALSE, MAKELPARAM(0, 1000));
  // 1200 is past the maximum. The drag is still accepted, and the parent is told the clamped 1000,
  // the same value the control keeps.
  ASSERT_TRUE(InjectTrackbarMove(bar, 1200));
  backend.RunPending();
  const auto scrolls = parent.Of(WM_HSCROLL);
  // One drag gives two scroll messages: TB_THUMBTRACK with the position in the high word, then
  // TB_ENDTRACK to close it.
  ASSERT_EQ(scrolls.size(), 2u);
  EXPECT_EQ(LOWORD(scrolls[0].wParam), TB_THUMBTRACK);
  EXPECT_EQ(HIWORD(scrolls[0].wParam), 1000);
  // The bar's own handle comes in lParam, which lets a parent with several trackbars tell them
  // apart.
  EXPECT_EQ(scrolls[0].lParam, reinterpret_cast<LPARAM>(bar));
  EXPECT_EQ(LOWORD(scrolls[1].wParam), TB_ENDTRACK);
  EXPECT_EQ(SendMessage(bar, TBM_GETPOS, 0, 0), 1000);
}

TEST_F(ControlsTest, DisabledOrHiddenTrackbarTakesNoDrag) {
  const HWND bar = Make(TRACKBAR_CLASS, WS_DISABLED, 1013);
  EXPECT_FALSE(InjectTrackbarMove(bar, 5));
  // Enabled first and hidden next, so the second refusal is due to the hidden state alone.
  EnableWindow(bar, TRUE);
  ShowWindow(bar, SW_HIDE);
  EXPECT_FALSE(InjectTrackbarMove(bar, 5));
  backend.RunPending();
  EXPECT_TRUE(parent.Of(WM_HSCROLL).empty());
}

// ---- up-down ----

TEST_F(ControlsTest, UpDownRangeIsPackedUpperInTheLowWord) {
  const HWND spin = Make(UPDOWN_CLASS, UDS_HORZ, 1002);
  SendMessage(spin, UDM_SETRANGE, 0, MAKELPARAM(12, 1));  // lower 1, upper 12
  int lower = 0, upper = 0;
  // The 32-bit form writes each end through its own pointer, so the two ends can be told apart
  // without relying on the packing that is checked afterwards.
  SendMessage(spin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
  EXPECT_EQ(lower, 1);
  EXPECT_EQ(upper, 12);
  EXPECT_EQ(SendMessage(spin, UDM_GETRANGE, 0, 0), MAKELPARAM(12, 1));
  // The position is in the low word; 20 is above the upper end and is held at 12.
  SendMessage(spin, UDM_SETPOS, 0, MAKELPARAM(20, 0));
  EXPECT_EQ(LOWORD(SendMessage(spin, UDM_GETPOS, 0, 0)), 12);
}

TEST_F(ControlsTest, UpDownClickTakenByTheParentMovesThePositionAndScrolls) {
  const HWND spin = Make(UPDOWN_CLASS, UDS_HORZ, 1002);
  SendMessage(spin, UDM_SETRANGE, 0, MAKELPARAM(3, 1));
  SendMessage(spin, UDM_SETPOS, 0, MAKELPARAM(2, 0));
  // A click is first a question to the parent, sent as WM_NOTIFY. Once the step is allowed, the
  // position goes from 2 to 1 and two scroll messages follow, the first of them carrying the new
  // position.
  InjectUpDownClick(spin, -1);
  backend.RunPending();
  // The parent answers 0 (DefWindowProc): the step is taken.
  EXPECT_EQ(LOWORD(SendMessage(spin, UDM_GETPOS, 0, 0)), 1);
  EXPECT_EQ(parent.Of(WM_NOTIFY).size(), 1u);
  ASSERT_EQ(parent.Of(WM_HSCROLL).size(), 2u);
  EXPECT_EQ(LOWORD(parent.Of(WM_HSCROLL)[0].wParam), SB_THUMBPOSITION);
  EXPECT_EQ(HIWORD(parent.Of(WM_HSCROLL)[0].wParam), 1);
}

TEST_F(ControlsTest, UpDownStepPastTheRangeIsStillNotifiedButHeldAtTheLimit) {
  const HWND spin = Make(UPDOWN_CLASS, UDS_HORZ, 1002);
  SendMessage(spin, UDM_SETRANGE, 0, MAKELPARAM(3, 1));
  SendMessage(spin, UDM_SETPOS, 0, MAKELPARAM(3, 0));
  // The position is already at the upper end. The parent is asked all the same, but 3 + 1 is held
  // at 3.
  InjectUpDownClick(spin, 1);
  backend.RunPending();
  EXPECT_EQ(parent.Of(WM_NOTIFY).size(), 1u);
  EXPECT_EQ(LOWORD(SendMessage(spin, UDM_GETPOS, 0, 0)), 3);
}

// ---- edit ----

TEST_F(ControlsTest, TypingReplacesTheTextAndUndoBringsThePreviousTextBack) {
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, RECT{0, 0, 80, 20}, &parent, 1022));
  edit.SetWindowText("00:00:10.0 ");
  EXPECT_FALSE(edit.CanUndo());  // text set by the program is not undoable
  // The typed text replaces the whole content instead of being inserted into it. What Undo brings
  // back is the text from before, including its trailing blank.
  InjectEditTyping(edit.m_hWnd, "00:01:00.0");
  backend.RunPending();
  EXPECT_EQ(edit.GetWindowText(), "00:01:00.0");
  EXPECT_TRUE(edit.CanUndo());
  EXPECT_TRUE(edit.Undo());
  EXPECT_EQ(edit.GetWindowText(), "00:00:10.0 ");
  const std::vector<UINT> codes = CommandsFrom(1022);
  // Counts one code and ignores the others, because an edit reports more than changes to its
  // parent, such as gaining the focus.
  EXPECT_EQ(std::count(codes.begin(), codes.end(), EN_CHANGE), 3);  // set, typed, undone
}

TEST_F(ControlsTest, ReadOnlyEditTakesNoTypingUntilMadeWritable) {
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_READONLY, RECT{0, 0, 80, 20}, &parent, 1022));
  // The refusal shows in the return value, so a test can tell a blocked edit from typing that had
  // no effect.
  EXPECT_FALSE(InjectEditTyping(edit.m_hWnd, "typed"));
  edit.SetReadOnly(FALSE);
  EXPECT_TRUE(InjectEditTyping(edit.m_hWnd, "typed"));
  backend.RunPending();
  EXPECT_EQ(edit.GetWindowText(), "typed");
  edit.SetReadOnly(TRUE);
  // The read-only state is kept in the window style, so it can be read back from there.
  EXPECT_NE(edit.GetStyle() & ES_READONLY, 0u);
}

TEST_F(ControlsTest, CharactersTypedAfterASelectionReplaceIt) {
  const HWND edit = Make(WC_EDIT, 0, 1022);
  SetWindowText(edit, "abcdef");
  SetFocus(edit);
  // The selection starts at 1 and stops before 4, so it covers b, c and d. Replacing them leaves
  // a, the typed letter and ef.
  SendMessage(edit, EM_SETSEL, 1, 4);
  // 'X' is the key code, not the character: with Shift up it types a small x.
  InjectKeyPress('X');
  backend.RunPending();
  char text[16];
  GetWindowText(edit, text, sizeof(text));
  EXPECT_STREQ(text, "axef");
}

TEST_F(ControlsTest, EditTellsItsParentWhenItGetsAndLosesTheFocus) {
  const HWND edit = Make(WC_EDIT, 0, 1022);
  const HWND other = Make(WC_EDIT, 0, 1005);
  // The focus goes from the edit to the parent and then to the other edit. The first edit
  // therefore reports both a gain and a loss, the second just a gain.
  SetFocus(edit);
  SetFocus(parent.m_hWnd);
  SetFocus(other);
  EXPECT_EQ(CommandsFrom(1022), (std::vector<UINT>{EN_SETFOCUS, EN_KILLFOCUS}));
  EXPECT_EQ(CommandsFrom(1005), (std::vector<UINT>{EN_SETFOCUS}));
}

// ---- combo box ----

TEST_F(ControlsTest, ComboBoxKeepsItsItemsAndSelection) {
  CComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, RECT{0, 0, 50, 200}, &parent, 1009));
  combo.ResetContent();
  // The items are 40, 35, 30, 25, 20 and 15, so index 2 holds 40 - 5 * 2 = 30.
  for (int i = 0; i < 6; ++i) combo.InsertString(i, std::to_string(40 - 5 * i).c_str());
  EXPECT_EQ(combo.GetCount(), 6);
  EXPECT_EQ(combo.SetCurSel(2), 2);
  EXPECT_EQ(combo.GetCurSel(), 2);
  EXPECT_EQ(combo.GetLBText(2), "30");
  EXPECT_EQ(combo.GetWindowText(), "30");
  // Six items have the indexes 0 to 5. Index 6 fails, and it also clears the selection that was at
  // 2, which is why GetCurSel gives -1 next.
  EXPECT_EQ(combo.SetCurSel(6), CB_ERR);
  EXPECT_EQ(combo.GetCurSel(), -1);
  combo.ResetContent();
  EXPECT_EQ(combo.GetCount(), 0);
}

TEST_F(ControlsTest, ComboBoxIsOneLineHighWhateverItIsGiven) {
  CComboBox combo;
  // The height of 200 in the rectangle makes room for the opened list; it is not the height of the
  // closed box.
  ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, RECT{0, 0, 50, 200}, &parent, 1009));
  RECT rect;
  combo.GetWindowRect(&rect);
  EXPECT_EQ(rect.Height(), ComboBoxLineHeight);
  // The resize takes the new width of 60, while the height of 300 is again replaced by that of one
  // line.
  combo.SetWindowPos(nullptr, 0, 0, 60, 300, SWP_NOMOVE | SWP_NOZORDER);
  combo.GetWindowRect(&rect);
  EXPECT_EQ(rect.Width(), 60);
  EXPECT_EQ(rect.Height(), ComboBoxLineHeight);
}

TEST_F(ControlsTest, UserPickTellsTheParentButTheProgramsSelectionDoesNot) {
  const HWND combo = Make(WC_COMBOBOX, CBS_DROPDOWNLIST, 1009);
  SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("a"));
  SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("b"));
  // A selection made by the program sends no CBN_SELCHANGE, so the single one counted below
  // belongs to the injected pick.
  SendMessage(combo, CB_SETCURSEL, 0, 0);
  // The list has two items, so index 5 does not exist and the pick is refused.
  EXPECT_FALSE(InjectComboSelect(combo, 5));
  ASSERT_TRUE(InjectComboSelect(combo, 1));
  backend.RunPending();
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1);
  const std::vector<UINT> codes = CommandsFrom(1009);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), CBN_SELCHANGE), 1);
}

TEST_F(ControlsTest, SortedComboBoxInsertsInOrder) {
  const HWND combo = Make(WC_COMBOBOX, CBS_DROPDOWNLIST | CBS_SORT, 1009);
  // CBS_SORT lets CB_ADDSTRING choose the place by text: added as pear, Apple, fig, the items
  // stand as Apple, fig, pear.
  for (const char* item : {"pear", "Apple", "fig"}) SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  char text[16];
  SendMessage(combo, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, "Apple");
  SendMessage(combo, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, "pear");
}

// ---- buttons ----

TEST_F(ControlsTest, ButtonClickIsRefusedWhileHiddenOrDisabled) {
  const HWND button = Make(WC_BUTTON, BS_PUSHBUTTON, 1012);
  ShowWindow(button, SW_HIDE);
  EXPECT_FALSE(InjectButtonClick(button));
  ShowWindow(button, SW_SHOW);
  EnableWindow(parent.m_hWnd, FALSE);  // a disabled parent covers its children
  EXPECT_FALSE(InjectButtonClick(button));
  EnableWindow(parent.m_hWnd, TRUE);
  EXPECT_TRUE(InjectButtonClick(button));
  backend.RunPending();
  EXPECT_EQ(CommandsFrom(1012), (std::vector<UINT>{BN_CLICKED}));
  // A click moves the focus to the button as well. The two refused clicks above left nothing
  // behind, so the parent saw a single BN_CLICKED.
  EXPECT_EQ(GetFocus(), button);
}

TEST_F(ControlsTest, BitmapButtonShowsTheBitmapItLoadedAndClicksLikeAButton) {
  ImageResource bitmap;
  // One pixel is enough: a palette of one colour and one index into it. The tests compare bitmap
  // ids, not the picture.
  bitmap.width = bitmap.height = 1;
  bitmap.palette = {RGB(0, 0, 0)};
  bitmap.indices = {0};
  ASSERT_TRUE(TheResources().AddBitmap(131, bitmap));
  ASSERT_TRUE(TheResources().AddBitmap(132, bitmap));
  CBitmapButton mute;
  ASSERT_TRUE(mute.Create("MUTE", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW | BS_BITMAP, RECT{100, 100, 200, 200}, &parent,
                          1018));
  EXPECT_TRUE(mute.LoadBitmaps(132));
  EXPECT_EQ(mute.ShownBitmapId(), 132u);
  EXPECT_TRUE(mute.LoadBitmaps(131));
  EXPECT_EQ(mute.ShownBitmapId(), 131u);
  // An unknown id fails and leaves the bitmap loaded before it in place, so the button does not go
  // blank.
  EXPECT_FALSE(mute.LoadBitmaps(999));
  EXPECT_EQ(mute.ShownBitmapId(), 131u);
  InjectButtonClick(mute.m_hWnd);
  backend.RunPending();
  EXPECT_EQ(CommandsFrom(1018), (std::vector<UINT>{BN_CLICKED}));
  // Removes the two bitmaps again, so they do not stay in the shared store for later tests.
  TheResources().Clear();
}

// ---- menus ----

TEST_F(ControlsTest, MenuCommandArrivesUnlessTheItemIsGrey) {
  const HMENU bar = CreateMenu();
  const HMENU file = CreatePopupMenu();
  AppendMenu(file, MF_STRING, 32818, "Open Cue file");
  AppendMenu(file, MF_STRING | MF_GRAYED, 32820, "Shut Cue file");
  AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "File");
  ASSERT_TRUE(SetMenu(parent.m_hWnd, bar));
  // A grey item and an id that is in no menu of the window are both refused at once, before
  // anything is queued.
  EXPECT_FALSE(InjectMenuCommand(parent.m_hWnd, 32820));
  EXPECT_FALSE(InjectMenuCommand(parent.m_hWnd, 4242));
  EXPECT_TRUE(InjectMenuCommand(parent.m_hWnd, 32818));
  backend.RunPending();
  EXPECT_EQ(CommandsFrom(32818).size(), 1u);
  // Greyed after the pick was queued: ignored when it arrives.
  EXPECT_TRUE(InjectMenuCommand(parent.m_hWnd, 32818));
  // Called on the bar, although the item is in the popup below it: MF_BYCOMMAND looks through the
  // submenus too.
  EnableMenuItem(bar, 32818, MF_BYCOMMAND | MF_GRAYED);
  backend.RunPending();
  EXPECT_EQ(CommandsFrom(32818).size(), 1u);
  EXPECT_FALSE(InjectMenuCommand(parent.m_hWnd, 32818));
}

TEST_F(ControlsTest, MenuChangesAreReportedAsChangesOfTheWindow) {
  const HMENU bar = CreateMenu();
  const HMENU file = CreatePopupMenu();
  AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "File");
  ASSERT_TRUE(SetMenu(parent.m_hWnd, bar));
  // Drops the changes recorded so far, SetMenu's among them, so the flag checked below comes from
  // the AppendMenu call. That call changes the popup, and the window is reached through the bar
  // the popup hangs on.
  backend.ClearChanges();
  AppendMenu(file, MF_STRING, 32818, "Open Cue file");
  EXPECT_NE(backend.ChangesOf(parent.m_hWnd) & WindowChangeMenu, 0u);
}

// ---- colours ----

class WhiteCueBox : public RecordingWindow {
 public:
  // Answers for control 1005 itself, with a colour for the text background and a brush for the
  // rest of the area. Other controls get the base class's answer.
  HBRUSH OnCtlColor(HDC dc, CWnd* control, UINT kind) {
    if (control->GetDlgCtrlID() == 1005) {
      SetBkColor(dc, RGB(255, 255, 255));
      return white;
    }
    return CWnd::OnCtlColor(dc, control, kind);
  }
  // A member, because the control still paints with the returned handle after OnCtlColor has
  // ended. A local brush would be deleted by then.
  CBrush white{RGB(255, 255, 255)};

 protected:
  const DispatchTable* GetDispatchTable() const override {
    // Built on the first call and shared by all objects of the class. Messages without an entry
    // here go on to RecordingWindow's table.
    static const DispatchTable table(RecordingWindow::GetDispatchTable(), {WmCtlColor(&WhiteCueBox::OnCtlColor)});
    return &table;
  }
};

TEST(ControlColorTest, ReadOnlyEditIsGreyByDefaultAndWhiteWhereTheParentSaysSo) {
  HeadlessBackend backend;
  WhiteCueBox parent;
  ASSERT_TRUE(parent.CreateTopLevel());
  const DWORD style = WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY;
  const HWND cue = CreateWindowEx(0, WC_EDIT, "", style, 0, 0, 100, 50, parent.m_hWnd, 1005);
  // Has the same style as the cue box and differs in id and place, so a difference in colour comes
  // from the parent's handler.
  const HWND time = CreateWindowEx(0, WC_EDIT, "", style, 0, 60, 100, 20, parent.m_hWnd, 1022);
  // The records read below are made by painting, so the queued paints have to run first.
  backend.RunPending();
  const DCRecord* cuePaint = LastPaintRecord(cue);
  const DCRecord* timePaint = LastPaintRecord(time);
  ASSERT_NE(cuePaint, nullptr);
  ASSERT_NE(timePaint, nullptr);
  EXPECT_EQ(cuePaint->bkColor, RGB(255, 255, 255));
  EXPECT_EQ(cuePaint->textColor, RGB(0, 0, 0));
  EXPECT_EQ(timePaint->bkColor, GetSysColor(COLOR_BTNFACE));
  // A read-only edit asks for its colours with the message of a static control, which explains the
  // grey default. A parent that handles edit colours alone would miss it.
  EXPECT_EQ(QueryControlColors(cue).message, static_cast<UINT>(WM_CTLCOLORSTATIC));
  EXPECT_EQ(QueryControlColors(cue).brush, static_cast<HBRUSH>(parent.white));
}

}  // namespace
