// What the Qt widgets show of the window model: places, texts, fonts,
// colours, images, visibility and enabled state, the window's caption, icon
// and flags, and its menus.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSlider>
#include <QToolButton>

#include "platform/core/Afx.h"
#include "platform/qt/ImageButton.h"
#include "testing/ControlsDialog.h"
#include "testing/QtBackendTest.h"

namespace {

// Each test gets a fresh ControlsDialog, created and shown, and compares the model, reached
// through window handles, with the widget the backend made for the same handle.
class ViewsTest : public QtBackendTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dialog.CreateShown());
    Settle();
  }

  QMenuBar* Bar() { return Backend().WidgetOf(dialog.m_hWnd)->findChild<QMenuBar*>(); }
  // The actions of the menu bar's menu at `position`.
  QList<QAction*> MenuActions(int position) { return Bar()->actions().at(position)->menu()->actions(); }

  // The order of these two members matters. The resources must be registered before the dialog is
  // created from them, and since members are destroyed in reverse, the dialog goes before they are
  // cleared.
  ControlsResources resources;
  ControlsDialog dialog;
};

// Gives a window's place relative to its parent, as QWidget::geometry() does. RECT stores right
// and bottom edges while QRect takes a width and a height, hence the conversion.
QRect ModelRect(HWND hwnd) {
  RECT rect;
  GetWindowRectInParent(hwnd, &rect);
  return QRect(rect.left, rect.top, rect.Width(), rect.Height());
}

TEST_F(ViewsTest, EveryControlSitsAtItsModelRectangleInTheClientArea) {
  for (int id : {kCueText, kTimeEdit, kStatus, kStart, kVolume, kSpin, kPane, kMute}) {
    QWidget* widget = Backend().WidgetOf(dialog.Item(id));
    ASSERT_NE(widget, nullptr) << id;
    EXPECT_EQ(widget->geometry(), ModelRect(dialog.Item(id))) << id;
    // The parent is the client area and not the top-level widget, so the menu bar's height does
    // not enter the controls' positions.
    EXPECT_EQ(widget->parentWidget(), Backend().FocusWidgetOf(dialog.m_hWnd)) << id;
  }
}

TEST_F(ViewsTest, ControlsFollowTheirModelRectanglesWhenMoved) {
  ::SetWindowPos(dialog.Item(kStart), nullptr, 125, 10, 100, 32, SWP_NOZORDER);
  // There is no Settle() before the check: a move in the model must reach the widget during the
  // call itself.
  EXPECT_EQ(Backend().WidgetOf(dialog.Item(kStart))->geometry(), QRect(125, 10, 100, 32));
}

TEST_F(ViewsTest, ClientAreaHasTheModelsClientSizeBelowTheMenuBar) {
  RECT client;
  GetClientRect(dialog.m_hWnd, &client);
  QWidget* area = Backend().FocusWidgetOf(dialog.m_hWnd);
  // A client rectangle starts at 0, 0, so its right and bottom are its width and height.
  EXPECT_EQ(area->size(), QSize(client.right, client.bottom));
  ASSERT_NE(Bar(), nullptr);
  EXPECT_TRUE(Bar()->isVisible());
  EXPECT_EQ(area->y(), Bar()->height());
}

TEST_F(ViewsTest, ClientAreaIsOnTheScreenWhereTheModelHasIt) {
  POINT origin{0, 0};
  ClientToScreen(dialog.m_hWnd, &origin);
  EXPECT_EQ(Backend().FocusWidgetOf(dialog.m_hWnd)->mapToGlobal(QPoint(0, 0)), QPoint(origin.x, origin.y));
}

TEST_F(ViewsTest, StaticTextBreaksItsLineAtACarriageReturn) {
  EXPECT_EQ(WidgetAs<QLabel>(dialog.Item(kStatus))->text(), QStringLiteral("Line1\nLine2"));
}

TEST_F(ViewsTest, MultiLineEditShowsCrLfAsOneLineBreak) {
  ::SetWindowText(dialog.Item(kCueText), "First cue\r\nsecond line\r\n");
  // The closing CR LF is kept as a final break, so the box ends with an empty line.
  EXPECT_EQ(WidgetAs<QPlainTextEdit>(dialog.Item(kCueText))->toPlainText(),
            QStringLiteral("First cue\nsecond line\n"));
}

