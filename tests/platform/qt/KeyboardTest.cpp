// Keys go through the core first: the dialog's PreTranslateMessage sees every
// press and release; a key it consumes never reaches the widget; a key it
// hands on does, in order with the rest; typing in a row is one undo step.
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "platform/core/Afx.h"
#include "testing/ControlsDialog.h"
#include "testing/QtBackendTest.h"

namespace {

using KeySeen = std::pair<UINT, WPARAM>;

// Keys are sent to the time edit's widget, and the checks compare three records: the keys the
// dialog saw, the widget's text and the model's text.
class KeyboardTest : public QtBackendTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dialog.CreateShown());
    Settle();
    time = dynamic_cast<QLineEdit*>(Backend().WidgetOf(dialog.Item(kTimeEdit)));
    // A fatal failure in SetUp keeps the test body from running, so the tests can use this pointer
    // without checking it.
    ASSERT_NE(time, nullptr);
    ::SetFocus(dialog.Item(kTimeEdit));
    Settle();
  }

  // Reads the text through the core instead of the widget, so a test can tell whether both hold
  // the same. At most 255 characters fit.
  std::string ModelText(int id) {
    char text[256] = {};
    ::GetWindowText(dialog.Item(id), text, sizeof(text));
    return text;
  }

  ControlsResources resources;
  ControlsDialog dialog;
  QLineEdit* time = nullptr;
};

TEST_F(KeyboardTest, PreTranslateMessageSeesEveryPressAndRelease) {
  QTest::keyClick(time, Qt::Key_5);
  Settle();
  // A digit's virtual key code equals its character, so '5' stands for the key in both messages.
  EXPECT_EQ(dialog.keys, (std::vector<KeySeen>{{WM_KEYDOWN, '5'}, {WM_KEYUP, '5'}}));
}

TEST_F(KeyboardTest, AHandedOnKeyTypesIntoTheWidgetAndTheModel) {
  QTest::keyClick(time, Qt::Key_5);
  Settle();
  EXPECT_EQ(time->text(), QStringLiteral("5"));
  EXPECT_EQ(ModelText(kTimeEdit), "5");
}

TEST_F(KeyboardTest, AConsumedKeyNeverReachesTheWidget) {
  dialog.consumedKeys = {'5'};
  QTest::keyClick(time, Qt::Key_5);
  Settle();
  // Both sides are checked, because a key that slipped through to only one of them would leave
  // widget and model apart.
  EXPECT_EQ(time->text(), QString());
  EXPECT_EQ(ModelText(kTimeEdit), "");
}

TEST_F(KeyboardTest, KeysThatComeTogetherAreHandedOnInTheirOrder) {
  // No Settle runs between the keys, so later ones can arrive while earlier ones are still on
  // their way through the core.
  QTest::keyClicks(time, QStringLiteral("0:45"));
  Settle();
  EXPECT_EQ(time->text(), QStringLiteral("0:45"));
  EXPECT_EQ(ModelText(kTimeEdit), "0:45");
}

TEST_F(KeyboardTest, TheModelHasTheTypedTextWhenAnEnterTypedRightAfterItArrives) {
  dialog.consumedKeys = {VK_RETURN};
  QTest::keyClicks(time, QStringLiteral("0:45"));
  // Enter follows without a Settle in between. If it overtook the typed keys, or the model lagged
  // behind the widget, the text noted at Enter would be shorter than "0:45".
  QTest::keyClick(time, Qt::Key_Return);
  Settle();
  EXPECT_EQ(dialog.timeTextAtEnter, "0:45");
}

TEST_F(KeyboardTest, UndoAfterTypingInARowBringsBackTheTextFromBeforeTheRun) {
  ::SetWindowText(dialog.Item(kTimeEdit), "00:00:01.0");
  Settle();
  // With everything selected, the first key replaces the old text and the rest add to it. One undo
  // must take back all four keys; with one step per key it would leave "0:4".
  time->selectAll();
  QTest::keyClicks(time, QStringLiteral("0:45"));
  Settle();
  ASSERT_EQ(ModelText(kTimeEdit), "0:45");
  ::SendMessage(dialog.Item(kTimeEdit), EM_UNDO, 0, 0);
  EXPECT_EQ(ModelText(kTimeEdit), "00:00:01.0");
  EXPECT_EQ(time->text(), QStringLiteral("00:00:01.0"));
}

