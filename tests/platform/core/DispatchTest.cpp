// Dispatch tables: entry order, ranges, notifications, chaining, defaults,
// the WindowProc hook and PreTranslateMessage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Afx.h"
#include "platform/core/headless/HeadlessBackend.h"
#include "testing/RecordingWindow.h"

namespace {

// Numbers from WM_APP upward are left to applications, so these do not collide with the system's
// own messages.
constexpr UINT WM_PING = WM_APP + 1;
constexpr UINT WM_PONG = WM_APP + 2;
constexpr UINT WM_HOOKED = WM_APP + 3;

// The middle level of the chain under test: DerivedHandlers' table continues in this one, and this
// one in RecordingWindow's. Handlers write to calls, so a test can read which level answered and
// in what order.
class BaseHandlers : public RecordingWindow {
 public:
  std::vector<std::string> calls;

  // Must stay out of the log of a DerivedHandlers window, whose own table has an entry for WM_PING
  // that is found first.
  void OnPingInBase() { calls.push_back("base ping"); }
  LRESULT OnPong(WPARAM wParam, LPARAM lParam) {
    calls.push_back("base pong");
    // The sum proves that both parameters arrived and that the result travels back to the sender:
    // 2 and 3 give 5.
    return static_cast<LRESULT>(wParam) + lParam;
  }
  void OnCommand100() { calls.push_back("base 100"); }

 protected:
  const DispatchTable* GetDispatchTable() const override {
    static const DispatchTable table(RecordingWindow::GetDispatchTable(), {
        Message(WM_PING, &BaseHandlers::OnPingInBase),
        Message(WM_PONG, &BaseHandlers::OnPong),
        Command(100, &BaseHandlers::OnCommand100),
    });
    return &table;
  }
};

// Adds an entry for each kind of message the tests cover. WM_PING is listed twice on purpose, to
// show which of two matching entries runs.
class DerivedHandlers : public BaseHandlers {
 public:
  void OnPingFirst() { calls.push_back("first ping"); }
  void OnPingSecond() { calls.push_back("second ping"); }
  void OnRange(UINT id) { calls.push_back("range " + std::to_string(id)); }
  void OnSelChange() { calls.push_back("selchange"); }
  void OnClicked() { calls.push_back("clicked"); }
  void OnDelta(NMHDR* header, LRESULT* result) {
    // The header is the first member of NMUPDOWN, so its address is that of the whole record. The
    // cast holds because the handler is registered for UDN_DELTAPOS alone.
    const auto* change = reinterpret_cast<NMUPDOWN*>(header);
    // iPos is the position before the step, not the one it would lead to.
    calls.push_back("delta " + std::to_string(change->iPos) + " " + std::to_string(change->iDelta));
    *result = refuseDelta ? 1 : 0;
  }
  void OnTimer(UINT_PTR id) { calls.push_back("timer " + std::to_string(id)); }
  void OnSize(UINT type, int cx, int cy) {
    calls.push_back("size " + std::to_string(type) + " " + std::to_string(cx) + "x" + std::to_string(cy));
  }
  void OnClose() {
    calls.push_back("close");
    CWnd::OnClose();  // the default processing destroys the window
  }
  void OnHScroll(UINT code, UINT pos, CWnd* bar) {
    // bar is null when the message comes from the window's own scroll bar and not from a control,
    // hence the test before its handle is read.
    scrollBars.push_back(bar != nullptr ? bar->m_hWnd : nullptr);
    calls.push_back("hscroll " + std::to_string(code) + " " + std::to_string(pos));
  }
  HBRUSH OnCtlColor(HDC dc, CWnd* control, UINT kind) {
    // Controls ask at every paint too: kept apart from the other calls.
    colorCalls.push_back("ctlcolor " + std::to_string(kind) + " " + std::to_string(control->GetDlgCtrlID()));
    // A colour and a brush that are easy to recognise, so the tests can see that the answer came
    // from here. The stock brush does not have to be deleted by anyone.
    SetBkColor(dc, RGB(1, 2, 3));
    return static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  }

  bool refuseDelta = false;
  std::vector<HWND> scrollBars;
  std::vector<std::string> colorCalls;

