// Listens for OSC over UDP on its own thread and hands each command to the
// window's thread through the bounded inbox (RemoteInbox.h), posting the
// window one message when the inbox needs it. The thread never waits for the
// window, and the window never waits for the thread except when the listener
// is closed.
//
// What the thread does with a packet:
//   - a well-formed message whose command parses: into the inbox (or dropped
//     and counted when the inbox is full);
//   - a well-formed message under /velta/ that does not parse (unknown
//     address, wrong arguments): answered at once from this thread with
//     /velta/reply ADDRESS "error: ..." and nothing else;
//   - anything else (not OSC, a bundle, another program's address): nothing.
// The first refused packet of each sender is reported once on standard error.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <unordered_set>

#include "platform/core/WinTypes.h"
#include "platform/remote/OscCodec.h"
#include "platform/remote/RemoteInbox.h"
#include "platform/remote/RemotePeer.h"

struct OscListenerCounts {
  std::uint64_t packets = 0;        // datagrams read
  std::uint64_t refused = 0;        // malformed or not a command
  std::uint64_t kernelDropped = 0;  // lost before they could be read (the socket's buffer was full)
};

class OscListener {
 public:
  // Binds the UDP port (0: any free one) on 127.0.0.1, or on every address
  // when `allAddresses`, and starts the thread. nullptr and `problem` set
  // when the port cannot be had.
  static std::unique_ptr<OscListener> Open(std::uint16_t port, bool allAddresses, RemoteInbox& inbox, HWND window,
                                           UINT message, std::string* problem);
  // Stops the thread and waits for it: it wakes at once and ends within the
  // packet it is handling (microseconds).
  ~OscListener();
  OscListener(const OscListener&) = delete;
  OscListener& operator=(const OscListener&) = delete;

  std::uint16_t Port() const { return port_; }
  bool AllAddresses() const { return allAddresses_; }
  // Any thread; never waits: when the socket's buffer is full the message is lost.
  bool Send(const RemotePeer& to, const OscMessage& message);
  OscListenerCounts Counts() const;

 private:
  OscListener(int socket, int wakeRead, int wakeWrite, std::uint16_t port, bool allAddresses, RemoteInbox& inbox,
              HWND window, UINT message);
  void Run();
  void ReadWaiting();
  void Handle(const std::uint8_t* data, std::size_t size, const RemotePeer& from);
  void Refuse(const RemotePeer& from, const std::string& why);

  const int socket_;
  const int wakeRead_;
  const int wakeWrite_;
  const std::uint16_t port_;
  const bool allAddresses_;
  RemoteInbox& inbox_;
  const HWND window_;
  const UINT message_;
  std::atomic<std::uint64_t> packets_{0};
  std::atomic<std::uint64_t> refused_{0};
  std::atomic<std::uint64_t> kernelDropped_{0};
  // Senders already reported (the thread's own); bounded so that forged
  // senders cannot grow it.
  std::unordered_set<std::uint64_t> reported_;
  std::thread thread_;
};
