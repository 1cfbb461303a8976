// Seeks kept until a pipeline's first preroll: the latest goes out then, in
// order with any asked for while it goes out; a failure drops it.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/media/FirstPreroll.h"
#include "platform/media/GstPtr.h"

namespace {

class FirstPrerollTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gst_init(nullptr, nullptr);
    pipeline_ = AdoptElement(gst_pipeline_new(nullptr));
  }

  // A seek that records its number and answers `accept`.
  FirstPreroll::Seek Numbered(int number, bool accept = true) {
    return [this, number, accept](GstElement*) {
      std::lock_guard<std::mutex> hold(lock_);
      sent_.push_back(number);
      return accept;
    };
  }
  std::vector<int> Sent() {
    std::lock_guard<std::mutex> hold(lock_);
    return sent_;
  }

  GstPtr<GstElement> pipeline_;
  FirstPreroll preroll_;
  std::mutex lock_;
  std::vector<int> sent_;
};

TEST_F(FirstPrerollTest, WithoutAPrerollASeekGoesOutAtOnceWithItsAnswer) {
  EXPECT_TRUE(preroll_.SendOrKeep(pipeline_.get(), Numbered(1)));
  EXPECT_FALSE(preroll_.SendOrKeep(pipeline_.get(), Numbered(2, false)));
  EXPECT_EQ((std::vector<int>{1, 2}), Sent());
  EXPECT_FALSE(preroll_.SeekPending());
}

TEST_F(FirstPrerollTest, TheLatestSeekWaitsForThePrerollAndGoesOutAlone) {
  preroll_.Start();
  EXPECT_TRUE(preroll_.SendOrKeep(pipeline_.get(), Numbered(1)));
  EXPECT_TRUE(preroll_.SendOrKeep(pipeline_.get(), Numbered(2)));
  EXPECT_TRUE(preroll_.SeekPending());
  EXPECT_FALSE(preroll_.WaitSeekSent(0));
  EXPECT_TRUE(Sent().empty());

  preroll_.Done(pipeline_.get());
  ASSERT_TRUE(preroll_.WaitSeekSent(5000));
  EXPECT_EQ((std::vector<int>{2}), Sent());
  EXPECT_FALSE(preroll_.KeptSeekRefused());

  // Prerolled once: later seeks go out at once, and a second report changes nothing.
  preroll_.Done(pipeline_.get());
  EXPECT_TRUE(preroll_.SendOrKeep(pipeline_.get(), Numbered(3)));
  EXPECT_EQ((std::vector<int>{2, 3}), Sent());
}

TEST_F(FirstPrerollTest, AKeptSeekThatIsRefusedIsReportedUntilTheNextSeek) {
  preroll_.Start();
  preroll_.SendOrKeep(pipeline_.get(), Numbered(1, false));
  preroll_.Done(pipeline_.get());
  ASSERT_TRUE(preroll_.WaitSeekSent(5000));
  EXPECT_TRUE(preroll_.KeptSeekRefused());
  EXPECT_TRUE(preroll_.SendOrKeep(pipeline_.get(), Numbered(2)));
  EXPECT_FALSE(preroll_.KeptSeekRefused());
}

TEST_F(FirstPrerollTest, AFailureDropsTheKeptSeekAndLaterSeeksGoOutAtOnce) {
  preroll_.Start();
  preroll_.SendOrKeep(pipeline_.get(), Numbered(1));
  preroll_.Abandon();
  EXPECT_FALSE(preroll_.SeekPending());
  EXPECT_TRUE(preroll_.WaitSeekSent(0));
  preroll_.Done(pipeline_.get());  // a late report sends nothing
  EXPECT_TRUE(preroll_.SendOrKeep(pipeline_.get(), Numbered(2)));
  EXPECT_EQ((std::vector<int>{2}), Sent());
}

// A seek asked for while the kept one is going out follows it: sent at once
// from the caller's thread, it could overtake it and leave the pipeline at
// the older position.
TEST_F(FirstPrerollTest, ASeekAskedForWhileTheKeptOneGoesOutFollowsIt) {
  std::atomic<bool> going{false};
  std::atomic<bool> release{false};
  preroll_.Start();
  preroll_.SendOrKeep(pipeline_.get(), [&](GstElement* pipeline) {
    going = true;
    while (!release) std::this_thread::yield();
    return Numbered(1)(pipeline);
  });
  preroll_.Done(pipeline_.get());
  while (!going) std::this_thread::yield();
  EXPECT_TRUE(preroll_.SendOrKeep(pipeline_.get(), Numbered(2)));
  EXPECT_TRUE(Sent().empty()) << "kept, not sent from this thread";
  EXPECT_TRUE(preroll_.SeekPending());
  release = true;
  ASSERT_TRUE(preroll_.WaitSeekSent(5000));
  EXPECT_EQ((std::vector<int>{1, 2}), Sent());
}

}  // namespace