 protected:
  const DispatchTable* GetDispatchTable() const override {
    // Entries are tried from the top and then on in BaseHandlers' table, so their order matters:
    // the second WM_PING entry is shadowed by the first.
    static const DispatchTable table(BaseHandlers::GetDispatchTable(), {
        Message(WM_PING, &DerivedHandlers::OnPingFirst),
        Message(WM_PING, &DerivedHandlers::OnPingSecond),
        CommandRange(32780, 32789, &DerivedHandlers::OnRange),
        ControlNotify(CBN_SELCHANGE, 1009, &DerivedHandlers::OnSelChange),
        Clicked(1012, &DerivedHandlers::OnClicked),
        Notify(UDN_DELTAPOS, 1002, &DerivedHandlers::OnDelta),
        WmTimer(&DerivedHandlers::OnTimer),
        WmSize(&DerivedHandlers::OnSize),
        WmClose(&DerivedHandlers::OnClose),
        WmHScroll(&DerivedHandlers::OnHScroll),
        WmCtlColor(&DerivedHandlers::OnCtlColor),
    });
    return &table;
  }
};

class DispatchTest : public ::testing::Test {
 protected:
  // Creating the window already sends messages that handlers log, such as its first size. The
  // pending ones are run and the log is cleared, so a test sees just what it causes itself.
  void SetUp() override {
    ASSERT_TRUE(window.CreateTopLevel());
    backend.RunPending();
    window.calls.clear();
  }
  HWND Child(const char* className, DWORD style, UINT id) {
    return CreateWindowEx(0, className, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 80, 20, window.m_hWnd, id);
  }

