/*
 * Compares the edit's text around each user edit to tell whether it extends the run, so BeforeEdit
 * must come before AfterEdit.
 */
#include "platform/qt/TypingRun.h"

void TypingRun::BeforeEdit(const WindowRecord& edit) {
  continues_ = active_ && edit.control.edit.canUndo && edit.text == typed_;
  before_ = edit.text;
}

void TypingRun::AfterEdit(WindowRecord* edit) {
  if (edit == nullptr) {
    active_ = false;
    return;
  }
  EditState& state = edit->control.edit;
  if (!state.canUndo || edit->text == before_) return;  // refused, or nothing changed
  // The model's undo text covers only the last key.
  if (continues_) state.undoText = undoText_;
  active_ = true;
  undoText_ = state.undoText;
  typed_ = edit->text;
}
