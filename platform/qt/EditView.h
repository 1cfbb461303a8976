// "Edit": a QLineEdit, or a QPlainTextEdit for ES_MULTILINE (wrapping at
// words, a vertical scroll bar with WS_VSCROLL; line breaks are "\r\n" in the
// model). Qt does the typing: what the user types goes to the model as the
// edit's new text (ViewHost::UserTyped), and the model's text, read-only
// state and selection come back here.
#pragma once

#include "platform/qt/WindowView.h"

class QLineEdit;
class QPlainTextEdit;

class EditView : public WindowView {
 public:
  EditView(HWND hwnd, ViewHost& host, QWidget* parent, bool multiLine);
  // The caret and selection are the user's while typing: only the text is
  // taken back from the model.
  void Recheck() override;

 protected:
  void ApplyStyle(const WindowRecord& record) override;
  void ApplyText(const WindowRecord& record) override;
  void ApplyControlState(const WindowRecord& record) override;
  void ApplyColors(const ControlColors& colors) override;

 private:
  void UserEdited(const QString& text);

  QLineEdit* line_ = nullptr;
  QPlainTextEdit* lines_ = nullptr;
};

// Text of a multi-line edit between the model ("\r\n") and Qt ('\n').
QString MultiLineTextForQt(const std::string& model);
std::string MultiLineTextForModel(const QString& text);
