// Where an OSC message came from, and where replies and feedback go: an IPv4
// address and a UDP port, both in host order.
#pragma once

#include <cstdint>
#include <string>

struct RemotePeer {
  std::uint32_t address = 0;  // 127.0.0.1 is 0x7F000001
  std::uint16_t port = 0;
  bool operator==(const RemotePeer&) const = default;
};

// "127.0.0.1:9000".
std::string DescribePeer(const RemotePeer& peer);
