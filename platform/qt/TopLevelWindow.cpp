/*
 * Splits a plain Qt window into a menu strip and a client widget, and passes resize, move, close
 * and state events on to the view. LayOut runs before the view hears of a resize, so the client
 * area already has its new size by then.
 */
#include "platform/qt/TopLevelWindow.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <algorithm>

#include "platform/qt/MenuBarView.h"
#include "platform/qt/TopLevelView.h"

TopLevelWindow::TopLevelWindow(TopLevelView& view) : QWidget(nullptr), view_(view) {
  client_ = new QWidget(this);
  client_->setAutoFillBackground(true);
}

void TopLevelWindow::LayOut() {
  const int menuHeight = view_.MenuHeight();
  if (menuHeight > 0) view_.Menus().Bar()->setGeometry(0, 0, width(), menuHeight);
  // A window 15 high with a 20 high menu gets a client height of 0, not -5.
  client_->setGeometry(0, menuHeight, width(), std::max(0, height() - menuHeight));
}

void TopLevelWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
  view_.UserResized();
}

void TopLevelWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  view_.UserMoved();
}

void TopLevelWindow::closeEvent(QCloseEvent* event) {
  // The model decides whether the window closes (and destroys it then).
  event->ignore();
  view_.UserClosed();
}

void TopLevelWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) view_.UserChangedState(windowState());
}
