// Subscriptions: renewal, the 60 s lifetime across the tick counter's wrap,
// and the limit.
#include <gtest/gtest.h>

#include "platform/remote/SubscriberList.h"

namespace {

// 4096 ticks before the 32-bit counter wraps to 0.
constexpr std::uint32_t NearWrap = 0xFFFFF000u;
const RemotePeer A{0x7F000001, 9000};
// Differs from the other peer only in the port, so the list must compare ports as well as
// addresses.
const RemotePeer B{0x7F000001, 9001};

TEST(SubscriberListTest, ASubscriptionLastsSixtySecondsFromItsLastRenewalAcrossTheWrap) {
  SubscriberList list;
  ASSERT_TRUE(list.Renew(A, NearWrap));
  // Adding 59999 wraps the tick to 55903, below the renewal tick, so a plain comparison of the two
  // would go wrong here.
  EXPECT_TRUE(list.Contains(A, NearWrap + 59999));
  ASSERT_TRUE(list.Renew(A, NearWrap + 30000));  // past the wrap: 0x00006530
  EXPECT_TRUE(list.Contains(A, NearWrap + 89999));
  // Exactly 60000 ticks after the renewal at 30000 the subscription is over; one tick earlier it
  // still held.
  EXPECT_FALSE(list.Contains(A, NearWrap + 90000));
  EXPECT_TRUE(list.Current(NearWrap + 90000).empty());
}

TEST(SubscriberListTest, UnsubscribingRemovesOnlyThatSender) {
  SubscriberList list;
  list.Renew(A, 0);
  list.Renew(B, 0);
  EXPECT_TRUE(list.Remove(A));
  EXPECT_FALSE(list.Remove(A));
  EXPECT_EQ(list.Current(1), (std::vector<RemotePeer>{B}));
}

TEST(SubscriberListTest, TheListHoldsSixteenAndARenewalNeverCountsTwice) {
  SubscriberList list;
  for (std::uint16_t port = 1; port <= SubscriberList::Limit; ++port) ASSERT_TRUE(list.Renew({1, port}, 0));
  EXPECT_TRUE(list.Renew({1, 1}, 10)) << "a renewal of a known sender";
  EXPECT_FALSE(list.Renew({1, 99}, 10));
  EXPECT_EQ(list.Current(10).size(), SubscriberList::Limit);
  // Once the others lapse there is room again.
  EXPECT_TRUE(list.Renew({1, 99}, 60005));
  // Port 1 was renewed at 10 and is 59995 old, so it stays; the others are 60005 old and gone.
  // With port 99 that makes two.
  EXPECT_EQ(list.Current(60005).size(), 2u);
}

TEST(SubscriberListTest, PeersPrintAsAddressAndPort) {
  EXPECT_EQ(DescribePeer(A), "127.0.0.1:9000");
  // The address number is read from its highest byte down: 0xC0 is 192 and comes first, 0x02 comes
  // last.
  EXPECT_EQ(DescribePeer(RemotePeer{0xC0A80A02, 53000}), "192.168.10.2:53000");
}

}  // namespace