TEST_F(KeyboardTest, TypingInTheMiddleKeepsTheCaretWhereTheUserPutIt) {
  ::SetWindowText(dialog.Item(kTimeEdit), "0:5");
  Settle();
  // The caret stands between the colon and the 5. Typing 4 there gives "0:45" with the caret at 3;
  // if writing the text back reset the caret, it would land elsewhere, such as at the end, 4.
  time->setCursorPosition(2);
  QTest::keyClick(time, Qt::Key_4);
  Settle();
  EXPECT_EQ(ModelText(kTimeEdit), "0:45");
  EXPECT_EQ(time->cursorPosition(), 3);
}

TEST_F(KeyboardTest, ControlShiftAndAFunctionKeyArriveAsTheirOwnKeys) {
  // The modifier state is read while F1 is being handled, since both modifiers are up again once
  // Settle returns. A negative GetKeyState means the key is down.
  dialog.onKeyDown = [](ControlsDialog& d, WPARAM key) {
    if (key == VK_F1) d.keyStateAtF1 = {GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_SHIFT) < 0};
  };
  QTest::keyClick(time, Qt::Key_F1, Qt::ControlModifier | Qt::ShiftModifier);
  Settle();
  // QTest presses the modifiers first (Shift, then Control) and lets them go
  // last, as a user does.
  const std::vector<KeySeen> expected = {{WM_KEYDOWN, VK_SHIFT}, {WM_KEYDOWN, VK_CONTROL}, {WM_KEYDOWN, VK_F1},
                                         {WM_KEYUP, VK_F1},      {WM_KEYUP, VK_CONTROL},    {WM_KEYUP, VK_SHIFT}};
  EXPECT_EQ(dialog.keys, expected);
  EXPECT_EQ(dialog.keyStateAtF1, std::make_pair(true, true));
}

TEST_F(KeyboardTest, TabMovesTheFocusThroughTheDialogAndQtFollows) {
  ::SetFocus(dialog.Item(kCueText));
  Settle();
  QTest::keyClick(Backend().FocusWidgetOf(dialog.Item(kCueText)), Qt::Key_Tab);
  Settle();
  // After the cue box in tab order: the combo box (hidden controls are skipped).
  EXPECT_EQ(GetFocus(), dialog.Item(kSizes));
  // The core decides where Tab leads, and Qt's own focus must end on the same control.
  EXPECT_EQ(Backend().WidgetOf(dialog.m_hWnd)->focusWidget(), Backend().FocusWidgetOf(dialog.Item(kSizes)));
}

TEST_F(KeyboardTest, KeysInADropDownListStayWithTheList) {
  auto* combo = dynamic_cast<QComboBox*>(Backend().WidgetOf(dialog.Item(kSizes)));
  ASSERT_NE(combo, nullptr);
  // The key goes to the list's view and not to the combo box, as it does while the list is open.
  QTest::keyClick(combo->view(), Qt::Key_Down);
  Settle();
  EXPECT_TRUE(dialog.keys.empty());
}

TEST_F(KeyboardTest, AltF4ClosesTheWindowThroughItsWmClose) {
  QTest::keyClick(time, Qt::Key_F4, Qt::AltModifier);
  Settle();
  // One close is expected: Alt+F4 must not be acted on by both the core and Qt.
  EXPECT_EQ(dialog.closes, 1);
}

TEST_F(KeyboardTest, AWindowDisabledByAModalBoxTakesNoKeys) {
  ::EnableWindow(dialog.m_hWnd, FALSE);
  QTest::keyClick(time, Qt::Key_5);
  Settle();
  // The dialog must not even see the key, which is stricter than the key being dropped before the
  // widget.
  EXPECT_TRUE(dialog.keys.empty());
  EXPECT_EQ(time->text(), QString());
}

}  // namespace
