// The Output menu and what feeds the prompter output: the output shows what
// the cue box shows, from the same calls, so the two never disagree.
#include <string>
#include <vector>

#include "platform/core/Prompter.h"
#include "resources/ResourceIds.h"
#include "run/DialogItems.h"
#include "run/RunFacts.h"
#include "ui/OutputScreen.h"
#include "ui/VeltaDlg.h"

namespace {

// Both ends of the id range count, hence the + 1; BuildOutputMenu lists no more screens than there
// are ids for them.
constexpr UINT MaxScreenItems = ID_OUTPUT_SCREEN_LAST - ID_OUTPUT_SCREEN_FIRST + 1;

// Goes from the last position down, because deleting an item moves those after it up by one.
void EmptyMenu(CMenu* menu) {
  for (int i = static_cast<int>(menu->GetMenuItemCount()) - 1; i >= 0; --i) {
    menu->DeleteMenu(static_cast<UINT>(i), MF_BYPOSITION);
  }
}

// A `selected` of -1, which ChooseOutputScreen gives when there is no screen, matches no position
// and leaves every item clear.
void TickOnly(CMenu* menu, int selected) {
  const int count = static_cast<int>(menu->GetMenuItemCount());
  for (int i = 0; i < count; ++i) {
    menu->CheckMenuItem(static_cast<UINT>(i), MF_BYPOSITION | (i == selected ? MF_CHECKED : MF_UNCHECKED));
  }
}

CMenu* OutputSubMenu(const CWnd& dlg, int sub) {
  CMenu* bar = dlg.GetMenu();
  CMenu* output = bar != nullptr ? bar->GetSubMenu(MenuPosOutput) : nullptr;
  return output != nullptr ? output->GetSubMenu(sub) : nullptr;
}

// The text the performer reads after the one on show: during a countdown the
// first cue of the run, otherwise the cue after the current one.
std::string NextCueText(const CVeltaDlg& dlg) {
  const CueList& list = dlg.cueList;
  const int next = dlg.runState == RunState::Countdown ? list.current : list.current + 1;
  // Nothing follows the last cue: with 5 cues and current 4, next is 5 and the text is empty.
  if (next < 0 || next >= list.count || static_cast<std::size_t>(next) >= list.records.size()) return {};
  return list.records[static_cast<std::size_t>(next)].text;
}

// Returns a pointer into `choices`, so that one table serves both the ticks and the switching;
// null for an id that is no toggle.
bool* ToggleOf(OutputChoices& choices, UINT id) {
  switch (id) {
    case ID_OUTPUT_MIRROR: return &choices.mirror;
    case ID_OUTPUT_FLIP: return &choices.flip;
    case ID_OUTPUT_NEXT: return &choices.next;
    case ID_OUTPUT_CLOCK: return &choices.clock;
    case ID_OUTPUT_MARGIN: return &choices.margin;
    case ID_OUTPUT_FIT_EACH: return &choices.fitEach;
    default: return nullptr;
  }
}

// Sends the text again from the copy kept by ShowInCueBox, so an output just opened or a changed
// option needs no new cue.
void FeedText(CVeltaDlg& dlg) {
  if (!dlg.output.IsOpen()) return;
  dlg.output.ShowText(dlg.cueBoxText, dlg.cueBoxGreyed, dlg.outputChoices.next ? NextCueText(dlg) : std::string());
}

}  // namespace

// The copy is kept even while the output is closed, and must be set before FeedText, which reads
// it.
void CVeltaDlg::ShowInCueBox(const std::string& text, bool greyed) {
  SetItemText(*this, IDC_CUE_TEXT, text.c_str());
  cueBoxText = text;
  cueBoxGreyed = greyed;
  FeedText(*this);
}

// Keeps the clock even when the option is off, so that switching it on shows the present value at
// once; the output then gets an empty string instead.
void CVeltaDlg::ShowClockOnOutput(const std::string& clock) {
  cueBoxClock = clock;
  if (output.IsOpen()) output.ShowClock(outputChoices.clock ? clock : std::string());
}

void CVeltaDlg::SendScriptToOutput() {
  if (!output.IsOpen()) return;
  std::vector<std::string> texts;
  texts.reserve(cueList.records.size());
  for (std::size_t i = 0; i < cueList.records.size(); ++i) texts.emplace_back(cueList.records[i].text);
  output.SetScript(std::move(texts));
}