TEST_F(ViewsTest, TextIsReadAsUtf8WhenValidAndAsWindows1252Otherwise) {
  struct Case {
    const char* bytes;
    QString shown;
  };
  // A lone 0xA3 is not valid UTF-8, so it is read as Windows-1252, while C3 A9 is a valid pair and
  // becomes one character.
  const Case cases[] = {
      {"\xA3", QStringLiteral("\u00A3")},            // the pound sign of the Delimiter menu
      {"caf\xC3\xA9.txt", QStringLiteral("caf\u00E9.txt")},  // a UTF-8 file name
      // A Windows script's quotes, dashes, ellipsis, euro and trade mark signs; 0x81 has no character there.
      {"\x93It\x92s\x94 \x96 \x97 \x85 \x80 \x99 \x81",
       QStringLiteral("\u201CIt\u2019s\u201D \u2013 \u2014 \u2026 \u20AC \u2122 \u0081")},
  };
  for (const Case& c : cases) {
    ::SetWindowText(dialog.Item(kStatus), c.bytes);
    EXPECT_EQ(WidgetAs<QLabel>(dialog.Item(kStatus))->text(), c.shown) << c.bytes;
  }
}

// The cue box shows a Windows script's text as the performer must read it; the model keeps the bytes.
TEST_F(ViewsTest, TheCueBoxShowsAWindowsScriptsPunctuation) {
  // The literal is split after \x80 because the 5 is a hex digit and would otherwise be read as
  // part of the escape.
  const char* const bytes = "\x93Quoted\x94 \x96 it\x92s\x85\r\n\x80" "5 \x97 Brand\x99";
  ::SetWindowText(dialog.Item(kCueText), bytes);
  EXPECT_EQ(WidgetAs<QPlainTextEdit>(dialog.Item(kCueText))->toPlainText(),
            QStringLiteral("\u201CQuoted\u201D \u2013 it\u2019s\u2026\n\u20AC" "5 \u2014 Brand\u2122"));
  char model[64] = "";
  ::GetWindowText(dialog.Item(kCueText), model, sizeof model);
  // Reading the text back gives the original bytes, CR LF included, so the conversion for display
  // must not be written back to the model.
  EXPECT_STREQ(model, bytes);
}

TEST_F(ViewsTest, ReadOnlyStateFollowsTheModel) {
  auto* time = WidgetAs<QLineEdit>(dialog.Item(kTimeEdit));
  EXPECT_FALSE(time->isReadOnly());
  ::SendMessage(dialog.Item(kTimeEdit), EM_SETREADONLY, TRUE, 0);
  EXPECT_TRUE(time->isReadOnly());
  // The cue box is read-only from the start through ES_READONLY in the template; the time edit has
  // to be told by message.
  EXPECT_TRUE(WidgetAs<QPlainTextEdit>(dialog.Item(kCueText))->isReadOnly());
}

TEST_F(ViewsTest, ArialPointSizesBecomePixelSizesAt96DotsPerInch) {
  // The font is destroyed at the end of this test, before the fixture's dialog. The last
  // WM_SETFONT with 0 therefore takes it off the control while it still exists.
  CFont font;
  ASSERT_TRUE(font.CreatePointFont(200, "Arial"));
  ::SendMessage(dialog.Item(kCueText), WM_SETFONT, reinterpret_cast<WPARAM>(font.m_hObject), TRUE);
  const QFont shown = Backend().WidgetOf(dialog.Item(kCueText))->font();
  EXPECT_EQ(shown.family(), QStringLiteral("Arial"));
  // 20 points are 20 * 96 / 72 = 26.7 pixels, rounded to 27.
  EXPECT_EQ(shown.pixelSize(), 27);
  ::SendMessage(dialog.Item(kCueText), WM_SETFONT, 0, TRUE);
}

TEST_F(ViewsTest, ControlsWithoutAFontOfTheirOwnUseTheDialogFont) {
  const QFont shown = Backend().WidgetOf(dialog.Item(kStatus))->font();
  EXPECT_EQ(shown.family(), QStringLiteral("Liberation Sans"));
  EXPECT_EQ(shown.pixelSize(), 11);  // 8 pt
}

TEST_F(ViewsTest, CueBoxIsBlackOnWhiteAsTheDialogAnswersItsColourMessage) {
  // The white comes from ControlsDialog::OnCtlColor, which answers for this control alone. It is
  // looked up under Base, the role Qt uses behind editable text, while the label's background is
  // under Window.
  const QPalette cue = Backend().WidgetOf(dialog.Item(kCueText))->palette();
  EXPECT_EQ(cue.color(QPalette::Active, QPalette::Base), QColor(255, 255, 255));
  EXPECT_EQ(cue.color(QPalette::Active, QPalette::Text), QColor(0, 0, 0));
  // The default answer for a static: the dialog face, which is not white.
  const QPalette status = Backend().WidgetOf(dialog.Item(kStatus))->palette();
  // COLORREF keeps red in the lowest byte and blue in the third, the reverse of the usual RGB
  // notation, so the channels are taken out one by one.
  COLORREF face = GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(status.color(QPalette::Active, QPalette::Window),
            QColor(face & 0xFF, (face >> 8) & 0xFF, (face >> 16) & 0xFF));
}

