/*
 * Brings the actions of a Qt widget in line with a model menu, position by position. MirrorMenu
 * first reads the items and then walks them: Fits decides whether the action at that position can
 * stay, MakeAction builds a replacement if not, and Update sets its caption and state. Update
 * calls MirrorMenu again for a submenu, so one call covers the nested menus too. Actions beyond
 * the last item are removed.
 */
#include "platform/qt/MenuMirror.h"

#include <QAction>
#include <QMenu>
#include <QVariant>
#include <vector>

#include "platform/core/Menu.h"
#include "platform/qt/MenuCaption.h"

namespace {

constexpr const char* MenuProperty = "veltaMenu";

// MakeAction stores the model handle on the QMenu as an integer property; a submenu without it
// reads as 0, a null handle.
HMENU MenuOfAction(const QAction* action) {
  const QMenu* menu = action->menu();
  if (menu == nullptr) return nullptr;
  return reinterpret_cast<HMENU>(menu->property(MenuProperty).value<quintptr>());
}

bool Fits(const QAction* action, const MenuItemInfo& item) {
  if (action == nullptr) return false;
  if ((item.flags & MF_SEPARATOR) != 0) return action->isSeparator();
  if (item.submenu != nullptr) return MenuOfAction(action) == item.submenu;
  return !action->isSeparator() && action->menu() == nullptr && action->data().toUInt() == item.id;
}

QAction* MakeAction(QWidget* target, const MenuItemInfo& item, const std::function<void(UINT)>& choose) {
  if ((item.flags & MF_SEPARATOR) != 0) {
    auto* separator = new QAction(target);
    separator->setSeparator(true);
    return separator;
  }
  if (item.submenu != nullptr) {
    auto* submenu = new QMenu(target);
    submenu->setProperty(MenuProperty, QVariant::fromValue(reinterpret_cast<quintptr>(item.submenu)));
    return submenu->menuAction();
  }
  auto* action = new QAction(target);
  action->setData(item.id);
  const UINT id = item.id;
  // The lambda keeps its own copy of choose, since the caller's reference may be gone when the
  // item is clicked.
  QObject::connect(action, &QAction::triggered, action, [choose, id] { choose(id); });
  return action;
}

// Deletion is deferred because the mirror may run while this action or menu is still handling a
// signal. A submenu's action belongs to its QMenu and goes with it.
void Dispose(QAction* action) {
  if (QMenu* menu = action->menu()) {
    menu->hide();
    menu->deleteLater();
  } else {
    action->deleteLater();
  }
}

void Update(QAction* action, const MenuItemInfo& item, const std::function<void(UINT)>& choose) {
  if (action->isSeparator()) return;
  const QString caption = MenuCaption(item.caption);
  if (action->text() != caption) action->setText(caption);
  action->setEnabled((item.flags & (MF_GRAYED | MF_DISABLED)) == 0);
  const bool checked = (item.flags & MF_CHECKED) != 0;
  // Only a ticked item is checkable, so unticked ones show no empty box.
  action->setCheckable(checked);
  action->setChecked(checked);
  if (item.submenu != nullptr) MirrorMenu(action->menu(), item.submenu, choose);
}

}  // namespace

void MirrorMenu(QWidget* target, HMENU source, const std::function<void(UINT id)>& choose) {
  std::vector<MenuItemInfo> items;
  const int count = source != nullptr ? GetMenuItemCount(source) : 0;
  for (int i = 0; i < count; ++i) {
    MenuItemInfo info;
    if (ReadMenuItem(source, i, &info)) items.push_back(info);
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    const QList<QAction*> actions = target->actions();
    QAction* existing = static_cast<qsizetype>(i) < actions.size() ? actions[static_cast<qsizetype>(i)] : nullptr;
    QAction* action = existing;
    if (!Fits(existing, items[i])) {
      action = MakeAction(target, items[i], choose);
      // Inserting before removing keeps the position, and a null existing appends. With A, C on
      // show and A, B, C in the model, B replaces C and a new C is appended.
      target->insertAction(existing, action);
      if (existing != nullptr) {
        target->removeAction(existing);
        Dispose(existing);
      }
    }
    Update(action, items[i], choose);
  }
  const QList<QAction*> actions = target->actions();
  for (qsizetype i = static_cast<qsizetype>(items.size()); i < actions.size(); ++i) {
    target->removeAction(actions[i]);
    Dispose(actions[i]);
  }
}
