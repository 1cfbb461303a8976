/*
 * Shows a static control's record in a QLabel that carries either a text or an image. The style
 * bits decide which of the two update paths acts, and the other returns early. A style change runs
 * both again, since it can switch the kind of content.
 */
#include "platform/qt/StaticView.h"

#include <QLabel>
#include <QPixmap>

#include "platform/core/WinStyles.h"
#include "platform/qt/ControlPalette.h"
#include "platform/qt/ImageConversion.h"
#include "platform/qt/ModelText.h"

namespace {

bool ShowsImage(DWORD style) {
  const DWORD type = style & SS_TYPEMASK;
  return type == SS_ICON || type == SS_BITMAP;
}

}  // namespace

Qt::Alignment StaticTextAlignment(DWORD style, DWORD exStyle) {
  Qt::Alignment horizontal = Qt::AlignLeft;
  const DWORD type = style & SS_TYPEMASK;
  if (type == SS_CENTER) horizontal = Qt::AlignHCenter;
  // Tested after SS_CENTER, so a centred text with WS_EX_RIGHT ends up aligned right.
  if (type == SS_RIGHT || (exStyle & WS_EX_RIGHT) != 0) horizontal = Qt::AlignRight;
  const Qt::Alignment vertical = (style & SS_CENTERIMAGE) != 0 ? Qt::AlignVCenter : Qt::AlignTop;
  return horizontal | vertical;
}

StaticView::StaticView(HWND hwnd, ViewHost& host, QWidget* parent) : WindowView(hwnd, host) {
  label_ = new QLabel(parent);
  label_->setTextFormat(Qt::PlainText);
  label_->setFocusPolicy(Qt::NoFocus);
  SetWidget(label_);
}

void StaticView::ApplyStyle(const WindowRecord& record) {
  label_->setAlignment(ShowsImage(record.style) ? (Qt::AlignLeft | Qt::AlignTop)
                                                : StaticTextAlignment(record.style, record.exStyle));
  label_->setWordWrap(!ShowsImage(record.style) && (record.style & SS_CENTERIMAGE) == 0);
  ApplyText(record);
  ApplyControlState(record);
}

void StaticView::ApplyText(const WindowRecord& record) {
  if (ShowsImage(record.style)) return;
  const QString text = WithLineBreaks(FromModelText(record.text));
  if (label_->text() != text) label_->setText(text);
}

void StaticView::ApplyControlState(const WindowRecord& record) {
  if (!ShowsImage(record.style)) return;
  const QImage image = ImageOfIcon(record.control.label.icon);
  // When there is no image, an empty pixmap takes the place of the earlier picture.
  label_->setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
}

void StaticView::ApplyColors(const ControlColors& colors) {
  // Without auto-fill the parent's background shows through and the Window colour has no effect.
  label_->setAutoFillBackground(true);
  ApplyControlPalette(label_, colors, QPalette::Window, QPalette::WindowText);
}
