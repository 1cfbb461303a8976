// Pipeline events reach the movie pane's callback on the user-interface
// thread: announced by a posted WM_APP + 1, drained by the pane's window
// procedure, each seen before its parameters are freed.
#include <chrono>
#include <deque>

#include "movie/GraphEventDelivery.h"
#include "platform/core/headless/HeadlessBackend.h"
#include "platform/media/MediaSettings.h"
#include "tests/movie/testing/TestPane.h"

namespace player_test {
namespace {

using namespace std::chrono_literals;

// An event queue that answers as the test tells it.
class ScriptedEvents : public IMediaEventEx {
 public:
  struct Event {
    long code;
    LONG_PTR param1;
    LONG_PTR param2;
  };

  // Tests hold this object as a local variable, so references are not counted and Release destroys
  // nothing.
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  // The timeout is noted before the queue is looked at, so the call that finds it empty is
  // recorded too. An empty queue answers E_ABORT at once, whatever the timeout, so a caller that
  // would wait shows up in the noted value and not as a slow test.
  HRESULT GetEvent(long* code, LONG_PTR* param1, LONG_PTR* param2, long msTimeout) override {
    timeouts.push_back(msTimeout);
    if (queue.empty()) return E_ABORT;
    *code = queue.front().code;
    *param1 = queue.front().param1;
    *param2 = queue.front().param2;
    queue.pop_front();
    return S_OK;
  }
  // The code is noted before the result is chosen, so freed lists the attempts, including one that
  // fails.
  HRESULT FreeEventParams(long code, LONG_PTR, LONG_PTR) override {
    freed.push_back(code);
    return code == failFreeOf ? E_FAIL : S_OK;
  }
  HRESULT SetNotifyWindow(HWND, long, LONG_PTR) override { return S_OK; }

  std::deque<Event> queue;
  std::vector<long> timeouts;
  std::vector<long> freed;
  // No event queued in these tests has the code -1, so frees succeed until a test sets this.
  long failFreeOf = -1;
};

// Records the events and how many had been freed when each arrived.
class OrderCallback : public GraphEventCallback {
 public:
  // Keeps a reference, so the event queue must be declared before the callback and outlive it.
  explicit OrderCallback(const ScriptedEvents& events) : events_(events) {}
  void OnEvent(long code, LONG_PTR, LONG_PTR) override {
    codes.push_back(code);
    freedBefore.push_back(events_.freed.size());
  }
  std::vector<long> codes;
  std::vector<std::size_t> freedBefore;

 private:
  const ScriptedEvents& events_;
};

TEST(DeliverGraphEvents, HandsEveryEventOverInQueueOrderBeforeFreeingIt) {
  ScriptedEvents events;
  events.queue = {{EC_COMPLETE, 0, 0}, {14, 5, 6}, {EC_ERRORABORT, 0, 0}};
  OrderCallback callback(events);
  EXPECT_EQ(S_OK, DeliverGraphEvents(&events, &callback));
  EXPECT_EQ((std::vector<long>{EC_COMPLETE, 14, EC_ERRORABORT}), callback.codes);
  // Each event finds exactly its predecessors freed. Freeing before the handover would give 1, 2,
  // 3, and freeing all at the end 0, 0, 0.
  EXPECT_EQ((std::vector<std::size_t>{0, 1, 2}), callback.freedBefore);
  EXPECT_EQ((std::vector<long>{EC_COMPLETE, 14, EC_ERRORABORT}), events.freed);
  for (long timeout : events.timeouts) EXPECT_EQ(0, timeout);  // never waits
}

TEST(DeliverGraphEvents, StopsAtAFailedFreeWithItsResult) {
  ScriptedEvents events;
  events.queue = {{EC_COMPLETE, 0, 0}, {14, 0, 0}, {EC_ERRORABORT, 0, 0}};
  events.failFreeOf = 14;
  OrderCallback callback(events);
  EXPECT_EQ(E_FAIL, DeliverGraphEvents(&events, &callback));
  // 14 is handed over before its free is tried, so it is here although that free fails.
  EXPECT_EQ((std::vector<long>{EC_COMPLETE, 14}), callback.codes);
  // The event after it was taken with the others: freed, never delivered.
  EXPECT_TRUE(events.queue.empty());
  EXPECT_EQ((std::vector<long>{EC_COMPLETE, 14, EC_ERRORABORT}), events.freed);
}

// A callback whose work makes the pipeline queue another event (a reset that
// fails again) gets it with the next notification, not in the same drain.
class RequeueingCallback : public GraphEventCallback {
 public:
  explicit RequeueingCallback(ScriptedEvents& events) : events_(events) {}
  void OnEvent(long code, LONG_PTR, LONG_PTR) override {
    codes.push_back(code);
    // Each delivery adds one event, so a drain that ran until the queue was empty would never end.
    events_.queue.push_back({EC_ERRORABORT, 0, 0});
  }
  std::vector<long> codes;

