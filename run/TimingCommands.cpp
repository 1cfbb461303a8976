// The Timing menu's commands: countdown length and frame rate.
#include "cue/SettingTables.h"
#include "resources/ResourceIds.h"
#include "run/RunFacts.h"
#include "ui/VeltaDlg.h"

void CVeltaDlg::OnCountdownCommand(UINT id) {
  const UINT index = id - ID_COUNTDOWN_FIRST;
  if (index >= CountdownCount) return;  // only existing items send commands
  CntDwnSel = static_cast<int>(index);
  ApplyCntDwnSel();
}

void CVeltaDlg::OnGapCommand(UINT id) {
  const UINT index = id - ID_GAP_FIRST;
  if (index >= GapDisplayCount) return;
  GapSel = static_cast<int>(index);
  ApplyGapSel();
}

void CVeltaDlg::OnFpsCommand(UINT id) {
  if (MovieLoaded(moviePath)) {
    // The menu then holds one grey item; the rate stays the movie's own.
    fps = movieFps;
  } else {
    const UINT index = id - ID_FPS_FIRST;
    if (index >= FpsCount) return;
    FPSSel = static_cast<int>(index);
  }
  ApplyFPSSel();
}
