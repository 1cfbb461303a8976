/*
 * Shows a model edit as a QLineEdit or a QPlainTextEdit, chosen at construction; the other pointer
 * stays unset and the methods branch on it. User edits are converted to model text and reported
 * through the host, while style, text, selection and colours come back from the window record. The
 * two widgets differ in line breaks, in how a user edit is told from a program's, and in whether
 * the selection follows the model.
 */
#include "platform/qt/EditView.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "platform/core/Backend.h"
#include "platform/core/WinStyles.h"
#include "platform/qt/ControlPalette.h"
#include "platform/qt/ModelText.h"

QString MultiLineTextForQt(const std::string& model) { return WithLineBreaks(FromModelText(model)); }

std::string MultiLineTextForModel(const QString& text) {
  QString model = text;
  // The model separates lines with a carriage return and a line feed: "a\nb" becomes "a\r\nb". The
  // input must have bare line feeds, or the carriage returns would double.
  model.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return ToModelText(model);
}

EditView::EditView(HWND hwnd, ViewHost& host, QWidget* parent, bool multiLine) : WindowView(hwnd, host) {
  if (multiLine) {
    lines_ = new QPlainTextEdit(parent);
    lines_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    lines_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    lines_->setFocusPolicy(Qt::ClickFocus);
    QObject::connect(lines_, &QPlainTextEdit::textChanged, lines_, [this] {
      // textChanged also fires when ApplyText sets the text, so without the Syncing test the
      // model's own text would come back as typing.
      if (!Host().Syncing() && !lines_->isReadOnly()) UserEdited(lines_->toPlainText());
    });
    SetWidget(lines_);
    // In a scrolling widget the mouse events arrive at the viewport, not at the QPlainTextEdit
    // itself, so the view takes on both.
    Adopt(lines_->viewport());
  } else {
    line_ = new QLineEdit(parent);
    line_->setFocusPolicy(Qt::ClickFocus);
    // textEdited fires for the user's edits only, not for setText, so no guard is needed here.
    QObject::connect(line_, &QLineEdit::textEdited, line_, [this](const QString& text) { UserEdited(text); });
    SetWidget(line_);
  }
}

void EditView::UserEdited(const QString& text) {
  Host().UserTyped(Handle(), lines_ != nullptr ? MultiLineTextForModel(text) : ToModelText(text));
}

// Applies the model's text again, which replaces whatever the widget shows if the two differ.
void EditView::Recheck() { Apply(WindowChangeText); }

void EditView::ApplyStyle(const WindowRecord& record) {
  const bool readOnly = (record.style & ES_READONLY) != 0;
  if (line_ != nullptr) {
    line_->setReadOnly(readOnly);
    Qt::Alignment horizontal = Qt::AlignLeft;
    if ((record.style & ES_CENTER) != 0) horizontal = Qt::AlignHCenter;
    // Tested last, so right alignment wins if both style bits are set.
    if ((record.style & ES_RIGHT) != 0) horizontal = Qt::AlignRight;
    line_->setAlignment(horizontal | Qt::AlignVCenter);
  } else {
    // setReadOnly resets the interaction flags, so it has to come before they are set below.
    lines_->setReadOnly(readOnly);
    lines_->setVerticalScrollBarPolicy((record.style & WS_VSCROLL) != 0 ? Qt::ScrollBarAsNeeded
                                                                        : Qt::ScrollBarAlwaysOff);
    lines_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A read-only box still shows where the text is, but no blinking caret.
    lines_->setTextInteractionFlags(readOnly ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                             : Qt::TextEditorInteraction);
  }
}

void EditView::ApplyText(const WindowRecord& record) {
  if (line_ != nullptr) {
    const QString text = FromModelText(record.text);
    // Setting even an equal text would move the cursor to the end and drop the undo history, so it
    // is skipped.
    if (line_->text() != text) line_->setText(text);
    return;
  }
  const QString text = MultiLineTextForQt(record.text);
  if (lines_->toPlainText() != text) {
    lines_->setPlainText(text);
    // A newly set text is shown from its first line.
    lines_->verticalScrollBar()->setValue(0);
  }
}

void EditView::ApplyControlState(const WindowRecord& record) {
  const EditState& edit = record.control.edit;
  // The model's selection counts bytes and Qt's counts characters; the two differ once a character
  // takes more than one byte.
  const int start = CharacterIndexOfByte(record.text, edit.selStart);
  const int end = CharacterIndexOfByte(record.text, edit.selEnd);
  if (line_ != nullptr) {
    if (start == end) {
      if (line_->hasSelectedText()) line_->deselect();
      line_->setCursorPosition(end);
    } else {
      // The second argument is a length and the cursor ends up at `end`: 2 to 5 becomes
      // setSelection(2, 3) with the cursor at 5.
      line_->setSelection(start, end - start);
    }
  }
  // A multi-line box keeps its own caret: the model's selection there is
  // only ever the program's, which does not set one.
}

void EditView::ApplyColors(const ControlColors& colors) {
  // The casts give both branches one type, which the conditional operator needs.
  QWidget* widget = line_ != nullptr ? static_cast<QWidget*>(line_) : static_cast<QWidget*>(lines_);
  ApplyControlPalette(widget, colors, QPalette::Base, QPalette::Text);
}
