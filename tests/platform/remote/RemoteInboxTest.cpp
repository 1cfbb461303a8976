// The inbox between the listeners' threads and the window: its bound, the
// count of what it drops, the order, and the one wake-up per turn.
#include <gtest/gtest.h>

#include <thread>

#include "platform/remote/RemoteInbox.h"

namespace {

// Builds an accepted command with only its verb set. The sequence number is left alone because the
// inbox gives it out.
RemoteInput Command(RemoteVerb verb) {
  RemoteInput input;
  input.parsed.ok = true;
  input.parsed.command.verb = verb;
  return input;
}

TEST(RemoteInboxTest, AFullInboxDropsAndCountsWhatComesAndKeepsWhatItHas) {
  RemoteInbox inbox(3);
  EXPECT_EQ(inbox.Push(Command(RemoteVerb::Go)), RemoteInbox::PushResult::Announce);
  EXPECT_EQ(inbox.Push(Command(RemoteVerb::Next)), RemoteInbox::PushResult::Queued);
  EXPECT_EQ(inbox.Push(Command(RemoteVerb::Prev)), RemoteInbox::PushResult::Queued);
  // The newest item is the one refused; nothing already waiting is pushed out to make room.
  EXPECT_EQ(inbox.Push(Command(RemoteVerb::Stop)), RemoteInbox::PushResult::Dropped);
  EXPECT_EQ(inbox.Push(Command(RemoteVerb::Stop)), RemoteInbox::PushResult::Dropped);
  const RemoteInboxCounts counts = inbox.Counts();
  EXPECT_EQ(counts.queued, 3u);
  EXPECT_EQ(counts.dropped, 2u);
  EXPECT_EQ(counts.highWater, 3u);

  std::vector<RemoteInput> taken;
  // False means nothing is left, so the taker need not come back. Asking for 10 when 3 are waiting
  // is fine and gives 3.
  EXPECT_FALSE(inbox.TakeBatch(10, &taken));
  ASSERT_EQ(taken.size(), 3u);
  EXPECT_EQ(taken[0].parsed.command.verb, RemoteVerb::Go);
  EXPECT_EQ(taken[2].parsed.command.verb, RemoteVerb::Prev);
  EXPECT_EQ(taken[0].sequence, 1u);
  // Go, Next and Prev are numbered 1 to 3 in the order they were accepted.
  EXPECT_EQ(taken[2].sequence, 3u);
}

TEST(RemoteInboxTest, TheWindowIsToldOnceUntilItHasEmptiedTheInbox) {
  RemoteInbox inbox(10);
  EXPECT_EQ(inbox.Push(Command(RemoteVerb::Go)), RemoteInbox::PushResult::Announce);
  EXPECT_EQ(inbox.Push(Command(RemoteVerb::Go)), RemoteInbox::PushResult::Queued);
  EXPECT_EQ(inbox.Push(Command(RemoteVerb::Go)), RemoteInbox::PushResult::Queued);
  std::vector<RemoteInput> taken;
  EXPECT_TRUE(inbox.TakeBatch(2, &taken)) << "one left: the window must come back";
  EXPECT_EQ(inbox.Push(Command(RemoteVerb::Go)), RemoteInbox::PushResult::Queued) << "still announced";
  EXPECT_FALSE(inbox.TakeBatch(2, &taken));
  // TakeBatch appends to the vector: the first call took 2 of 3, one more was pushed, and the
  // second call took the remaining 2, which makes 4.
  EXPECT_EQ(taken.size(), 4u);
  EXPECT_EQ(inbox.Push(Command(RemoteVerb::Go)), RemoteInbox::PushResult::Announce) << "emptied: the next push tells";
}

// Two threads pushing while the window takes: every item comes out once, in
// numbered order, and the inbox never held more than its bound.
TEST(RemoteInboxTest, ConcurrentPushesComeOutOnceInOrderWithinTheBound) {
  constexpr int PerThread = 20000;
  RemoteInbox inbox(64);
  std::atomic<int> announces{0};
  auto pusher = [&] {
    for (int i = 0; i < PerThread; ++i) {
      if (inbox.Push(Command(RemoteVerb::Next)) == RemoteInbox::PushResult::Announce) ++announces;
    }
  };
  std::thread first(pusher);
  std::thread second(pusher);
  std::vector<RemoteInput> taken;
  // Numbering starts at 1, so 0 lies below the first item.
  std::uint64_t last = 0;
  std::uint64_t outOfOrder = 0;
  auto drain = [&] {
    std::vector<RemoteInput> batch;
    inbox.TakeBatch(16, &batch);
    for (const RemoteInput& input : batch) {
      // Equal numbers count too, so an item handed out twice is caught as well as one out of
      // order.
      if (input.sequence <= last) ++outOfOrder;
      last = input.sequence;
    }
    taken.insert(taken.end(), batch.begin(), batch.end());
  };
  // Each push ends up either queued or dropped, so the two totals reach 40000 exactly when both
  // threads have pushed everything. The threads stay joinable until joined below, so the totals
  // are what end the loop.
  while (first.joinable() && second.joinable() && inbox.Counts().queued + inbox.Counts().dropped < 2u * PerThread) {
    drain();
  }
  first.join();
  second.join();
  drain();
  // Takes what remains in batches of 16; the last batch is stored even though the call then
  // returns false.
  while (inbox.TakeBatch(16, &taken)) {
  }
  const RemoteInboxCounts counts = inbox.Counts();
  EXPECT_EQ(counts.queued + counts.dropped, 2u * PerThread);
  // The queued count is a running total that taking does not lower, so it must equal the number of
  // items that came out.
  EXPECT_EQ(taken.size(), counts.queued);
  EXPECT_EQ(outOfOrder, 0u);
  EXPECT_LE(counts.highWater, inbox.Capacity());
  // How often a push announces depends on how the threads interleave, so only the first
  // announcement is certain.
  EXPECT_GE(announces.load(), 1);
}

}  // namespace
