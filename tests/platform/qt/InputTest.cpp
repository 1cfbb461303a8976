// The user's actions on the Qt widgets reach the model as the user's input:
// clicks, picks, slider moves, arrow clicks, menu choices, focus by click,
// and what is done to the window itself (resize, move, close box, minimise).
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include "platform/core/Afx.h"
#include "platform/qt/ImageButton.h"
#include "testing/ControlsDialog.h"
#include "testing/QtBackendTest.h"

namespace {

// User actions go in through the Qt widgets, Settle lets them work through, and the checks read
// what the dialog recorded and what the model holds. Only the focus test goes the other way, from
// model to Qt.
class InputTest : public QtBackendTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dialog.CreateShown());
    Settle();
  }

  QWidget* Window() { return Backend().WidgetOf(dialog.m_hWnd); }
  QMenuBar* Bar() { return Window()->findChild<QMenuBar*>(); }
  // Both indices count from 0 and must exist. A separator is an action too and takes up an index.
  QAction* MenuItem(int menu, int item) { return Bar()->actions().at(menu)->menu()->actions().at(item); }
  // Index 0 is the arrow that steps down and index 1 the one that steps up.
  QToolButton* Arrow(int index) {
    return Backend().WidgetOf(dialog.Item(kSpin))->findChildren<QToolButton*>().at(index);
  }
  // A client rectangle starts at 0,0, so its right and bottom edges are the width and height.
  SIZE ClientSize() {
    RECT client;
    GetClientRect(dialog.m_hWnd, &client);
    return SIZE{client.right, client.bottom};
  }

  // Declared before the dialog, so the resources are constructed before it and destroyed after it.
  ControlsResources resources;
  ControlsDialog dialog;
};

TEST_F(InputTest, ClickingAPushButtonSendsItsClickToTheDialog) {
  QTest::mouseClick(Backend().WidgetOf(dialog.Item(kStart)), Qt::LeftButton);
  Settle();
  // Comparing the whole list also catches a click that is reported twice.
  EXPECT_EQ(dialog.commands, std::vector<UINT>{kStart});
  EXPECT_EQ(GetFocus(), dialog.Item(kStart));
}

TEST_F(InputTest, ClickingTheBitmapButtonSendsItsClick) {
  QTest::mouseClick(Backend().WidgetOf(dialog.Item(kMute)), Qt::LeftButton);
  Settle();
  EXPECT_EQ(dialog.commands, std::vector<UINT>{kMute});
}

TEST_F(InputTest, AHiddenOrDisabledButtonTakesNoClick) {
  ::EnableWindow(dialog.Item(kStart), FALSE);
  QTest::mouseClick(Backend().WidgetOf(dialog.Item(kStart)), Qt::LeftButton);
  Settle();
  // Had the click come through, kStart would be in the list, as in the first test.
  EXPECT_TRUE(dialog.commands.empty());
}

TEST_F(InputTest, PickingAComboItemSelectsItInTheModelAndTellsTheDialog) {
  auto* combo = dynamic_cast<QComboBox*>(Backend().WidgetOf(dialog.Item(kSizes)));
  ASSERT_NE(combo, nullptr);
  // Setting the index from code does not emit activated, which Qt keeps for the user's picks, so
  // the test has to emit it as well.
  combo->setCurrentIndex(0);
  emit combo->activated(0);  // what the drop-down list does when the user picks
  Settle();
  EXPECT_EQ(::SendMessage(dialog.Item(kSizes), CB_GETCURSEL, 0, 0), 0);
}

