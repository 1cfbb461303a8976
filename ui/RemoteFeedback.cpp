// Feedback to remote clients: the reply to each command, and every change of
// the state an operator watches (the cue, the run state, the countdown, the
// movie position at most once a second while the movie moves), sent to the
// clients that subscribed. Sending never waits (OscListener::Send).
#include <cmath>
#include <string>

#include "platform/remote/RemoteCommand.h"
#include "run/RunFacts.h"
#include "ui/RemoteControl.h"
#include "ui/VeltaDlg.h"

namespace {

constexpr const char* RunStateNames[] = {"disabled", "ready", "countdown", "running"};
constexpr std::uint32_t MoviePositionPeriodMs = 1000;

struct RemoteStateNow {
  int cue = 0;  // 1 = the first; 0 without a cue file
  std::string cueText;
  int runState = 0;
  long long countdown = -1;
  double moviePosition = -1;
};

OscMessage CueMessage(const RemoteStateNow& state) {
  return OscMessage{"/velta/state/cue", {OscArgument::Int(state.cue), OscArgument::String(state.cueText)}};
}
OscMessage RunMessage(const RemoteStateNow& state) {
  return OscMessage{"/velta/state/run", {OscArgument::String(RunStateNames[state.runState])}};
}
OscMessage CountdownMessage(const RemoteStateNow& state) {
  return OscMessage{"/velta/state/countdown", {OscArgument::Int(static_cast<std::int32_t>(state.countdown))}};
}
OscMessage MovieMessage(const RemoteStateNow& state) {
  return OscMessage{"/velta/state/movie", {OscArgument::Float(state.moviePosition)}};
}

RemoteStateNow ReadState(CVeltaDlg& dlg) {
  RemoteStateNow state;
  if (const std::optional<CueRecord> cue = CurrentCue(dlg.cueList)) {
    state.cue = dlg.cueList.current + 1;
    state.cueText = cue->text;
  }
  state.runState = static_cast<int>(dlg.runState);
  if (dlg.runState == RunState::Countdown) {
    // As the cue box counts: the remaining milliseconds rounded up to seconds.
    state.countdown = (dlg.markTick - GetTickCount() + 999u) / 1000u;
  }
  double position = 0;
  if (MovieLoaded(dlg.moviePath) && dlg.MoviePosition(&position) && std::isfinite(position)) {
    state.moviePosition = position;
  }
  return state;
}

}  // namespace

void CVeltaDlg::SendToRemote(const RemotePeer& to, const OscMessage& message) {
  if (remote && remote->osc && to.port != 0) remote->osc->Send(to, message);
}

void CVeltaDlg::PublishRemote(const OscMessage& message) {
  if (!remote || !remote->osc) return;
  for (const RemotePeer& peer : remote->subscribers.Current(GetTickCount())) remote->osc->Send(peer, message);
}

// The sender has its reply; every subscriber sees it too (once, also when it
// is the sender).
void CVeltaDlg::ReplyToRemote(const RemotePeer& to, const std::string& address, const std::string& result) {
  const OscMessage reply{"/velta/reply", {OscArgument::String(address), OscArgument::String(result)}};
  if (!remote->subscribers.Contains(to, GetTickCount())) SendToRemote(to, reply);
  PublishRemote(reply);
}

void CVeltaDlg::SendRemoteState(const RemotePeer& to) {
  const RemoteStateNow state = ReadState(*this);
  SendToRemote(to, CueMessage(state));
  SendToRemote(to, RunMessage(state));
  if (state.countdown >= 0) SendToRemote(to, CountdownMessage(state));
  if (state.moviePosition >= 0) SendToRemote(to, MovieMessage(state));
}

// Called after whatever may have changed what the operator sees (the run
// state, the cue view, the clock); cheap when nobody subscribed.
void CVeltaDlg::NoteRemoteState() {
  if (!remote || !remote->osc) return;
  RemoteStateSent& sent = remote->sent;
  const DWORD now = GetTickCount();
  if (remote->subscribers.Empty(now)) {
    sent.valid = false;
    return;
  }
  const RemoteStateNow state = ReadState(*this);
  if (!sent.valid || state.cue != sent.cue || state.cueText != sent.cueText) PublishRemote(CueMessage(state));
  if (!sent.valid || state.runState != sent.runState) PublishRemote(RunMessage(state));
  if (state.countdown >= 0 && (!sent.valid || state.countdown != sent.countdown)) {
    PublishRemote(CountdownMessage(state));
  }
  // While the movie moves its position goes out once a second; a jump while
  // it stands (a seek, a step) goes out at once.
  const bool moving = runState == RunState::Running || freePlay;
  bool sendPosition = state.moviePosition >= 0 &&
                      (!sent.valid || std::fabs(state.moviePosition - sent.moviePosition) >= 0.0005);
  if (sendPosition && sent.valid && moving && now - sent.movieSentTick < MoviePositionPeriodMs) sendPosition = false;
  if (sendPosition) {
    PublishRemote(MovieMessage(state));
    sent.moviePosition = state.moviePosition;
    sent.movieSentTick = now;
  } else if (!sent.valid) {
    sent.moviePosition = state.moviePosition;
  }
  sent.cue = state.cue;
  sent.cueText = state.cueText;
  sent.runState = state.runState;
  sent.countdown = state.countdown;
  sent.valid = true;
}
