/*
 * Overrides only the geometry of a combo box's arrow and text field, and leaves other parts and
 * controls to the base style. One shared instance serves the combo boxes that ask for it.
 */
#include "platform/qt/CompactComboStyle.h"

#include <QApplication>
#include <QPointer>
#include <QStyleOptionComplex>
#include <algorithm>

namespace {

constexpr int ArrowWidth = 13;
constexpr int Frame = 2;

}  // namespace

// A null base style makes the proxy follow the application's style.
CompactComboStyle::CompactComboStyle() : QProxyStyle(nullptr) {}

QStyle* CompactComboStyle::Instance() {
  // The pointer turns null when the application object deletes the style, so a later call creates
  // a new one instead of returning a dangling pointer.
  static QPointer<QStyle> instance;
  if (instance.isNull()) {
    instance = new CompactComboStyle();
    instance->setParent(qApp);
  }
  return instance.data();
}

QRect CompactComboStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                        SubControl part, const QWidget* widget) const {
  if (control != CC_ComboBox) return QProxyStyle::subControlRect(control, option, part, widget);
  const QRect box = option->rect;
  // The arrow gives way in a very narrow box: 47 pixels wide gives 13, 30 gives 10.
  const int arrow = std::min(ArrowWidth, box.width() / 3);
  switch (part) {
    case SC_ComboBoxArrow:
      // right() is the last pixel inside the box, so at width 47 the arrow covers 33 to 45 and
      // leaves one pixel at the edge. visualRect mirrors it for right-to-left layouts.
      return visualRect(option->direction, box, QRect(box.right() - arrow, box.top(), arrow, box.height()));
    case SC_ComboBoxEditField:
      return visualRect(option->direction, box,
                        QRect(box.left() + Frame, box.top() + Frame, box.width() - arrow - 2 * Frame,
                              box.height() - 2 * Frame));
    default:
      return QProxyStyle::subControlRect(control, option, part, widget);
  }
}
