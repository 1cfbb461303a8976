// What the operator sees of the cue script in the main window, and the small
// controls that act on it: the two status lines, the cue spinner, the font
// size list and the MUTE button.
#include <cstdio>
#include <cstring>
#include <memory>

#include "cue/FrameRateText.h"
#include "cue/PathParts.h"
#include "cue/SettingTables.h"
#include "cue/TimecodeFormat.h"
#include "resources/ResourceIds.h"
#include "run/DialogItems.h"
#include "run/RunFacts.h"
#include "ui/VeltaDlg.h"

namespace {
constexpr std::size_t ExcerptBytes = 10;

// "CUE FILE:show.txt\rCue:3 of 12  (Welcome to...) S:00:00:10.0   D:00:00:05.0 ".
// A loaded file without any cue names the file and counts no cue.
void ShowCueStatus(CVeltaDlg& dlg) {
  const PathParts file = SplitPath(dlg.cueList.path);
  const CueRecord* cue = CurrentCue(dlg.cueList);
  char text[1024];
  if (cue == nullptr) {
    std::snprintf(text, sizeof text, "CUE FILE:%s%s\rCue:0 of %d", file.name.c_str(), file.extension.c_str(),
                  dlg.cueList.count);
  } else {
    char excerpt[ExcerptBytes + 1] = {};
    std::strncpy(excerpt, cue->text.get(), ExcerptBytes);
    char start[64] = "";
    char duration[64] = "";
    if (cue->start >= 0) FormatTimecode(cue->start, start, sizeof start, "S:");
    if (cue->duration >= 0) FormatTimecode(cue->duration, duration, sizeof duration, "D:");
    std::snprintf(text, sizeof text, "CUE FILE:%s%s\rCue:%d of %d  (%s...) %s  %s", file.name.c_str(),
                  file.extension.c_str(), dlg.cueList.current + 1, dlg.cueList.count, excerpt, start, duration);
  }
  SetItemText(dlg, IDC_CUE_STATUS, text);
}

// "MOVIE FILE:clip.mp4\r1920x1080 pix,  FPS:25.0,  D:00:01:30.0 ".
void ShowMovieStatus(CVeltaDlg& dlg) {
  const PathParts file = SplitPath(dlg.moviePath);
  char duration[64] = "";
  if (dlg.movieDuration >= 0 && dlg.movieDuration <= 86400) {
    FormatTimecode(dlg.movieDuration, duration, sizeof duration, nullptr);
  }
  char rate[32];
  FormatFrameRate(dlg.movieFps, rate, sizeof rate);
  char text[1024];
  std::snprintf(text, sizeof text, "MOVIE FILE:%s%s\r%dx%d pix,  FPS:%s,  D:%s", file.name.c_str(),
                file.extension.c_str(), dlg.movieWidth, dlg.movieHeight, rate, duration);
  SetItemText(dlg, IDC_MOVIE_STATUS, text);
}
}  // namespace

// A line whose file is not loaded keeps what it had; its control is hidden.
void CVeltaDlg::UpdateStatusTexts() {
  if (CueFileLoaded(cueList)) ShowCueStatus(*this);
  if (MovieLoaded(moviePath)) ShowMovieStatus(*this);
}

void CVeltaDlg::OnCueSpinDeltaPos(NMHDR* header, LRESULT* result) {
  const NMUPDOWN* change = reinterpret_cast<const NMUPDOWN*>(header);
  const long long number = static_cast<long long>(change->iPos) + change->iDelta;
  if (number < 1 || number > cueList.count) {
    *result = 1;  // refused: the spinner keeps its position, the run goes on
    return;
  }
  *result = 0;
  cueList.current = static_cast<int>(number - 1);
  ResetRun();
  RefreshCueView();
  UpdateTimerButton();
}

void CVeltaDlg::OnFontSizeChange() {
  const int selection = static_cast<int>(SendItem(*this, IDC_FONT_SIZE, CB_GETCURSEL));
  if (selection < 0 || selection >= static_cast<int>(FontSizeCount)) return;
  FntSizSel = selection;
  auto font = std::make_unique<CFont>();
  font->CreatePointFont(FontSizeTable[selection], "Arial");
  // The box takes the new font before the old one is deleted.
  SendItem(*this, IDC_CUE_TEXT, WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(*font)), TRUE);
  cueFont = std::move(font);
}

void CVeltaDlg::OnMuteButton() {
  Mute = !Mute;
  muteButton.LoadBitmaps(Mute ? IDB_MUTE_ON : IDB_MUTE_OFF);
  muteButton.Invalidate(TRUE);
  EnableItem(*this, IDC_VOLUME, !Mute);
  if (player) player->SetVolume(Mute ? 0 : AudioVolume);
}
