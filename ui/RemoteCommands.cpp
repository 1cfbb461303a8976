// Remote commands on the window's thread: each does what its key, button or
// menu command does, through the same handler, and only when that key or
// control could take the operator's input now (a hidden Timer button, a Movie
// button that is not offered, a message box in front of the window: refused,
// and nothing changes).
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "cue/SettingTables.h"
#include "platform/core/BusyWait.h"
#include "platform/remote/RemoteCommand.h"
#include "resources/ResourceIds.h"
#include "run/DialogItems.h"
#include "run/RunFacts.h"
#include "ui/RemoteControl.h"
#include "ui/VeltaDlg.h"

namespace {

constexpr const char* Done = "ok";

// The font size list's index for `points` (40.0, 30.0 ... 5.0); -1 for none.
int FontSizeIndex(double points) {
  for (std::size_t i = 0; i < FontSizeCount; ++i) {
    if (std::fabs(points * 10.0 - FontSizeTable[i]) < 0.5) return static_cast<int>(i);
  }
  return -1;
}

bool Reachable(const CWnd& dlg, int id) { return CanTakeInput(ItemOf(dlg, id)) != FALSE; }

}  // namespace

void CVeltaDlg::OnRemoteInput() { DrainRemoteInbox(); }

// One turn: a batch of commands, oldest first. While more wait, the next turn
// comes by a timer, after the paint, input and timers now due.
void CVeltaDlg::DrainRemoteInbox() {
  if (!remote) return;
  // A command that shows a message box runs a nested loop, in which the next
  // turn may come: it waits for this one to end, so that commands keep their
  // order and none is left without a turn.
  // The waits of a movie being opened run the window's timers, this one's
  // too: its commands wait for the open to end (the drain's timer, which is
  // what runs there, brings them then).
  if (remote->inTurn || RunningInsideABusyWait()) {
    remote->turnMissed = true;
    return;
  }
  remote->inTurn = true;
  remote->turnMissed = false;
  std::vector<RemoteInput> batch;
  const bool more = remote->inbox.TakeBatch(RemoteControl::BatchSize, &batch);
  RemoteWindowCounts& counts = remote->counts;
  counts.largestBatch = std::max(counts.largestBatch, batch.size());
  for (RemoteInput& input : batch) {
    if (input.sequence <= counts.lastSequence) ++counts.outOfOrder;
    counts.lastSequence = input.sequence;
    ++counts.processed;
    if (input.kind == RemoteInput::Midi) {
      TakeMidiInput(input.midi);
    } else {
      const std::string result = RunRemoteCommand(input.parsed.command, input.from);
      ReplyToRemote(input.from, input.address, result);
    }
  }
  remote->inTurn = false;
  ReportRemoteDrops(more);
  const bool again = more || remote->turnMissed;
  if (again && !remote->draining) {
    SetTimer(RemoteDrainTimerId, RemoteControl::DrainPeriodMs);
    remote->draining = true;
  } else if (!again && remote->draining) {
    KillTimer(RemoteDrainTimerId);
    remote->draining = false;
  }
}

// The inbox's drops, on standard error: the first at once, then at most one
// line every 5 s while they go on, and the total once the inbox has emptied
// (a flood says so without flooding the log).
void CVeltaDlg::ReportRemoteDrops(bool more) {
  const std::uint64_t dropped = remote->inbox.Counts().dropped;
  if (dropped == remote->dropsTold) return;
  const DWORD now = GetTickCount();
  const bool first = remote->dropsTold == 0;
  if (!first && more && now - remote->dropsToldTick < RemoteControl::DropReportPeriodMs) return;
  std::fprintf(stderr, "velta: remote commands arriving faster than they can be run: %llu dropped so far\n",
               static_cast<unsigned long long>(dropped));
  remote->dropsTold = dropped;
  remote->dropsToldTick = now;
}

std::string CVeltaDlg::RunRemoteCommand(const RemoteCommand& command, const RemotePeer& from) {
  switch (command.verb) {
    case RemoteVerb::Subscribe:
      if (!remote->subscribers.Renew(from, GetTickCount())) return "error: too many subscribers";
      // The newcomer hears the whole state; the others have it already.
      if (remote->sent.valid) {
        SendRemoteState(from);
      } else {
        NoteRemoteState();
      }
      return Done;
    case RemoteVerb::Unsubscribe:
      remote->subscribers.Remove(from);
      return Done;
    case RemoteVerb::State:
      SendRemoteState(from);
      return Done;
    default:
      break;
  }
  // What the operator's keys and controls cannot reach now, the remote cannot either.
  if (!CanTakeInput(m_hWnd)) return "error: the window is busy (a message box is open)";
  switch (command.verb) {
    case RemoteVerb::Go:
      if (!Reachable(*this, IDC_TIMER)) return "error: nothing to start";
      OnTimerButton();
      return Done;
    case RemoteVerb::Stop:
      StopByOperator("remote");
      return Done;
    case RemoteVerb::Next:
    case RemoteVerb::Prev: {
      const int next = cueList.current + (command.verb == RemoteVerb::Next ? 1 : -1);
      if (next < 0 || next >= cueList.count) return "error: no such cue";
      StepCue(next);
      return Done;
    }
    case RemoteVerb::Cue:
      if (command.number < 1 || command.number > cueList.count) return "error: no such cue";
      StepCue(command.number - 1);
      return Done;
    case RemoteVerb::MoviePlay:
    case RemoteVerb::MoviePause: {
      if (!Reachable(*this, IDC_PLAY)) return "error: the Movie button is not offered";
      const bool wantPlaying = command.verb == RemoteVerb::MoviePlay;
      if (freePlay != wantPlaying) OnMovieButton();
      return Done;
    }
    case RemoteVerb::MovieSeek:
      if (!Reachable(*this, IDC_MOVIE_TIME)) return "error: the movie time cannot be typed now";
      if (!ApplyMoviePosition(command.seconds)) return "error: not a time in the movie";
      return Done;
    case RemoteVerb::Font: {
      const int index = FontSizeIndex(command.seconds);
      if (index < 0) return "error: not a size of the font size list";
      if (!Reachable(*this, IDC_FONT_SIZE)) return "error: no cue file";
      SendItem(*this, IDC_FONT_SIZE, CB_SETCURSEL, static_cast<WPARAM>(index));
      OnFontSizeChange();
      return Done;
    }
    case RemoteVerb::Mute:
      if (command.number != 0 && command.number != 1) return "error: mute takes 0 or 1";
      if (!Reachable(*this, IDC_MUTE)) return "error: no movie";
      if (Mute != (command.number == 1)) OnMuteButton();
      return Done;
    default:
      return "error: unknown command";
  }
}

// A MIDI message: learnt for the command waiting for one, or run as the
// table says. Nobody to reply to.
void CVeltaDlg::TakeMidiInput(const MidiEvent& event) {
  if (remote->learning) {
    remote->midiMap.Assign(*remote->learning, event.trigger);
    MidiMapText = remote->midiMap.Text();
    remote->learning.reset();
    RefreshRemoteMenu();
    return;
  }
  const std::optional<RemoteVerb> verb = remote->midiMap.Lookup(event.trigger);
  if (!verb) return;
  RemoteCommand command;
  command.verb = *verb;
  const std::string result = RunRemoteCommand(command, RemotePeer{});
  PublishRemote(OscMessage{"/velta/reply", {OscArgument::String(std::string("midi ") + DescribeMidiTrigger(event.trigger)),
                                             OscArgument::String(result)}});
}
