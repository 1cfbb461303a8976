// "Static": a text (a carriage return breaks the line), or an icon or bitmap
// (SS_ICON, SS_BITMAP), as a QLabel. Alignment: SS_CENTER centres, SS_RIGHT
// or WS_EX_RIGHT aligns right; SS_CENTERIMAGE centres one line vertically,
// otherwise text starts at the top and wraps at words.
#pragma once

#include "platform/qt/WindowView.h"

class QLabel;

class StaticView : public WindowView {
 public:
  StaticView(HWND hwnd, ViewHost& host, QWidget* parent);

 protected:
  void ApplyStyle(const WindowRecord& record) override;
  void ApplyText(const WindowRecord& record) override;
  void ApplyControlState(const WindowRecord& record) override;
  void ApplyColors(const ControlColors& colors) override;

 private:
  QLabel* label_;
};

// The label alignment of a static text's styles.
Qt::Alignment StaticTextAlignment(DWORD style, DWORD exStyle);
