/*
 * Keeps what a prompter window shows in the control part of its window record and tells the
 * backend when that changes. Each setter finds the state through StateOf, does nothing if the
 * window has no record, stores the new values and only then calls NotifyChanged. The look, text
 * and clock setters first compare with what is held and return early when nothing differs.
 */
#include "platform/core/Prompter.h"

#include "platform/core/Backend.h"
#include "platform/core/WindowInternals.h"
#include "platform/core/WindowTable.h"

namespace {
// A field added to PrompterLook must be compared here too, or SetPrompterLook would drop a change
// to that field alone.
bool SameLook(const PrompterLook& a, const PrompterLook& b) {
  return a.text == b.text && a.background == b.background && a.face == b.face && a.mirror == b.mirror &&
         a.flip == b.flip && a.margin == b.margin && a.fitEach == b.fitEach &&
         a.nextShown == b.nextShown && a.clockShown == b.clockShown;
}

// The pointer leads into the window record itself, so it must not be kept beyond the record's
// life.
PrompterState* StateOf(HWND hwnd) {
  WindowRecord* record = FindWindowRecord(hwnd);
  return record != nullptr ? &record->control.prompter : nullptr;
}
}  // namespace

void SetPrompterLook(HWND hwnd, const PrompterLook& look) {
  PrompterState* state = StateOf(hwnd);
  if (state == nullptr || SameLook(state->look, look)) return;
  state->look = look;
  NotifyChanged(hwnd, WindowChangeControlState);
}

void SetPrompterText(HWND hwnd, const std::string& text, bool greyed, const std::string& next) {
  PrompterState* state = StateOf(hwnd);
  if (state == nullptr || (state->text == text && state->greyed == greyed && state->next == next)) return;
  state->text = text;
  state->greyed = greyed;
  state->next = next;
  NotifyChanged(hwnd, WindowChangeControlState);
}

void SetPrompterClock(HWND hwnd, const std::string& clock) {
  PrompterState* state = StateOf(hwnd);
  if (state == nullptr || state->clock == clock) return;
  state->clock = clock;
  NotifyChanged(hwnd, WindowChangeControlState);
}

void SetPrompterScript(HWND hwnd, std::vector<std::string> texts) {
  PrompterState* state = StateOf(hwnd);
  if (state == nullptr) return;
  state->script = std::move(texts);
  // The texts are not compared with the old ones: setting an equal script again still raises the
  // generation and notifies.
  ++state->scriptGeneration;
  NotifyChanged(hwnd, WindowChangeControlState);
}

const PrompterState* GetPrompterState(HWND hwnd) { return StateOf(hwnd); }

std::vector<ScreenInfo> EnumScreens() { return CurrentBackend().Screens(); }
