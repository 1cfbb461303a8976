/*
 * Exchanges OSC messages with the window over loopback UDP. Receive pumps the window and polls the
 * socket in turn, so a window served by that same loop gets to answer; Command and Collect are
 * built on it. SendRaw sends bytes as given, which also allows packets that are not valid OSC.
 */
#include "tests/testing/OscTestClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "tests/testing/DialogDriver.h"

OscTestClient::OscTestClient() {
  socket_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  // The port was left at 0, so bind picks a free one and getsockname tells which.
  socklen_t length = sizeof address;
  ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
}

OscTestClient::~OscTestClient() { ::close(socket_); }

void OscTestClient::SendRaw(std::uint16_t port, const std::vector<std::uint8_t>& bytes) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::sendto(socket_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&address), sizeof address);
}

void OscTestClient::Send(std::uint16_t port, const OscMessage& message) { SendRaw(port, EncodeOsc(message)); }

std::optional<OscMessage> OscTestClient::Receive(DialogDriver& ui, int ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    ui.RunPending();
    pollfd fd{socket_, POLLIN, 0};
    // Waits at most 1 ms, so the window is soon pumped again.
    if (::poll(&fd, 1, 1) > 0) {
      std::vector<std::uint8_t> buffer(65536);
      const ssize_t size = ::recv(socket_, buffer.data(), buffer.size(), 0);
      OscMessage message;
      std::string problem;
      // A datagram that does not decode is dropped and the wait goes on to the same deadline.
      if (size > 0 && DecodeOsc(buffer.data(), static_cast<std::size_t>(size), &message, &problem)) return message;
    }
    // Tested after the look at the socket, so even an ms of 0 gets one pump and one poll.
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
  }
}

std::string OscTestClient::Command(DialogDriver& ui, std::uint16_t port, const std::string& address,
                                   std::vector<OscArgument> arguments) {
  Send(port, OscMessage{address, std::move(arguments)});
  while (std::optional<OscMessage> message = Receive(ui)) {
    // A reply carries the command's address and then the result: "/velta/go" and "ok" give "ok".
    // Replies to other commands go to received as well.
    if (message->address == "/velta/reply" && message->arguments.size() == 2 &&
        message->arguments[0].s == address) {
      return message->arguments[1].s;
    }
    received.push_back(*message);
  }
  return "(no reply)";
}

// The quiet time starts again after each message, so a steady stream keeps this waiting.
std::vector<OscMessage> OscTestClient::Collect(DialogDriver& ui, int quietMs) {
  std::vector<OscMessage> messages;
  while (std::optional<OscMessage> message = Receive(ui, quietMs)) messages.push_back(*message);
  return messages;
}

std::string Describe(const OscMessage& message) {
  std::string text = message.address;
  for (const OscArgument& argument : message.arguments) {
    text += ' ';
    switch (argument.type) {
      case 'i':
        text += std::to_string(argument.i);
        break;
      case 'f':
      case 'd': {
        char number[32];
        std::snprintf(number, sizeof number, "%g", argument.f);
        text += number;
        break;
      }
      case 's':
        text += argument.s;
        break;
      default:
        // A type without a case shows as its type letter alone.
        text += argument.type;
        break;
    }
  }
  return text;
}