TEST_F(ViewsTest, VisibilityAndEnabledStateFollowTheModel) {
  // The same pointer is used throughout, so hiding and showing must act on the existing widget and
  // not make a new one.
  QWidget* start = Backend().WidgetOf(dialog.Item(kStart));
  EXPECT_TRUE(start->isVisible());
  ::ShowWindow(dialog.Item(kStart), SW_HIDE);
  EXPECT_FALSE(start->isVisible());
  ::ShowWindow(dialog.Item(kStart), SW_SHOW);
  EXPECT_TRUE(start->isVisible());
  ::EnableWindow(dialog.Item(kStart), FALSE);
  EXPECT_FALSE(start->isEnabled());
}

TEST_F(ViewsTest, ComboBoxShowsTheModelsItemsAndSelection) {
  auto* combo = WidgetAs<QComboBox>(dialog.Item(kSizes));
  ASSERT_EQ(combo->count(), 3);
  EXPECT_EQ(combo->itemText(0), QStringLiteral("40.0"));
  // OnInitDialog adds 40.0, 30.0 and 20.0 and selects index 2, which is 20.0.
  EXPECT_EQ(combo->currentIndex(), 2);
  ::SendMessage(dialog.Item(kSizes), CB_SETCURSEL, 0, 0);
  EXPECT_EQ(combo->currentIndex(), 0);
  ::SendMessage(dialog.Item(kSizes), CB_RESETCONTENT, 0, 0);
  EXPECT_EQ(combo->count(), 0);
}

TEST_F(ViewsTest, TrackbarShowsTheModelsRangeAndPosition) {
  auto* slider = WidgetAs<QSlider>(dialog.Item(kVolume));
  EXPECT_EQ(slider->minimum(), 0);
  EXPECT_EQ(slider->maximum(), 10000);
  EXPECT_EQ(slider->value(), 2500);
  ::SendMessage(dialog.Item(kVolume), TBM_SETPOS, TRUE, 7000);
  EXPECT_EQ(slider->value(), 7000);
  // The template gives the trackbar both TBS_NOTICKS and TBS_BOTH; no ticks must win.
  EXPECT_EQ(slider->tickPosition(), QSlider::NoTicks);
}

TEST_F(ViewsTest, UpDownHasLeftAndRightArrowsSideBySide) {
  // findChildren returns the buttons in child order, so the position checks below are needed to
  // show that the first one is also the left one.
  const QList<QToolButton*> arrows = Backend().WidgetOf(dialog.Item(kSpin))->findChildren<QToolButton*>();
  ASSERT_EQ(arrows.size(), 2);
  EXPECT_EQ(arrows[0]->arrowType(), Qt::LeftArrow);
  EXPECT_EQ(arrows[1]->arrowType(), Qt::RightArrow);
  EXPECT_EQ(arrows[0]->y(), arrows[1]->y());
  EXPECT_LT(arrows[0]->x(), arrows[1]->x());
}

TEST_F(ViewsTest, BitmapButtonShowsItsBitmapResource) {
  auto* mute = WidgetAs<ImageButton>(dialog.Item(kMute));
  ASSERT_NE(mute, nullptr);
  ASSERT_EQ(mute->Image().size(), QSize(4, 4));
  // The image is red for x below 2 and blue from there on, so these two corners cover both palette
  // entries. Mixing up the red and blue bytes of a COLORREF would swap them.
  EXPECT_EQ(mute->Image().pixelColor(0, 0), QColor(255, 0, 0));
  EXPECT_EQ(mute->Image().pixelColor(3, 3), QColor(0, 0, 255));
}

TEST_F(ViewsTest, PaneClientAreaIsANativeWindowInsideItsSunkenEdges) {
  QWidget* pane = Backend().WidgetOf(dialog.Item(kPane));
  ASSERT_EQ(pane->children().size(), 1);
  auto* surface = qobject_cast<QWidget*>(pane->children().first());
  ASSERT_NE(surface, nullptr);
  EXPECT_TRUE(surface->testAttribute(Qt::WA_NativeWindow));
  // Without a system background Qt does not fill the surface before a paint, so what has been
  // drawn there is not wiped first.
  EXPECT_TRUE(surface->testAttribute(Qt::WA_NoSystemBackground));
  // Dialog frame 3 + client edge 2 + static edge 1 on each side.
  EXPECT_EQ(surface->geometry(), QRect(6, 6, 320 - 12, 242 - 12));
}

