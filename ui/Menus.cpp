// The menus made at run time (Delimiter, Countdown, Movie FPS, Movie size),
// their check marks and their greying.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/SettingRules.h"
#include "cue/CueTimingCheck.h"
#include "cue/FrameRateText.h"
#include "cue/SettingTables.h"
#include "resources/ResourceIds.h"
#include "ui/OperatorMessage.h"
#include "ui/VeltaDlg.h"

namespace {

// Deletes every item of a submenu, last position first.
void EmptyMenu(CMenu* menu) {
  for (int i = static_cast<int>(menu->GetMenuItemCount()) - 1; i >= 0; --i) {
    menu->DeleteMenu(static_cast<UINT>(i), MF_BYPOSITION);
  }
}

// Ticks the item at `selected` and clears every other one, by position.
void TickOnly(CMenu* menu, int selected) {
  const int count = static_cast<int>(menu->GetMenuItemCount());
  for (int i = 0; i < count; ++i) {
    menu->CheckMenuItem(static_cast<UINT>(i), MF_BYPOSITION | (i == selected ? MF_CHECKED : MF_UNCHECKED));
  }
}

// Enables or greys every item of a submenu, by position.
void EnableAll(CMenu* menu, bool enable) {
  const int count = static_cast<int>(menu->GetMenuItemCount());
  for (int i = 0; i < count; ++i) {
    menu->EnableMenuItem(static_cast<UINT>(i), MF_BYPOSITION | (enable ? MF_ENABLED : MF_GRAYED));
  }
}

// A frame rate a movie may lend the cue times: the same bounds OpenMovie
// holds a movie's rate to. Anything else would turn frame counts into
// infinite or meaningless times.
bool IsUsableMovieRate(double rate) { return rate > 1.0 && rate <= 1000.0; }

}  // namespace

CMenu* CVeltaDlg::SubMenu(int top, int sub) const {
  CMenu* bar = GetMenu();
  if (bar == nullptr) return nullptr;
  CMenu* menu = bar->GetSubMenu(top);
  return menu != nullptr ? menu->GetSubMenu(sub) : nullptr;
}

void CVeltaDlg::BuildDelimiterMenu() {
  CMenu* menu = SubMenu(MenuPosFile, SubPosDelimiter);
  if (menu == nullptr) return;
  EmptyMenu(menu);
  for (int i = 0; i < static_cast<int>(DelimiterCount); ++i) {
    char caption[8];
    std::snprintf(caption, sizeof caption, "%c", DelimiterChars[i]);
    menu->InsertMenu(static_cast<UINT>(i), MF_BYPOSITION | MF_STRING, ID_DELIM_FIRST + i, caption);
  }
}

void CVeltaDlg::BuildCountdownMenu() {
  CMenu* menu = SubMenu(MenuPosTiming, SubPosCountdown);
  if (menu == nullptr) return;
  EmptyMenu(menu);
  for (int i = 0; i < static_cast<int>(CountdownCount); ++i) {
    char caption[16];
    if (CountdownTable[i] == 0) {
      std::snprintf(caption, sizeof caption, "NONE");
    } else {
      std::snprintf(caption, sizeof caption, "%d", CountdownTable[i]);
    }
    menu->InsertMenu(static_cast<UINT>(i), MF_BYPOSITION | MF_STRING, ID_COUNTDOWN_FIRST + i, caption);
  }
}

void CVeltaDlg::BuildMovieSizeMenu() {
  CMenu* menu = SubMenu(MenuPosDisplay, SubPosMovieSize);
  if (menu == nullptr) return;
  EmptyMenu(menu);
  for (int i = 0; i < static_cast<int>(MovieSizeCount); ++i) {
    menu->InsertMenu(static_cast<UINT>(i), MF_BYPOSITION | MF_STRING, ID_MOVSIZE_FIRST + i, MovieSizeNames[i]);
  }
}

void CVeltaDlg::ApplyDelimSel() {
  DelimSel = ValidIndexOr(DelimSel, DelimiterCount, 0);
  if (CMenu* menu = SubMenu(MenuPosFile, SubPosDelimiter)) TickOnly(menu, DelimSel);
  delimiter = DelimiterChars[DelimSel];
  if (CueFileLoaded(cueList)) {
    // Reading clears the list and its path, so the reload reads a copy.
    char path[sizeof cueList.path];
    std::memcpy(path, cueList.path, sizeof path);
    if (LoadCueFile(path)) AfterCueFileChange();
  }
}

void CVeltaDlg::ApplyCntDwnSel() {
  CntDwnSel = ValidIndexOr(CntDwnSel, CountdownCount, 1);
  if (CMenu* menu = SubMenu(MenuPosTiming, SubPosCountdown)) TickOnly(menu, CntDwnSel);
  countdownSeconds = CountdownTable[CntDwnSel];
  UpdateTimerButton();
}

void CVeltaDlg::ApplyMovSizSel() {
  MovSizSel = ValidIndexOr(MovSizSel, MovieSizeCount, 1);
  if (CMenu* menu = SubMenu(MenuPosDisplay, SubPosMovieSize)) TickOnly(menu, MovSizSel);
  boxWidth = boxHeight = MovieSizeTable[MovSizSel];
  UpdateMinTrackSize();
}

void CVeltaDlg::ApplyFPSSel() {
  FPSSel = ValidIndexOr(FPSSel, FpsCount, 1);
  CMenu* menu = SubMenu(MenuPosTiming, SubPosMovieFps);
  if (menu != nullptr) EmptyMenu(menu);
  if (moviePath[0] != '\0' && IsUsableMovieRate(movieFps)) {
    // The movie's own rate, shown as the one grey, ticked item.
    fps = movieFps;
    if (menu != nullptr) {
      char caption[32];
      FormatFrameRate(fps, caption, sizeof caption);  // "25.0", "29.97", with a point in every locale
      menu->InsertMenu(0, MF_BYPOSITION | MF_STRING | MF_CHECKED | MF_GRAYED, ID_FPS_FIRST, caption);
    }
  } else {
    fps = static_cast<double>(FpsTable[FPSSel]);
    if (menu != nullptr) {
      for (int i = 0; i < static_cast<int>(FpsCount); ++i) {
        char caption[16];
        std::snprintf(caption, sizeof caption, "%d", FpsTable[i]);
        const UINT check = i == FPSSel ? MF_CHECKED : MF_UNCHECKED;
        menu->InsertMenu(static_cast<UINT>(i), MF_BYPOSITION | MF_STRING | check, ID_FPS_FIRST + i, caption);
      }
    }
  }
  // Cue times given in frames depend on the rate.
  CheckCueTiming(cueList, fps, OperatorMessageSink());
  RefreshOverviewRows();  // the rows show the new times
  RefreshCueView();
}

void CVeltaDlg::ApplyGapSel() {
  GapSel = ValidIndexOr(GapSel, GapDisplayCount, DefaultGapSel);
  if (CMenu* menu = SubMenu(MenuPosTiming, SubPosGapDisplay)) TickOnly(menu, GapSel);
  ShowCueText();  // a gap under way shows the new choice at once
}

void CVeltaDlg::RefreshTimingMenu() {
  if (CMenu* menu = SubMenu(MenuPosTiming, SubPosCountdown)) {
    EnableAll(menu, runState == RunState::Disabled || runState == RunState::Ready);
  }
  if (CMenu* menu = SubMenu(MenuPosTiming, SubPosMovieFps)) {
    EnableAll(menu, moviePath[0] == '\0');
  }
}