void CVeltaDlg::BuildOutputMenu() {
  CMenu* menu = OutputSubMenu(*this, SubPosOutputScreen);
  if (menu == nullptr) return;
  EmptyMenu(menu);
  const std::vector<ScreenInfo> screens = EnumScreens();
  for (std::size_t i = 0; i < screens.size() && i < MaxScreenItems; ++i) {
    menu->InsertMenu(static_cast<UINT>(i), MF_BYPOSITION | MF_STRING, ID_OUTPUT_SCREEN_FIRST + static_cast<UINT>(i),
                     ScreenCaption(screens[i]).c_str());
  }
  RefreshOutputMenu();
}

void CVeltaDlg::RefreshOutputMenu() {
  CMenu* bar = GetMenu();
  if (bar == nullptr) return;
  bar->CheckMenuItem(ID_OUTPUT_SHOW, MF_BYCOMMAND | (output.IsOpen() ? MF_CHECKED : MF_UNCHECKED));
  // The toggle ids must be consecutive and each known to ToggleOf: its result is dereferenced here
  // without a null test.
  for (UINT id = ID_OUTPUT_MIRROR; id <= ID_OUTPUT_FIT_EACH; ++id) {
    bar->CheckMenuItem(id, MF_BYCOMMAND | (*ToggleOf(outputChoices, id) ? MF_CHECKED : MF_UNCHECKED));
  }
  if (CMenu* menu = OutputSubMenu(*this, SubPosOutputScheme)) TickOnly(menu, outputChoices.scheme);
  if (CMenu* menu = OutputSubMenu(*this, SubPosOutputFont)) TickOnly(menu, outputChoices.font);
  if (CMenu* menu = OutputSubMenu(*this, SubPosOutputScreen)) {
    RECT main;
    GetWindowRect(&main);
    // Ticks the screen the output would go on now, not the saved name, so one is ticked even when
    // that name is empty or its screen is gone.
    TickOnly(menu, ChooseOutputScreen(EnumScreens(), outputChoices.screen, main));
  }
}

void CVeltaDlg::OpenOutput() {
  RECT main;
  GetWindowRect(&main);
  // Open gives an empty name when it fails or the output is already up; the stored choice and the
  // ticks then stay as they were.
  if (output.Open(outputChoices, main).empty()) return;
  outputChoices.open = true;
  // The feeding calls do nothing until the window exists, so they come after Open and bring it the
  // script, the text and the clock.
  SendScriptToOutput();
  FeedText(*this);
  ShowClockOnOutput(cueBoxClock);
  RefreshOutputMenu();
}

void CVeltaDlg::CloseOutput() {
  output.Close();
  outputChoices.open = false;
  RefreshOutputMenu();
}

void CVeltaDlg::OnOutputCommand(UINT id) {
  if (id == ID_OUTPUT_SHOW) {
    // The screens may have changed since the menu was made.
    BuildOutputMenu();
    if (output.IsOpen()) {
      CloseOutput();
    } else {
      OpenOutput();
    }
    return;
  }
  bool* toggle = ToggleOf(outputChoices, id);
  if (toggle == nullptr) return;
  *toggle = !*toggle;
  // The look alone is not enough: the next cue and the clock are sent as empty strings while
  // switched off, so both are sent again.
  output.ApplyLook(outputChoices);
  FeedText(*this);
  ShowClockOnOutput(cueBoxClock);
  RefreshOutputMenu();
}

void CVeltaDlg::OnOutputScreenCommand(UINT id) {
  const std::vector<ScreenInfo> screens = EnumScreens();
  // The subtraction is unsigned: an id one below the first wraps to 4294967295 and fails the range
  // test below.
  const std::size_t index = id - ID_OUTPUT_SCREEN_FIRST;
  if (index >= screens.size()) return;
  outputChoices.screen = screens[index].name;
  if (output.IsOpen()) {
    // Moved by opening again, so that it takes the new screen's form and size.
    output.Close();
    OpenOutput();
  }
  // OpenOutput refreshes the ticks only when it succeeds; this covers a closed output and a failed
  // opening.
  RefreshOutputMenu();
}

void CVeltaDlg::OnOutputSchemeCommand(UINT id) {
  const std::size_t index = id - ID_OUTPUT_SCHEME_FIRST;
  if (index >= OutputSchemeCount) return;
  outputChoices.scheme = static_cast<int>(index);
  // Does nothing while the output is closed; the stored scheme is then applied when it opens.
  output.ApplyLook(outputChoices);
  RefreshOutputMenu();
}

void CVeltaDlg::OnOutputFontCommand(UINT id) {
  const std::size_t index = id - ID_OUTPUT_FONT_FIRST;
  if (index >= OutputFontCount) return;
  outputChoices.font = static_cast<int>(index);
  output.ApplyLook(outputChoices);
  RefreshOutputMenu();
}
