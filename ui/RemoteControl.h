// What the main window keeps for remote control: the inbox its listeners
// fill, the OSC listener and the MIDI input when they are open, the
// subscribers to feedback, the MIDI table with its learn mode, and the state
// last sent to the subscribers. The window's own operations (ui/Remote*.cpp)
// do the work; this only holds.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/remote/MidiInput.h"
#include "platform/remote/MidiMap.h"
#include "platform/remote/OscListener.h"
#include "platform/remote/RemoteInbox.h"
#include "platform/remote/SubscriberList.h"

// What the subscribers were last told.
struct RemoteStateSent {
  bool valid = false;
  int cue = -1;
  std::string cueText;
  int runState = -1;
  long long countdown = -1;   // whole seconds left; -1 outside a countdown
  double moviePosition = -1;  // -1: no movie
  std::uint32_t movieSentTick = 0;
};

// What went through the window's side, for the operator's report and tests.
struct RemoteWindowCounts {
  std::uint64_t processed = 0;       // commands run (accepted or refused by the window)
  std::uint64_t lastSequence = 0;    // the inbox's number of the last one
  std::uint64_t outOfOrder = 0;      // a number not above the one before: taken twice or out of turn
  std::size_t largestBatch = 0;
};

struct RemoteControl {
  // Items taken per turn of the window's loop: the window handles paint,
  // input and its timers between turns (a turn holds the loop as long as
  // this many key presses would).
  static constexpr std::size_t BatchSize = 16;
  // The next turn, while items remain, comes by a timer of this period, so
  // that the loop's other work goes first.
  static constexpr unsigned DrainPeriodMs = 10;

  RemoteInbox inbox;
  std::unique_ptr<OscListener> osc;
  std::unique_ptr<MidiInput> midi;
  std::string oscProblem;   // why the last open failed
  std::string midiProblem;
  SubscriberList subscribers;
  MidiMap midiMap = MidiMap::Default();
  std::optional<RemoteVerb> learning;  // the command the next MIDI message is taken for
  RemoteStateSent sent;
  RemoteWindowCounts counts;
  bool draining = false;   // the drain timer is armed
  bool inTurn = false;     // a turn is running its commands
  bool turnMissed = false; // a turn came while one was running
  // The inbox's drops last reported, and when.
  static constexpr std::uint32_t DropReportPeriodMs = 5000;
  std::uint64_t dropsTold = 0;
  std::uint32_t dropsToldTick = 0;
};
