/*
 * Mirrors a model's drop-down list in a QComboBox. A pick is injected into the model and followed
 * by a recheck, so the selection finally shown is the model's. Items and selection are written
 * only where they differ from what the widget has.
 */
#include "platform/qt/ComboBoxView.h"

#include <QComboBox>

#include "platform/core/Input.h"
#include "platform/qt/CompactComboStyle.h"
#include "platform/qt/ControlPalette.h"
#include "platform/qt/ModelText.h"

ComboBoxView::ComboBoxView(HWND hwnd, ViewHost& host, QWidget* parent) : WindowView(hwnd, host) {
  combo_ = new QComboBox(parent);
  combo_->setEditable(false);
  combo_->setStyle(CompactComboStyle::Instance());
  combo_->setFocusPolicy(Qt::ClickFocus);
  // activated fires for the user's choice only, not for setCurrentIndex, so applying the model's
  // selection does not echo back.
  QObject::connect(combo_, &QComboBox::activated, combo_, [this](int index) {
    InjectComboSelect(Handle(), index);
    Host().RecheckLater(Handle());
  });
  SetWidget(combo_);
}

void ComboBoxView::ApplyControlState(const WindowRecord& record) {
  const ComboBoxState& state = record.control.combo;
  QStringList items;
  for (const std::string& item : state.items) items << FromModelText(item);
  QStringList shown;
  for (int i = 0; i < combo_->count(); ++i) shown << combo_->itemText(i);
  if (shown != items) {
    combo_->clear();
    combo_->addItems(items);
  }
  // This must follow the refill: filling an empty list makes Qt select item 0, so a model
  // selection of -1 has to be set again to show none.
  if (combo_->currentIndex() != state.curSel) combo_->setCurrentIndex(state.curSel);
}

void ComboBoxView::ApplyColors(const ControlColors& colors) {
  ApplyControlPalette(combo_, colors, QPalette::Base, QPalette::Text);
}
