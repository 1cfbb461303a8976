/*
 * Passes remote inputs between threads under one mutex, in push order. Push sets announced_ when
 * it asks for a wake-up, and TakeBatch clears it only once the queue is empty.
 */
#include "platform/remote/RemoteInbox.h"

#include <algorithm>

RemoteInbox::PushResult RemoteInbox::Push(RemoteInput input) {
  std::lock_guard lock(mutex_);
  const std::size_t held = items_.size();
  if (held >= capacity_) {
    ++counts_.dropped;
    return PushResult::Dropped;
  }
  // Numbered after the capacity test, so a dropped input leaves no gap in the sequence.
  input.sequence = nextSequence_++;
  items_.push_back(std::move(input));
  ++counts_.queued;
  counts_.highWater = std::max(counts_.highWater, held + 1);
  if (announced_) return PushResult::Queued;
  announced_ = true;
  return PushResult::Announce;
}

bool RemoteInbox::TakeBatch(std::size_t limit, std::vector<RemoteInput>* out) {
  std::lock_guard lock(mutex_);
  while (limit > 0 && !items_.empty()) {
    out->push_back(std::move(items_.front()));
    items_.pop_front();
    --limit;
  }
  if (items_.empty()) {
    announced_ = false;
    return false;
  }
  return true;
}

RemoteInboxCounts RemoteInbox::Counts() {
  std::lock_guard lock(mutex_);
  return counts_;
}