  // Declared before the window, so the backend is there when the window is created and outlives
  // it.
  HeadlessBackend backend;
  DerivedHandlers window;
};

TEST_F(DispatchTest, FirstMatchingEntryWinsAndLaterOnesAreNotRun) {
  window.SendMessage(WM_PING);
  EXPECT_EQ(window.calls, (std::vector<std::string>{"first ping"}));
}

TEST_F(DispatchTest, UnmatchedMessageFallsThroughToTheBaseClassTable) {
  // DerivedHandlers has no entry for WM_PONG or command 100; both are answered one level down, and
  // the return value comes through unchanged.
  EXPECT_EQ(window.SendMessage(WM_PONG, 2, 3), 5);
  window.SendMessage(WM_COMMAND, MAKEWPARAM(100, 0), 0);
  EXPECT_EQ(window.calls, (std::vector<std::string>{"base pong", "base 100"}));
}

TEST_F(DispatchTest, CommandRangeTakesItsTenIdsAndPassesTheId) {
  // 32780 and 32789 are the ends of the range and belong to it; 32779 and 32790 lie just outside
  // and leave no entry in the log.
  for (UINT id : {32779u, 32780u, 32785u, 32789u, 32790u}) window.SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
  EXPECT_EQ(window.calls, (std::vector<std::string>{"range 32780", "range 32785", "range 32789"}));
}

TEST_F(DispatchTest, ControlNotificationIsNotTakenForACommand) {
  // CBN_SELCHANGE is code 1 from a control: not the command with that id.
  const HWND combo = Child(WC_COMBOBOX, CBS_DROPDOWNLIST, 100);
  // The wParam is the same in both calls and lParam decides. With the combo's handle it is a
  // notification from control 100, for which there is no entry; with 0 it is command 100, which
  // BaseHandlers takes.
  window.SendMessage(WM_COMMAND, MAKEWPARAM(100, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
  window.SendMessage(WM_COMMAND, MAKEWPARAM(100, 1), 0);  // an accelerator is a command
  EXPECT_EQ(window.calls, (std::vector<std::string>{"base 100"}));
}

TEST_F(DispatchTest, ComboSelectionReachesItsNotificationHandler) {
  const HWND combo = Child(WC_COMBOBOX, CBS_DROPDOWNLIST, 1009);
  SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("a"));
  SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("b"));
  ASSERT_TRUE(InjectComboSelect(combo, 1));
  backend.RunPending();
  EXPECT_EQ(window.calls, (std::vector<std::string>{"selchange"}));
}

TEST_F(DispatchTest, ButtonClickReachesItsHandlerAndOtherIdsDoNot) {
  const HWND timer = Child(WC_BUTTON, BS_PUSHBUTTON, 1012);
  const HWND other = Child(WC_BUTTON, BS_PUSHBUTTON, 1013);
  // Both buttons really send a click, but 1013 has no entry in the tables, so the log holds one
  // call.
  InjectButtonClick(other);
  InjectButtonClick(timer);
  backend.RunPending();
  EXPECT_EQ(window.calls, (std::vector<std::string>{"clicked"}));
}

TEST_F(DispatchTest, NotifyHandlerResultRefusesAnUpDownStep) {
  const HWND spin = Child(UPDOWN_CLASS, UDS_HORZ, 1002);
  SendMessage(spin, UDM_SETRANGE, 0, MAKELPARAM(10, 1));
  SendMessage(spin, UDM_SETPOS, 0, MAKELPARAM(5, 0));
  // The handler now answers 1, which refuses the step, so the position stays at 5. With 0 the same
  // click takes it to 6.
  window.refuseDelta = true;
  InjectUpDownClick(spin, 1);
  backend.RunPending();
  EXPECT_EQ(LOWORD(SendMessage(spin, UDM_GETPOS, 0, 0)), 5);
  window.refuseDelta = false;
  InjectUpDownClick(spin, 1);
  backend.RunPending();
  EXPECT_EQ(LOWORD(SendMessage(spin, UDM_GETPOS, 0, 0)), 6);
  // Both clicks report the position 5, because the first one did not move it.
  EXPECT_EQ(window.calls[0], "delta 5 1");
  EXPECT_EQ(window.calls[1], "delta 5 1");
}

TEST_F(DispatchTest, CrackersUnpackTimerAndScrollParameters) {
  window.SetTimer(77, 10);
  backend.Advance(10);
  EXPECT_EQ(window.calls, (std::vector<std::string>{"timer 77"}));
  const HWND bar = Child(TRACKBAR_CLASS, 0, 1017);
  SendMessage(bar, TBM_SETRANGE, FALSE, MAKELPARAM(0, 100));
  // Forgets the timer entry and what creating the bar may have added, so the scroll calls stand
  // alone.
  window.calls.clear();
  InjectTrackbarMove(bar, 40);
  backend.RunPending();
  // One drag arrives as two calls: code 5, TB_THUMBTRACK, with the position 40, and code 8,
  // TB_ENDTRACK, with position 0. Both name the bar as their source.
  EXPECT_EQ(window.calls, (std::vector<std::string>{"hscroll 5 40", "hscroll 8 0"}));
  EXPECT_EQ(window.scrollBars, (std::vector<HWND>{bar, bar}));
}

TEST_F(DispatchTest, SizeCrackerGivesTheNewClientSize) {
  // No RunPending is needed, as the size message is sent before SetWindowPos returns. The client
  // area is 300 - 8 = 292 wide and 200 - 8 - 23 = 169 high.
  window.SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
  // WS_OVERLAPPEDWINDOW: a sizing frame of 4 on each side, a caption of 23.
  EXPECT_EQ(window.calls, (std::vector<std::string>{"size 0 292x169"}));
}

TEST_F(DispatchTest, ColorMessagesOfEveryKindReachOneHandler) {
  const HWND edit = Child(WC_EDIT, 0, 1005);
  const HWND label = Child(WC_STATIC, 0, 1010);
  backend.RunPending();
  // The first paint has already asked for colours; dropping those calls leaves the two queries
  // below.
  window.colorCalls.clear();
  const ControlColors editColors = QueryControlColors(edit);
  const ControlColors labelColors = QueryControlColors(label);
  // The first number is the kind of control, 1 for an edit and 6 for a static, worked out from
  // which colour message was sent. The second is the control's id.
  EXPECT_EQ(window.colorCalls, (std::vector<std::string>{"ctlcolor 1 1005", "ctlcolor 6 1010"}));
  EXPECT_EQ(editColors.bkColor, RGB(1, 2, 3));
  EXPECT_EQ(labelColors.brush, GetStockObject(BLACK_BRUSH));
}

TEST_F(DispatchTest, HandlerCallingTheBaseHandlerGetsTheDefaultProcessing) {
  // The log alone would not show that the default processing ran; the cleared handle does.
  window.SendMessage(WM_CLOSE);
  EXPECT_EQ(window.calls, (std::vector<std::string>{"close"}));
  EXPECT_EQ(window.m_hWnd, nullptr);  // default WM_CLOSE destroyed it
}

TEST_F(DispatchTest, MessageNoTableMatchesGetsTheClassProcedure) {
  // Setting and reading the text works although no handler is logged, so the message got past the
  // tables to the window's class procedure.
  window.SetWindowText("by default");
  EXPECT_EQ(window.GetWindowText(), "by default");
  EXPECT_TRUE(window.calls.empty());
}

class HookingWindow : public DerivedHandlers {
 public:
  // The table lookup happens in the base WindowProc, so returning early keeps a message from it.
  // Anything not dealt with here has to be passed on, or handlers and default processing would be
  // skipped.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_PING) {
      calls.push_back("hooked");
      return 0;  // never reaches the table
    }
    if (message == WM_HOOKED) calls.push_back("seen and passed on");
    return DerivedHandlers::WindowProc(message, wParam, lParam);
  }
};