TEST_F(InputTest, MovingTheSliderScrollsThroughTheModelWithThumbTrackThenEndTrack) {
  auto* slider = dynamic_cast<QSlider*>(Backend().WidgetOf(dialog.Item(kVolume)));
  ASSERT_NE(slider, nullptr);
  // triggerAction takes the same path as a user's page step, whereas setValue would only change
  // the value.
  slider->triggerAction(QAbstractSlider::SliderPageStepAdd);
  Settle();
  EXPECT_EQ(::SendMessage(dialog.Item(kVolume), TBM_GETPOS, 0, 0), 3500);
  // Stops the test here on a wrong count, because the lines below index both entries. One step
  // must give exactly one track message with the new position and one end message.
  ASSERT_EQ(dialog.scrolls.size(), 2u);
  EXPECT_EQ(dialog.scrolls[0].code, TB_THUMBTRACK);
  EXPECT_EQ(dialog.scrolls[0].pos, 3500u);
  EXPECT_EQ(dialog.scrolls[0].bar, dialog.Item(kVolume));
  EXPECT_EQ(dialog.scrolls[1].code, TB_ENDTRACK);
}

TEST_F(InputTest, UpDownArrowsAskTheDialogAndStepTheModel) {
  QTest::mouseClick(Arrow(1), Qt::LeftButton);
  Settle();
  // The up-down starts at 1: the upper arrow asks with a delta of 1 and leads to 2, then the lower
  // one asks with -1 and leads back to 1.
  EXPECT_EQ(dialog.spinDeltas, std::vector<int>{1});
  EXPECT_EQ(::SendMessage(dialog.Item(kSpin), UDM_GETPOS32, 0, 0), 2);
  QTest::mouseClick(Arrow(0), Qt::LeftButton);
  Settle();
  EXPECT_EQ(dialog.spinDeltas, (std::vector<int>{1, -1}));
  EXPECT_EQ(::SendMessage(dialog.Item(kSpin), UDM_GETPOS32, 0, 0), 1);
}

TEST_F(InputTest, AStepTheDialogRefusesLeavesTheUpDownWhereItWas) {
  dialog.refuseSpin = true;
  QTest::mouseClick(Arrow(1), Qt::LeftButton);
  Settle();
  // The dialog is still asked, so the delta is recorded, but its refusal keeps the position at 1.
  EXPECT_EQ(dialog.spinDeltas, std::vector<int>{1});
  EXPECT_EQ(::SendMessage(dialog.Item(kSpin), UDM_GETPOS32, 0, 0), 1);
}

TEST_F(InputTest, ChoosingAMenuItemSendsItsCommand) {
  MenuItem(0, 0)->trigger();
  Settle();
  EXPECT_EQ(dialog.commands, std::vector<UINT>{kOpenCommand});
}

TEST_F(InputTest, AGreyMenuItemSendsNothing) {
  MenuItem(0, 1)->trigger();
  Settle();
  EXPECT_TRUE(dialog.commands.empty());
}

TEST_F(InputTest, ChoosingATickedItemKeepsTheTickTheModelHas) {
  QAction* small = MenuItem(1, 0);
  small->trigger();  // Qt unticks a checkable item by itself
  Settle();
  EXPECT_EQ(dialog.commands, std::vector<UINT>{kSmallCommand});
  // The trigger turned the tick off on the Qt side, so finding it on again shows that the model's
  // state was put back.
  EXPECT_TRUE(small->isChecked());
}

TEST_F(InputTest, TheSystemMenusProgramItemSendsItsSystemCommand) {
  // The system menu hangs on a button in the menu bar's right corner. The program's own item is
  // its last entry, so it is taken from the end, whatever comes before it.
  auto* corner = qobject_cast<QToolButton*>(Bar()->cornerWidget(Qt::TopRightCorner));
  corner->menu()->actions().last()->trigger();
  Settle();
  EXPECT_EQ(dialog.systemCommands, std::vector<UINT>{kAboutItem});
}

TEST_F(InputTest, ClickingIntoAnEditGivesItTheFocusInTheModel) {
  QTest::mouseClick(Backend().WidgetOf(dialog.Item(kTimeEdit)), Qt::LeftButton);
  Settle();
  EXPECT_EQ(GetFocus(), dialog.Item(kTimeEdit));
  // Exactly one notification is expected, so focus that is set a second time by an echo between Qt
  // and the model would fail here.
  EXPECT_EQ(dialog.editNotifications, std::vector<UINT>{EN_SETFOCUS});
}

