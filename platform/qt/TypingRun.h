// A run of typing as one undo step. Windows merges the keys typed in a row
// into one edit, so EM_UNDO after typing "0:45" brings back the text from
// before the "0", not from before the "5". Qt tells the model after every key;
// a typing run keeps the undo text of its first key for the keys that follow,
// until the edit gains or loses the focus, or the program sets the text or
// undoes (the model's text is then not the run's last).
#pragma once

#include <string>

#include "platform/core/WindowRecord.h"

class TypingRun {
 public:
  // Around the model's handling of one user edit (WM_INJECT_TYPE); the
  // record may be gone afterwards.
  void BeforeEdit(const WindowRecord& edit);
  void AfterEdit(WindowRecord* edit);
  void End() { active_ = false; }

 private:
  bool active_ = false;
  bool continues_ = false;
  std::string undoText_;  // the text before the run
  std::string typed_;     // the text after its last key
  std::string before_;    // the text before this edit
};
