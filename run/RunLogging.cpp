// What the run engine tells the run log: each record is made after the
// window has changed, and the log only queues it (RunLog.h).
#include "run/RunFacts.h"
#include "run/RunLog.h"
#include "ui/VeltaDlg.h"

void CVeltaDlg::BeginRunLog() {
  if (!runLog) return;
  RunLog::RunFacts facts;
  facts.script = cueList.path;
  if (MovieLoaded(moviePath)) {
    facts.movie = std::string(moviePath);
    if (player) {
      char name[256] = "";
      player->GetRendererName(name);
      name[sizeof name - 1] = '\0';
      facts.renderer = std::string(name);
    }
  }
  facts.rate = fps;  // the movie's own rate while one is loaded
  facts.cue = cueList.current + 1;
  runLog->Start(facts, GetTickCount());
}

void CVeltaDlg::LogCueShown() {
  const std::optional<CueRecord> cue = CurrentCue(cueList);
  if (!runLog || !cue.has_value()) return;
  runLog->Cue(cueList.current + 1, cue->start, cue->duration, GetTickCount(), FramePosition(), fps);
}

void CVeltaDlg::LogRunStop(std::optional<double> framePosition) {
  if (!runLog) return;
  runLog->Stop(runStopReason != nullptr ? runStopReason : "reset", cueList.current + 1, GetTickCount(),
               framePosition);
}
