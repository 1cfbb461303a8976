// An OSC client for tests: a UDP socket on 127.0.0.1 that sends to the
// window's listener and reads what comes back. Waiting for an answer pumps
// the window (the headless loop, without moving its clock) between looks at
// the socket, up to a deadline that only a failing test ever reaches.
//
//   OscTestClient client;
//   EXPECT_EQ(client.Command(ui, port, "/velta/go"), "ok");
//   client.Send(port, OscMessage{"/velta/subscribe", {}});
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/remote/OscCodec.h"
#include "platform/remote/RemotePeer.h"

class DialogDriver;

class OscTestClient {
 public:
  OscTestClient();
  ~OscTestClient();
  OscTestClient(const OscTestClient&) = delete;
  OscTestClient& operator=(const OscTestClient&) = delete;

  std::uint16_t Port() const { return port_; }
  RemotePeer Peer() const { return RemotePeer{0x7F000001, port_}; }

  void Send(std::uint16_t port, const OscMessage& message);
  void SendRaw(std::uint16_t port, const std::vector<std::uint8_t>& bytes);
  // The next message that arrives within `ms` (pumping the window meanwhile).
  std::optional<OscMessage> Receive(DialogDriver& ui, int ms = 5000);
  // Sends a command and returns the result of its /velta/reply ("ok",
  // "error: ..."); the other messages that came on the way are kept in
  // `received`. "(no reply)" when none came.
  std::string Command(DialogDriver& ui, std::uint16_t port, const std::string& address,
                      std::vector<OscArgument> arguments = {});
  // Everything that arrives until the window has nothing more to say: waits
  // until `quietMs` of real time pass without a message.
  std::vector<OscMessage> Collect(DialogDriver& ui, int quietMs = 150);

  std::vector<OscMessage> received;

 private:
  int socket_ = -1;
  std::uint16_t port_ = 0;
};

// "/velta/state/cue 2 Two": the address and its arguments, for comparisons.
std::string Describe(const OscMessage& message);
