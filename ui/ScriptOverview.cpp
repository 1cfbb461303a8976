// The script overview: every cue as a row beside the cue box, the current
// one selected and kept in view; a click on a row (or Enter) makes it the
// current cue as the spinner does; Enter in the find field goes to the next
// cue whose text holds what is typed there; Enter in the "go to" field goes
// to a cue by number or by time (Ctrl+G puts the keyboard there).
#include <string>

#include "cue/CueFinder.h"
#include "resources/ResourceIds.h"
#include "run/DialogItems.h"
#include "ui/OperatorMessage.h"
#include "ui/VeltaDlg.h"

namespace {

// The panel's width, its 10-pixel gap to the cue box included.
constexpr int PanelWidth = 280;
constexpr int LabelWidth = 50;
constexpr int FieldHeight = 24;

constexpr int PanelIds[] = {IDC_OVERVIEW_FIND_LABEL, IDC_OVERVIEW_FIND, IDC_OVERVIEW_GOTO_LABEL, IDC_OVERVIEW_GOTO,
                            IDC_OVERVIEW_LIST};

void Make(CVeltaDlg& dlg, const char* className, const char* text, DWORD style, int id) {
  const HWND made = ::CreateWindowEx(0, className, text, WS_CHILD | style, 0, 0, 10, 10, dlg.m_hWnd,
                                     static_cast<UINT>(id));
  if (CFont* font = dlg.GetFont()) ::SendMessage(made, WM_SETFONT, reinterpret_cast<WPARAM>(font->m_hObject), FALSE);
}

std::string ItemTextOf(const CVeltaDlg& dlg, int id) {
  char text[256] = "";
  ::GetWindowText(ItemOf(dlg, id), text, sizeof text);
  return text;
}

}  // namespace

void CVeltaDlg::CreateOverview() {
  Make(*this, WC_STATIC, "Find:", SS_CENTERIMAGE, IDC_OVERVIEW_FIND_LABEL);
  // No tab stops: the keyboard stays where it goes without the panel (the
  // step keys), and a click or Ctrl+G brings it into the panel.
  Make(*this, WC_EDIT, "", WS_BORDER | ES_AUTOHSCROLL, IDC_OVERVIEW_FIND);
  Make(*this, WC_STATIC, "Go to:", SS_CENTERIMAGE, IDC_OVERVIEW_GOTO_LABEL);
  Make(*this, WC_EDIT, "", WS_BORDER | ES_AUTOHSCROLL, IDC_OVERVIEW_GOTO);
  Make(*this, WC_LISTBOX, "", WS_BORDER | WS_VSCROLL, IDC_OVERVIEW_LIST);
}

void CVeltaDlg::ShowOverviewControls() {
  for (int id : PanelIds) ShowItem(*this, id, overviewShown);
}

int CVeltaDlg::OverviewWidth() const { return overviewShown ? PanelWidth : 0; }

void CVeltaDlg::PlaceOverview(int width, int height) {
  const int x = width - PanelWidth + 10;
  const int fieldWidth = PanelWidth - 20 - LabelWidth;
  auto place = [this](int id, int left, int top, int w, int h) {
    if (CWnd* control = GetDlgItem(id)) control->SetWindowPos(nullptr, left, top, w, h, SWP_NOZORDER);
  };
  place(IDC_OVERVIEW_FIND_LABEL, x, 10, LabelWidth, FieldHeight);
  place(IDC_OVERVIEW_FIND, x + LabelWidth, 10, fieldWidth, FieldHeight);
  place(IDC_OVERVIEW_GOTO_LABEL, x, 10 + FieldHeight + 8, LabelWidth, FieldHeight);
  place(IDC_OVERVIEW_GOTO, x + LabelWidth, 10 + FieldHeight + 8, fieldWidth, FieldHeight);
  const int listTop = 10 + 2 * (FieldHeight + 8);
  place(IDC_OVERVIEW_LIST, x, listTop, PanelWidth - 20, height - listTop - 10);
}

void CVeltaDlg::RefreshOverviewRows() {
  SendItem(*this, IDC_OVERVIEW_LIST, LB_RESETCONTENT);
  for (int i = 0; i < cueList.count; ++i) {
    const std::string row = CueOverviewRow(cueList, i);
    SendItem(*this, IDC_OVERVIEW_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
  }
  RefreshOverviewSelection();
}

void CVeltaDlg::RefreshOverviewSelection() {
  const int selected = CueFileLoaded(cueList) && cueList.count > 0 ? cueList.current : -1;
  SendItem(*this, IDC_OVERVIEW_LIST, LB_SETCURSEL, static_cast<WPARAM>(selected));
}

void CVeltaDlg::OnOverviewCommand() {
  overviewShown = !overviewShown;
  ShowOverviewControls();
  // The window grows or shrinks by the panel, so that everything else keeps
  // its size and place.
  const int change = overviewShown ? PanelWidth : -PanelWidth;
  UpdateMinTrackSize();
  if (!IsZoomed()) {
    RECT window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.Width() + change, window.Height(), SWP_NOMOVE | SWP_NOZORDER);
  }
  PlaceControls();
  RECT client;
  GetClientRect(&client);
  SendMessage(WM_SIZE, SIZE_RESTORED,
              MAKELPARAM(static_cast<WORD>(client.Width()), static_cast<WORD>(client.Height())));
  if (CMenu* bar = GetMenu()) {
    bar->CheckMenuItem(ID_OVERVIEW_SHOW, MF_BYCOMMAND | (overviewShown ? MF_CHECKED : MF_UNCHECKED));
  }
  Invalidate(TRUE);
}

void CVeltaDlg::OnGoToCueCommand() {
  if (!overviewShown) OnOverviewCommand();
  const HWND field = ItemOf(*this, IDC_OVERVIEW_GOTO);
  ::SetFocus(field);
  ::SendMessage(field, EM_SETSEL, 0, -1);
}

void CVeltaDlg::OnOverviewPick() {
  const int picked = static_cast<int>(SendItem(*this, IDC_OVERVIEW_LIST, LB_GETCURSEL));
  if (picked >= 0) StepCue(picked);
}

bool CVeltaDlg::OnOverviewEnter() {
  const HWND focus = ::GetFocus();
  if (focus == nullptr) return false;
  if (focus == ItemOf(*this, IDC_OVERVIEW_LIST)) {
    OnOverviewPick();
    return true;
  }
  if (focus == ItemOf(*this, IDC_OVERVIEW_FIND)) {
    const std::string wanted = ItemTextOf(*this, IDC_OVERVIEW_FIND);
    const int found = FindCueText(cueList, wanted, cueList.current);
    if (found >= 0) {
      StepCue(found);
    } else if (!wanted.empty()) {
      ShowOperatorMessage(("No cue holds \"" + wanted + "\".").c_str());
    }
    // The field keeps the keyboard: Enter again finds the next one.
    return true;
  }
  if (focus == ItemOf(*this, IDC_OVERVIEW_GOTO)) {
    const std::string typed = ItemTextOf(*this, IDC_OVERVIEW_GOTO);
    const int found = FindGoToCue(cueList, typed, fps);
    if (found < 0) {
      ShowOperatorMessage(("No cue " + typed + ": type a cue number (1 to " + std::to_string(cueList.count) +
                           ") or a time such as 1:30.").c_str());
      return true;
    }
    StepCue(found);
    SetFocus();  // back to the window: the step keys move on from here
    return true;
  }
  return false;
}