TEST(DispatchHookTest, WindowProcOverrideSeesMessagesBeforeTheTable) {
  HeadlessBackend backend;
  HookingWindow window;
  ASSERT_TRUE(window.CreateTopLevel());
  window.calls.clear();
  window.SendMessage(WM_PING);
  // Posted messages wait for RunPending, while the WM_PING above was sent and handled at once.
  // That fixes the order of the log.
  window.PostMessage(WM_HOOKED);
  window.PostMessage(WM_PONG, 1, 1);
  backend.RunPending();
  EXPECT_EQ(window.calls, (std::vector<std::string>{"hooked", "seen and passed on", "base pong"}));
}

// A parent that takes the Right arrow for itself, whichever child has the focus.
class KeyFilter : public RecordingWindow {
 public:
  // TRUE uses the message up before it is dispatched, FALSE lets it go on to its window. Key-ups
  // are not tested for, so the Right arrow's release still reaches the child.
  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RIGHT) {
      ++consumed;
      return TRUE;
    }
    return FALSE;
  }
  int consumed = 0;
};

TEST(PreTranslateTest, ParentConsumesAKeySoTheFocusedControlNeverSeesIt) {
  HeadlessBackend backend;
  KeyFilter parent;
  ASSERT_TRUE(parent.CreateTopLevel());
  RecordingWindow child;
  ASSERT_TRUE(child.CreateChild(&parent, 5));
  // The child has the focus, so the keys are addressed to it; the parent is asked first all the
  // same.
  child.SetFocus();
  InjectKeyPress(VK_RIGHT);
  InjectKeyPress(VK_F5);
  backend.RunPending();
  EXPECT_EQ(parent.consumed, 1);
  std::vector<WPARAM> keys;
  // F5 is the control case: it passes the filter and arrives, which shows that the missing Right
  // arrow was held back and not lost.
  for (const auto& s : child.Of(WM_KEYDOWN)) keys.push_back(s.wParam);
  EXPECT_EQ(keys, (std::vector<WPARAM>{VK_F5}));
  EXPECT_EQ(child.Of(WM_KEYUP).size(), 2u);  // key-ups pass
  // The consumed key is not handed to the parent's window either; PreTranslateMessage is the one
  // place it was seen.
  EXPECT_TRUE(parent.Of(WM_KEYDOWN).empty());
}

TEST(PreTranslateTest, KeysGoToTheActiveWindowWhenNothingHasTheFocus) {
  HeadlessBackend backend;
  RecordingWindow window;
  ASSERT_TRUE(window.CreateTopLevel());
  SetFocus(nullptr);
  ASSERT_TRUE(InjectKeyDown(VK_ESCAPE));
  backend.RunPending();
  ASSERT_EQ(window.Of(WM_KEYDOWN).size(), 1u);
  // The state's high bit is set while a key is down, which makes the value negative. It is clear
  // again once the key-up has been handled.
  EXPECT_LT(GetKeyState(VK_ESCAPE), 0);
  InjectKeyUp(VK_ESCAPE);
  backend.RunPending();
  EXPECT_GE(GetKeyState(VK_ESCAPE), 0);
}

}  // namespace
