/*
 * Supplies a bare QWidget that takes no focus, and paints it in the colours given for the window.
 */
#include "platform/qt/ContainerView.h"

#include "platform/qt/ControlPalette.h"

ContainerView::ContainerView(HWND hwnd, ViewHost& host, QWidget* parent) : WindowView(hwnd, host) {
  auto* box = new QWidget(parent);
  box->setFocusPolicy(Qt::NoFocus);
  SetWidget(box);
}

void ContainerView::ApplyColors(const ControlColors& colors) {
  // A plain child widget does not paint its palette background unless this is on.
  Widget()->setAutoFillBackground(true);
  ApplyControlPalette(Widget(), colors, QPalette::Window, QPalette::WindowText);
}
