// What the operator sees of the cue script in the main window, and the small
// controls that act on it: the two status lines, the cue spinner, the font
// size list and the MUTE button.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "cue/FrameRateText.h"
#include "cue/PathParts.h"
#include "cue/SettingTables.h"
#include "cue/TimecodeFormat.h"
#include "platform/text/CodePage.h"
#include "platform/text/Utf8.h"
#include "resources/ResourceIds.h"
#include "run/DialogItems.h"
#include "run/RunFacts.h"
#include "run/RunLog.h"
#include "ui/VeltaDlg.h"

namespace {
constexpr std::size_t ExcerptBytes = 10;

// A status line joins pieces of different origins: a file name, a cue's text, the program's own words. Each piece
// is made UTF-8 on its own, as the window would read it alone, so that a file name in UTF-8 and a Windows script's
// text both show right on one line; the line itself is then UTF-8 throughout.
std::string FileNameText(const PathParts& file) {
  return DisplayTextUtf8(file.name + file.extension);
}

// The first 10 bytes of a cue's text, as the cue box shows that text. In a UTF-8 text the excerpt ends at the last
// whole character within those bytes: a cut through "ß" would make the excerpt, and with it the line, unreadable.
std::string ExcerptText(const char* text) {
  const std::string_view whole(text);
  if (IsValidUtf8(whole)) return std::string(whole.substr(0, WholeUtf8Prefix(whole, ExcerptBytes)));
  return Windows1252ToUtf8(whole.substr(0, ExcerptBytes));
}

// "CUE FILE:show.txt\rCue:3 of 12  (Welcome to...) S:00:00:10.0   D:00:00:05.0 ".
// A loaded file without any cue names the file and counts no cue.
void ShowCueStatus(CVeltaDlg& dlg) {
  const PathParts file = SplitPath(dlg.cueList.path);
  const std::optional<CueRecord> cue = CurrentCue(dlg.cueList);
  char text[2048];  // a 255-byte name can triple when it is made UTF-8
  if (!cue.has_value()) {
    std::snprintf(text, sizeof text, "CUE FILE:%s\rCue:0 of %d", FileNameText(file).c_str(), dlg.cueList.count);
  } else {
    const std::string excerpt = ExcerptText(cue->text);
    char start[64] = "";
    char duration[64] = "";
    if (cue->start >= 0) FormatTimecode(cue->start, start, sizeof start, "S:");
    if (cue->duration >= 0) FormatTimecode(cue->duration, duration, sizeof duration, "D:");
    std::snprintf(text, sizeof text, "CUE FILE:%s\rCue:%d of %d  (%s...) %s  %s", FileNameText(file).c_str(),
                  dlg.cueList.current + 1, dlg.cueList.count, excerpt.c_str(), start, duration);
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
  FormatFrameRate(dlg.movieFps, rate, sizeof rate);  // "25.0", "29.97", with a point in every locale
  char text[2048];  // a 255-byte name can triple when it is made UTF-8
  std::snprintf(text, sizeof text, "MOVIE FILE:%s\r%dx%d pix,  FPS:%s,  D:%s", FileNameText(file).c_str(),
                dlg.movieWidth, dlg.movieHeight, rate, duration);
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
  if (runState == RunState::Countdown || runState == RunState::Running) {
    if (runLog) runLog->Step(cueList.current + 1, static_cast<int>(number), GetTickCount());
    runStopReason = "step";
  }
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
