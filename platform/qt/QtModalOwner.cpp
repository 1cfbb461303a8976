/*
 * Readies a modal window against its owner before it runs, and afterwards hands activation back to
 * an owner that is still visible.
 */
#include "platform/qt/QtModalOwner.h"

#include <QWidget>
#include <QWindow>

void PrepareModalWindow(QWidget* modal, QWidget* owner) {
  modal->setWindowModality(Qt::ApplicationModal);
  if (owner == nullptr) return;
  if ((owner->windowFlags() & Qt::WindowStaysOnTopHint) != 0) {
    modal->setWindowFlag(Qt::WindowStaysOnTopHint, true);
  }
  // winId() creates the native window; until then windowHandle() may be null and no transient
  // parent could be set.
  modal->winId();
  owner->winId();
  if (modal->windowHandle() != nullptr) modal->windowHandle()->setTransientParent(owner->windowHandle());
  modal->adjustSize();
  const QRect area = owner->frameGeometry();
  QRect placed(QPoint(0, 0), modal->size());
  placed.moveCenter(area.center());
  modal->move(placed.topLeft());
}

void ReturnToOwner(QWidget* owner) {
  if (owner == nullptr || !owner->isVisible()) return;
  owner->raise();
  owner->activateWindow();
}
