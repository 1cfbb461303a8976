/*
 * Shows the model's menu bar and system menu as Qt menus and sends the chosen entries back to the
 * model. Sync passes both menus to MirrorMenu with callbacks that inject the command and then call
 * chosen_. The system menu opens from a corner button, a context menu request on the bar, or
 * PopupSystemMenu. The callbacks use this object, so it must live as long as they can fire.
 */
#include "platform/qt/MenuBarView.h"

#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QVariant>

#include "platform/core/Input.h"
#include "platform/qt/MenuMirror.h"

namespace {

// Input on the menus belongs to Qt, not to a window of the model.
void KeepFromModel(QWidget* widget) { widget->setProperty("veltaWindow", QVariant::fromValue(quintptr{0})); }

}  // namespace

MenuBarView::MenuBarView(HWND hwnd, QWidget* window, std::function<void()> chosen)
    : hwnd_(hwnd), window_(window), chosen_(std::move(chosen)) {
  bar_ = new QMenuBar(window);
  // Keeps the bar inside the window on desktops that have a global menu bar.
  bar_->setNativeMenuBar(false);
  bar_->hide();
  KeepFromModel(bar_);
  systemMenu_ = new QMenu(window);
  KeepFromModel(systemMenu_);
  systemButton_ = new QToolButton(bar_);
  systemButton_->setMenu(systemMenu_);
  systemButton_->setPopupMode(QToolButton::InstantPopup);
  systemButton_->setAutoRaise(true);
  systemButton_->setFocusPolicy(Qt::NoFocus);
  systemButton_->setToolTip(QStringLiteral("Window menu"));
  KeepFromModel(systemButton_);
  bar_->setCornerWidget(systemButton_, Qt::TopRightCorner);
  bar_->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(bar_, &QWidget::customContextMenuRequested, bar_,
                   [this](const QPoint& at) { systemMenu_->popup(bar_->mapToGlobal(at)); });
}

MenuBarView::~MenuBarView() = default;  // the window owns the widgets

void MenuBarView::Sync(HMENU menuBar, HMENU systemMenu) {
  MirrorMenu(bar_, menuBar, [this](UINT id) {
    InjectMenuCommand(hwnd_, id);
    chosen_();
  });
  MirrorMenu(systemMenu_, systemMenu, [this](UINT id) {
    InjectSysCommand(hwnd_, id);
    chosen_();
  });
  systemButton_->setVisible(systemMenu != nullptr);
  hasBar_ = menuBar != nullptr;
  bar_->setVisible(hasBar_);
}

void MenuBarView::SetIcon(const QIcon& icon) {
  if (icon.isNull()) {
    systemButton_->setIcon(QIcon());
    systemButton_->setText(QStringLiteral("\u2261"));
  } else {
    // A tool button shows only its icon by default, so text left from an earlier null icon does
    // not appear.
    systemButton_->setIcon(icon);
  }
}

// Uses hasBar_ because isVisible() is false until the window itself is shown.
int MenuBarView::Height() const { return hasBar_ ? bar_->sizeHint().height() : 0; }

void MenuBarView::PopupSystemMenu() {
  if (systemMenu_->actions().isEmpty()) return;
  if (hasBar_ && systemButton_->isVisible()) {
    systemMenu_->popup(systemButton_->mapToGlobal(QPoint(0, systemButton_->height())));
  } else {
    systemMenu_->popup(window_->mapToGlobal(QPoint(0, 0)));
  }
}