TEST_F(ViewsTest, APaintOfThePaneInQtIsAPaintOfThePaneInTheModel) {
  // Paints still waiting from the start must be done before the count is taken, or they would be
  // added to the one asked for below.
  Settle();
  const int before = dialog.pane.paints;
  QWidget* surface = qobject_cast<QWidget*>(Backend().WidgetOf(dialog.Item(kPane))->children().first());
  surface->repaint();
  Settle();
  // Exactly one more: the paint must be neither lost nor passed on twice.
  EXPECT_EQ(dialog.pane.paints, before + 1);
}

TEST_F(ViewsTest, WithoutX11ThereIsNoNativeWindowForAVideoSink) {
  // The pane's surface is a native widget even here, yet the answer must be 0, which stands for no
  // window a video sink could use.
  EXPECT_EQ(Backend().NativeWindowId(dialog.Item(kPane)), 0u);
}

TEST_F(ViewsTest, WindowHasTheModelsCaptionIconAndStaysOnTop) {
  QWidget* window = Backend().WidgetOf(dialog.m_hWnd);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Controls"));
  EXPECT_FALSE(window->windowIcon().isNull());
  // WS_EX_TOPMOST in the dialog template is what asks for this.
  EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  ::SetWindowText(dialog.m_hWnd, "Renamed");
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Renamed"));
}

TEST_F(ViewsTest, MenuBarMirrorsTheModelsMenusWithTheirChecksAndGreyItems) {
  ASSERT_EQ(Bar()->actions().size(), 2);
  EXPECT_EQ(Bar()->actions()[0]->text(), QStringLiteral("&File"));
  EXPECT_EQ(Bar()->actions()[1]->text(), QStringLiteral("&Size"));
  const QList<QAction*> file = MenuActions(0);
  ASSERT_EQ(file.size(), 2);
  EXPECT_EQ(file[0]->text(), QStringLiteral("&Open"));
  EXPECT_TRUE(file[0]->isEnabled());
  // Close is grey in the template and Small is checked, so both states must be carried over when
  // the bar is first built.
  EXPECT_FALSE(file[1]->isEnabled());
  const QList<QAction*> size = MenuActions(1);
  EXPECT_TRUE(size[0]->isChecked());
  EXPECT_FALSE(size[1]->isChecked());
}

TEST_F(ViewsTest, MenuChangesShowAtOnceInTheSameQtMenu) {
  // The pointer is kept to check that the changes below are made inside this menu and do not
  // replace it.
  QMenu* sizeMenu = Bar()->actions()[1]->menu();
  // The checks go by position in the Size menu, while Close is enabled by its command id through
  // the whole menu bar, although it sits in the File menu.
  HMENU sizes = ::GetSubMenu(::GetMenu(dialog.m_hWnd), 1);
  ::CheckMenuItem(sizes, 0, MF_BYPOSITION | MF_UNCHECKED);
  ::CheckMenuItem(sizes, 1, MF_BYPOSITION | MF_CHECKED);
  ::EnableMenuItem(::GetMenu(dialog.m_hWnd), kCloseCommand, MF_BYCOMMAND | MF_ENABLED);
  ::AppendMenu(sizes, MF_STRING, 32829, "Maximum");
  EXPECT_EQ(Bar()->actions()[1]->menu(), sizeMenu);
  const QList<QAction*> size = MenuActions(1);
  ASSERT_EQ(size.size(), 3);
  EXPECT_FALSE(size[0]->isChecked());
  EXPECT_TRUE(size[1]->isChecked());
  EXPECT_EQ(size[2]->text(), QStringLiteral("&Maximum"));
  EXPECT_TRUE(MenuActions(0)[1]->isEnabled());
  ::DeleteMenu(sizes, 0, MF_BYPOSITION);
  EXPECT_EQ(MenuActions(1).size(), 2);
  // With Small deleted, Large moves up to index 0, so the Qt actions have to shift with the
  // model's positions.
  EXPECT_EQ(MenuActions(1)[0]->text(), QStringLiteral("&Large"));
}

TEST_F(ViewsTest, SystemMenuWithTheProgramsItemsIsOnTheMenuBarsCorner) {
  auto* corner = qobject_cast<QToolButton*>(Bar()->cornerWidget(Qt::TopRightCorner));
  ASSERT_NE(corner, nullptr);
  ASSERT_NE(corner->menu(), nullptr);
  QStringList texts;
  for (QAction* action : corner->menu()->actions()) texts << action->text();
  EXPECT_TRUE(texts.contains(QStringLiteral("&Close\tAlt+F4")));
  // The dialog appends its item after a separator at the end of the system menu, so it must come
  // last. Its caption has no ampersand in the source and gets one here.
  EXPECT_EQ(texts.last(), QStringLiteral("&About Controls..."));
}

}  // namespace