 private:
  ScriptedEvents& events_;
};

TEST(DeliverGraphEvents, DeliversOnlyTheEventsQueuedWhenItStarts) {
  ScriptedEvents events;
  events.queue = {{EC_ERRORABORT, 0, 0}, {14, 0, 0}};
  RequeueingCallback callback(events);
  EXPECT_EQ(S_OK, DeliverGraphEvents(&events, &callback));
  EXPECT_EQ((std::vector<long>{EC_ERRORABORT, 14}), callback.codes);
  // Two events were delivered and each queued one more: 2 - 2 + 2 = 2.
  EXPECT_EQ(2u, events.queue.size()) << "queued during the delivery: left for their own notification";
  EXPECT_EQ(S_OK, DeliverGraphEvents(&events, &callback));
  // The second call hands over those two, 2 + 2 = 4 in all, and again leaves the two queued
  // meanwhile.
  EXPECT_EQ(4u, callback.codes.size());
}

TEST(DeliverGraphEvents, RefusesANullCallbackOrAMissingQueue) {
  ScriptedEvents events;
  events.queue = {{EC_COMPLETE, 0, 0}};
  RecordingCallback callback;
  EXPECT_EQ(E_POINTER, DeliverGraphEvents(&events, nullptr));
  // The null callback is refused before an event is taken, so the event is not lost.
  EXPECT_EQ(1u, events.queue.size());
  EXPECT_EQ(E_UNEXPECTED, DeliverGraphEvents(nullptr, &callback));
}

class PlayerEvents : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    // Set after the base class's SetUp, so this poster is the one in force when a test opens its
    // player.
    SetNotifyPoster(&PostAndCount);
  }
  // As a fixture member it exists before SetUp and outlives the panes and players that the test
  // bodies hold as locals.
  HeadlessBackend backend_;
};

TEST_F(PlayerEvents, EmptyQueueDeliversNothing) {
  // The movie is opened but never played, so no end of the movie can be queued.
  auto player = OpenWindowless("av25.mp4");
  RecordingCallback callback;
  EXPECT_EQ(S_OK, player->DrainEvents(&callback));
  EXPECT_TRUE(callback.codes.empty());
  EXPECT_EQ(E_POINTER, player->DrainEvents(nullptr));
}

TEST_F(PlayerEvents, PlayersWithoutAnEventQueueSayUnexpected) {
  RecordingCallback callback;
  // Two stages without a queue: no window attached yet, then a window but no movie opened.
  CDSWindowless unattached;
  EXPECT_EQ(E_UNEXPECTED, unattached.DrainEvents(&callback));
  CDSWindowless unopened;
  unopened.AttachWindow(FakePane());
  EXPECT_EQ(E_UNEXPECTED, unopened.DrainEvents(&callback));
  CDSWindowed windowed;
  EXPECT_EQ(E_UNEXPECTED, windowed.DrainEvents(&callback));  // not attached
}

TEST_F(PlayerEvents, EndOfTheMovieReachesThePaneAsCompleteInTheWindowlessPlayer) {
  // Declared before the player, so the player is destroyed first, while the window it notifies
  // still exists.
  TestPane pane;
  auto player = OpenWindowless("av25.mp4", nullptr, pane.Handle());
  pane.SetPlayer(player.get());
  // The movie lasts about 4 s, so some 0.1 s is left to play before its end.
  ASSERT_TRUE(player->Seek(3.9));
  ASSERT_TRUE(player->Play());
  ASSERT_TRUE(pane.PumpUntilEvent(EC_COMPLETE, 20s));
  // A lower bound, since the pipeline may announce other events besides the end.
  EXPECT_GE(pane.Notifications(), 1);
}

TEST_F(PlayerEvents, EndOfTheMovieReachesThePaneAsCompleteInTheWindowedPlayer) {
  TestPane pane;
  auto player = OpenWindowed("av25.mp4", nullptr, pane.Handle());
  pane.SetPlayer(player.get());
  ASSERT_TRUE(player->PrepareVideo(320, 240));
  ASSERT_TRUE(player->Seek(3.9));
  ASSERT_TRUE(player->Play());
  ASSERT_TRUE(pane.PumpUntilEvent(EC_COMPLETE, 20s));
}

TEST_F(PlayerEvents, AResetPlayerNoLongerNotifiesTheOldRegistration) {
  TestPane pane;
  auto player = OpenWindowless("av25.mp4", nullptr, pane.Handle());
  pane.SetPlayer(player.get());
  // Neither the window nor the pane's player is set again after this, so the end of the movie
  // arrives below only if the player itself registers the pane with its new graph.
  player->Reset();
  // The new graph player notifies the same pane once it has a movie.
  MovieFacts facts;
  ASSERT_TRUE(player->Open(MoviePath("av25.mp4").c_str(), &facts.width, &facts.height, &facts.fps,
                           &facts.seconds));
  // Near the end again, so the awaited event comes from the movie opened after the reset, as
  // nothing was played before it.
  ASSERT_TRUE(player->Seek(3.9));
  ASSERT_TRUE(player->Play());
  ASSERT_TRUE(pane.PumpUntilEvent(EC_COMPLETE, 20s));
}

}  // namespace
}  // namespace player_test
