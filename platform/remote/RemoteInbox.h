// The bounded queue between the remote listeners' threads and the window's
// thread. The listeners push; the window takes batches. Pushing never waits
// for the window: when the queue holds Capacity items the new one is dropped
// and counted. Both sides hold the lock only to move an item.
//
// Wake-ups: the push that finds nobody told yet returns Announce, and the
// pusher posts one message to the window; further pushes stay quiet until
// the window has emptied the queue (TakeBatch clears the flag then, under the
// same lock, so no item is ever left without a wake-up on its way).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "platform/remote/MidiMap.h"
#include "platform/remote/RemoteCommand.h"
#include "platform/remote/RemotePeer.h"

struct RemoteInput {
  enum Kind { Osc, Midi };
  Kind kind = Osc;
  std::uint64_t sequence = 0;  // numbered by the inbox, from 1, in push order
  // Osc: the parsed message, its sender and its address (for the reply).
  RemotePeer from;
  std::string address;
  ParsedCommand parsed;
  // Midi: the message.
  MidiEvent midi;
};

struct RemoteInboxCounts {
  std::uint64_t queued = 0;    // pushed and kept
  std::uint64_t dropped = 0;   // pushed while full
  std::size_t highWater = 0;   // the most items ever held at once
};

class RemoteInbox {
 public:
  static constexpr std::size_t DefaultCapacity = 256;
  enum class PushResult { Queued, Announce, Dropped };

  explicit RemoteInbox(std::size_t capacity = DefaultCapacity) : capacity_(capacity) {}

  PushResult Push(RemoteInput input);
  // Moves up to `limit` items, oldest first, into `out` (appended). True when
  // items remain (the window is then still announced and must come back).
  bool TakeBatch(std::size_t limit, std::vector<RemoteInput>* out);

  std::size_t Capacity() const { return capacity_; }
  RemoteInboxCounts Counts();

 private:
  const std::size_t capacity_;
  std::mutex mutex_;
  std::deque<RemoteInput> items_;
  bool announced_ = false;
  std::uint64_t nextSequence_ = 1;
  RemoteInboxCounts counts_;
};
