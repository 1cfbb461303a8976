/*
 * Keeps the peers subscribed to feedback, with each one's last renewal time at the same index in a
 * second vector, so additions and removals must change both. Lookups and renewals drop expired
 * peers first.
 */
#include "platform/remote/SubscriberList.h"

#include <algorithm>
#include <cstdio>

std::string DescribePeer(const RemotePeer& peer) {
  char text[32];
  std::snprintf(text, sizeof text, "%u.%u.%u.%u:%u", (peer.address >> 24) & 0xFFu, (peer.address >> 16) & 0xFFu,
                (peer.address >> 8) & 0xFFu, peer.address & 0xFFu, static_cast<unsigned>(peer.port));
  return text;
}

void SubscriberList::Expire(std::uint32_t now) {
  // Goes backwards so that an erase shifts only entries already checked.
  for (std::size_t i = peers_.size(); i-- > 0;) {
    if (static_cast<std::uint32_t>(now - renewed_[i]) >= LifetimeMs) {
      peers_.erase(peers_.begin() + static_cast<std::ptrdiff_t>(i));
      renewed_.erase(renewed_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

bool SubscriberList::Renew(const RemotePeer& peer, std::uint32_t now) {
  // Expiring first can free a place for a new peer in a full list.
  Expire(now);
  const auto found = std::find(peers_.begin(), peers_.end(), peer);
  if (found != peers_.end()) {
    renewed_[static_cast<std::size_t>(found - peers_.begin())] = now;
    return true;
  }
  if (peers_.size() >= Limit) return false;
  peers_.push_back(peer);
  renewed_.push_back(now);
  return true;
}

bool SubscriberList::Remove(const RemotePeer& peer) {
  const auto found = std::find(peers_.begin(), peers_.end(), peer);
  if (found == peers_.end()) return false;
  // Done first, since erasing from peers_ invalidates found.
  renewed_.erase(renewed_.begin() + (found - peers_.begin()));
  peers_.erase(found);
  return true;
}

bool SubscriberList::Contains(const RemotePeer& peer, std::uint32_t now) {
  Expire(now);
  return std::find(peers_.begin(), peers_.end(), peer) != peers_.end();
}

const std::vector<RemotePeer>& SubscriberList::Current(std::uint32_t now) {
  Expire(now);
  return peers_;
}