TEST_F(InputTest, TheModelsFocusMovesQtsFocus) {
  ::SetFocus(dialog.Item(kTimeEdit));
  // There is no Settle before this check: Qt's focus has to move within SetFocus itself. The
  // window's focusWidget is asked because it is valid even while the window is not active.
  EXPECT_EQ(Window()->focusWidget(), Backend().FocusWidgetOf(dialog.Item(kTimeEdit)));
  ::SetFocus(dialog.m_hWnd);
  EXPECT_EQ(Window()->focusWidget(), Backend().FocusWidgetOf(dialog.m_hWnd));
}

TEST_F(InputTest, ResizingTheWindowResizesTheModelsAndTheDialogHearsWmSize) {
  const SIZE before = ClientSize();
  // The frame and the menu bar keep their size, so the whole growth of 40 by 30 must turn up in
  // the client area.
  Window()->resize(Window()->width() + 40, Window()->height() + 30);
  Settle();
  const SIZE after = ClientSize();
  EXPECT_EQ(after.cx, before.cx + 40);
  EXPECT_EQ(after.cy, before.cy + 30);
  // back() on an empty list is undefined, hence the assertion. Only the last size counts, as a
  // resize may be reported in several steps.
  ASSERT_FALSE(dialog.sizes.empty());
  EXPECT_EQ(dialog.sizes.back().cx, after.cx);
  EXPECT_EQ(dialog.sizes.back().cy, after.cy);
}

TEST_F(InputTest, TheWindowCannotBeMadeSmallerThanTheModelsMinimumTrackingSize) {
  RECT window;
  GetWindowRect(dialog.m_hWnd, &window);
  // Working with the surplus avoids mixing Qt's width with the model's. If the model's window is
  // 400 wide and the minimum 300, the surplus is 100, and the request below goes 50 pixels under
  // the minimum.
  const int excessWidth = window.Width() - dialog.minTrackSize.x;
  ASSERT_GT(excessWidth, 0);
  Window()->resize(Window()->width() - excessWidth - 50, Window()->height());
  Settle();
  GetWindowRect(dialog.m_hWnd, &window);
  EXPECT_EQ(window.Width(), dialog.minTrackSize.x);
  // The widget for the client area must have stopped at the same limit, or the two sides would
  // disagree about the layout.
  EXPECT_EQ(Backend().FocusWidgetOf(dialog.m_hWnd)->width(), ClientSize().cx);
}

TEST_F(InputTest, MovingTheWindowMovesTheModelsRectangle) {
  RECT before;
  GetWindowRect(dialog.m_hWnd, &before);
  Window()->move(Window()->pos() + QPoint(25, 15));
  Settle();
  RECT after;
  GetWindowRect(dialog.m_hWnd, &after);
  EXPECT_EQ(after.left, before.left + 25);
  EXPECT_EQ(after.top, before.top + 15);
  // An unchanged width shows that the rectangle moved as a whole and was not stretched by one
  // edge.
  EXPECT_EQ(after.Width(), before.Width());
}

TEST_F(InputTest, TheCloseBoxClosesThroughTheDialogsWmClose) {
  Window()->close();
  Settle();
  // A single WM_CLOSE has to reach the dialog, and handling it has to destroy the window.
  EXPECT_EQ(dialog.closes, 1);
  EXPECT_FALSE(IsWindow(dialog.m_hWnd));
}

TEST_F(InputTest, MinimisingTheWindowMinimisesTheModel) {
  Window()->showMinimized();
  Settle();
  EXPECT_TRUE(IsIconic(dialog.m_hWnd));
  // Restoring is checked too, since a model left iconic would not match the window on screen.
  Window()->showNormal();
  Settle();
  EXPECT_FALSE(IsIconic(dialog.m_hWnd));
}

}  // namespace
