// The clock display: progress bar, time left, and the movie's slider and
// time field; and the cue text box, which shows the countdown number while
// counting down.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "cue/TimecodeFormat.h"
#include "resources/ResourceIds.h"
#include "run/DialogItems.h"
#include "run/RunFacts.h"
#include "run/RunMath.h"
#include "ui/VeltaDlg.h"

namespace {
// The movie slider and time field show the movie position p: the movie's own
// during a run with it playing, computed from the run clock in a run without
// it, when it lies in the movie; otherwise whatever the player reports.
void ShowMoviePosition(CVeltaDlg& dlg, double p) {
  char text[64] = "";
  if (InMovie(p, dlg.movieDuration)) {
    FormatTimecode(p, text, sizeof text, nullptr);
    SetItemText(dlg, IDC_MOVIE_TIME, text);
    SendItem(dlg, IDC_MOVIE_POS, TBM_SETPOS, TRUE, Permille(p, dlg.movieDuration));
    return;
  }
  double q = -1;
  if (dlg.player) dlg.player->GetPosition(&q);
  if (q >= 0) FormatTimecode(q, text, sizeof text, nullptr);
  SetItemText(dlg, IDC_MOVIE_TIME, text);
  SendItem(dlg, IDC_MOVIE_POS, TBM_SETPOS, TRUE, q >= 0 ? Permille(q, dlg.movieDuration) : 0);
}
}  // namespace

void CVeltaDlg::UpdateClock() {
  double p = -1;  // the movie position to show; -1: ask the player
  char clock[64] = "UNDEF";
  const std::optional<CueRecord> cue = CurrentCue(cueList);

  if (runState == RunState::Ready || runState == RunState::Disabled) {
    ShowItem(*this, IDC_CUE_PROGRESS, false);
    ShowItem(*this, IDC_CLOCK, false);
    if (runState == RunState::Ready) {
      if (cue.has_value() && cue->start >= 0) p = cue->start;
      if (player) {
        // The frame may take a second to decode: the cue it belongs to is on
        // screen first (its text and its line in the status), and the window
        // repaints while the seek decodes.
        UpdateStatusTexts();
        ShowCueText();
        SeekMovie(InMovie(p, movieDuration) ? p : 0.0);
      }
    }
  } else {
    double elapsed = 0;
    double total = 0;
    double remaining = 0;
    double moviePosition = 0;
    if (runState == RunState::Countdown) {
      elapsed = static_cast<DWORD>(GetTickCount() - runStartTick) / 1000.0;
      total = countdownSeconds;
      remaining = total - elapsed;
    } else if (movieLocked && MoviePosition(&moviePosition)) {
      // The movie's own position, which the cues follow; in a gap the clock
      // counts down to the next cue's start and the bar stands at 0.
      p = moviePosition;
      total = cue.has_value() ? cue->duration : -1;
      elapsed = inGap ? 0.0 : moviePosition - cueMovieStart;
      remaining = inGap ? std::max(cueMovieStart - moviePosition, 0.0) : total - elapsed;
    } else {
      elapsed = static_cast<DWORD>(GetTickCount() - markTick) / 1000.0;
      total = cue.has_value() ? cue->duration : -1;
      remaining = total - elapsed;
      if (cue.has_value() && cue->start >= 0) p = cue->start + elapsed;
    }
    ShowItem(*this, IDC_CUE_PROGRESS, true);
    ShowItem(*this, IDC_CLOCK, true);
    SendItem(*this, IDC_CUE_PROGRESS, TBM_SETPOS, TRUE, Permille(elapsed, total));
    // Time left; 59.96 s left prints as 00:01:00.0 (the whole time is rounded, then split).
    clock[0] = '\0';
    if (remaining >= 0 && remaining <= 86400) FormatTimecode(remaining, clock, sizeof clock, nullptr);
  }
  SetItemText(*this, IDC_CLOCK, clock);
  // The clock shows only while counting down or running.
  ShowClockOnOutput(runState == RunState::Countdown || runState == RunState::Running ? clock : "");

  if (MovieLoaded(moviePath)) ShowMoviePosition(*this, p);
  NoteRemoteState();
  // Once the window shows where the movie stands: the first times after an
  // open this opens the movie again, and the time field is not to wait for it.
  if (runState == RunState::Ready && player) KeepAdjacentCuesReady();
}

void CVeltaDlg::ShowCueText() {
  NoteRemoteState();
  if (runState == RunState::Countdown) {
    // The remaining milliseconds rounded up to whole seconds, in unsigned
    // 32-bit arithmetic: 4000 ms left -> 4, 3999 ms -> 4, 3000 ms -> 3.
    const DWORD seconds = (markTick - GetTickCount() + 999u) / 1000u;
    char text[32];
    std::snprintf(text, sizeof text, "Countdown:%u", static_cast<unsigned>(seconds));
    ShowInCueBox(text, false);
    return;
  }
  const std::optional<CueRecord> cue = CurrentCue(cueList);
  if (cue.has_value() && runState == RunState::Running && inGap) {
    ShowGap(*cue);
    return;
  }
  ShowInCueBox(cue.has_value() ? cue->text : "", false);
}

// Between two cues: nothing, or (GapSel 1) the next cue greyed under the time
// until the picture reaches it, "next in 01:02.5" (minutes, seconds and
// tenths, the whole rounded to tenths first).
void CVeltaDlg::ShowGap(const CueRecord& cue) {
  if (GapSel != 1) {
    ShowInCueBox("", false);
    return;
  }
  double now = cueMovieStart;
  MoviePosition(&now);
  const long long tenths = std::llround(std::max(cueMovieStart - now, 0.0) * 10.0);
  char head[48];
  std::snprintf(head, sizeof head, "next in %02lld:%02lld.%lld\r\n", tenths / 600, tenths % 600 / 10, tenths % 10);
  ShowInCueBox(std::string(head) + cue.text, true);
}
