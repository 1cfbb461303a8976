// What the Qt widgets show of the window model: places, texts, fonts,
// colours, images, visibility and enabled state, menus.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSlider>

#include "platform/core/Afx.h"
#include "testing/ControlsDialog.h"
#include "testing/QtBackendTest.h"

namespace {

class ViewsTest : public QtBackendTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dialog.CreateShown());
    Settle();
  }

  ControlsResources resources;
  ControlsDialog dialog;
};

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
    EXPECT_EQ(widget->parentWidget(), Backend().FocusWidgetOf(dialog.m_hWnd)) << id;
  }
}

TEST_F(ViewsTest, ClientAreaHasTheModelsClientSizeBelowTheMenuBar) {
  RECT client;
  GetClientRect(dialog.m_hWnd, &client);
  QWidget* area = Backend().FocusWidgetOf(dialog.m_hWnd);
  EXPECT_EQ(area->size(), QSize(client.right, client.bottom));
  QMenuBar* bar = Backend().WidgetOf(dialog.m_hWnd)->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(area->y(), bar->height());
}

}  // namespace
