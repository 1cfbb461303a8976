// The clients that asked for feedback with /velta/subscribe. A subscription
// lasts until /velta/unsubscribe or until 60 s pass without a renewal (any
// /velta/subscribe from the same address and port renews it). At most 16 are
// kept: a seventeenth is refused, so a stream of forged senders cannot grow
// the list.
//
// Times are the 32-bit millisecond tick counter, compared by unsigned
// differences, so the wrap is harmless: subscribed at 0xFFFFF000, still there
// at 0x0000D000 (57,344 ms later), gone at 0x0000EA61.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/remote/RemotePeer.h"

class SubscriberList {
 public:
  static constexpr std::uint32_t LifetimeMs = 60000;
  static constexpr std::size_t Limit = 16;

  // Adds or renews; false when the list is full.
  bool Renew(const RemotePeer& peer, std::uint32_t now);
  // False when the peer was not subscribed.
  bool Remove(const RemotePeer& peer);
  bool Contains(const RemotePeer& peer, std::uint32_t now);
  // The subscribers still current at `now` (the others are forgotten).
  const std::vector<RemotePeer>& Current(std::uint32_t now);
  bool Empty(std::uint32_t now) { return Current(now).empty(); }

 private:
  void Expire(std::uint32_t now);

  std::vector<RemotePeer> peers_;
  std::vector<std::uint32_t> renewed_;
};
