// A drop-down list drawn with a narrow arrow, so that its text fits the few
// pixels a dialog template gives it ("20.0" in 47 pixels, as on Windows);
// everything else is the application's style.
#pragma once

#include <QProxyStyle>

class CompactComboStyle : public QProxyStyle {
 public:
  // The one instance, owned by the application object.
  static QStyle* Instance();

  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                       const QWidget* widget) const override;

 private:
  CompactComboStyle();
};
