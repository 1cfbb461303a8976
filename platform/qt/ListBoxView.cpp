#include "platform/qt/ListBoxView.h"

#include <QListWidget>

#include "platform/core/Input.h"
#include "platform/qt/ControlPalette.h"
#include "platform/qt/ModelText.h"

ListBoxView::ListBoxView(HWND hwnd, ViewHost& host, QWidget* parent) : WindowView(hwnd, host) {
  list_ = new QListWidget(parent);
  list_->setFocusPolicy(Qt::ClickFocus);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setUniformItemSizes(true);  // a long script lays out at once
  // Only a click is the user's: the program's own selection changes come
  // through the model.
  QObject::connect(list_, &QListWidget::itemClicked, list_, [this](QListWidgetItem* item) {
    if (Host().Syncing()) return;
    InjectListSelect(Handle(), list_->row(item));
    Host().RecheckLater(Handle());
  });
  SetWidget(list_);
}

void ListBoxView::ApplyControlState(const WindowRecord& record) {
  const ListBoxState& state = record.control.list;
  const int shown = list_->count();
  const int wanted = static_cast<int>(state.items.size());
  // Rows are added one at a time while a script is listed: only the new ones
  // are made, and anything else rebuilds the list.
  bool prefix = shown <= wanted;
  for (int i = 0; prefix && i < shown; ++i) {
    prefix = list_->item(i)->text() == FromModelText(state.items[static_cast<std::size_t>(i)]);
  }
  if (!prefix) list_->clear();
  for (int i = prefix ? shown : 0; i < wanted; ++i) {
    list_->addItem(FromModelText(state.items[static_cast<std::size_t>(i)]));
  }
  if (list_->currentRow() != state.curSel) {
    list_->setCurrentRow(state.curSel);
    if (state.curSel >= 0) list_->scrollToItem(list_->item(state.curSel), QAbstractItemView::PositionAtCenter);
  }
}

void ListBoxView::ApplyColors(const ControlColors& colors) {
  ApplyControlPalette(list_, colors, QPalette::Base, QPalette::Text);
}
