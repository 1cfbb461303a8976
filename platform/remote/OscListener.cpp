/*
 * Receives OSC datagrams on a thread of its own and turns them into inbox items for the window.
 * Open makes the socket and a wake pipe, then starts Run, which polls both; ReadWaiting drains the
 * socket, and Handle decodes and parses each datagram, then queues or refuses it. The destructor
 * writes to the pipe, joins the thread and only then closes the descriptors. The inbox is held by
 * reference and must outlive the listener.
 */
#include "platform/remote/OscListener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/core/PostMessage.h"

namespace {

// Once this many senders have been reported, refusals from new ones are still counted but not
// printed.
constexpr std::size_t ReportedSendersLimit = 256;
constexpr std::size_t LargestDatagram = 65536;

std::string ErrnoText(const char* what, int error) { return std::string(what) + ": " + std::strerror(error); }

std::uint64_t KeyOf(const RemotePeer& peer) { return (std::uint64_t{peer.address} << 16) | peer.port; }

}  // namespace

std::unique_ptr<OscListener> OscListener::Open(std::uint16_t port, bool allAddresses, RemoteInbox& inbox,
                                               HWND window, UINT message, std::string* problem) {
  const int sock = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (sock < 0) {
    *problem = ErrnoText("socket", errno);
    return nullptr;
  }
  // The kernel's count of datagrams lost for want of buffer space comes with each one read.
  const int on = 1;
  ::setsockopt(sock, SOL_SOCKET, SO_RXQ_OVFL, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(allAddresses ? INADDR_ANY : INADDR_LOOPBACK);
  if (::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    *problem = ErrnoText(("port " + std::to_string(port)).c_str(), errno);
    ::close(sock);
    return nullptr;
  }
  // For port 0 the kernel picks the number; reading it back lets Port() give the real one.
  socklen_t length = sizeof address;
  ::getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length);
  int wake[2];
  if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
    *problem = ErrnoText("pipe", errno);
    ::close(sock);
    return nullptr;
  }
  // The listener now owns the three descriptors, and its destructor closes them.
  std::unique_ptr<OscListener> listener(
      new OscListener(sock, wake[0], wake[1], ntohs(address.sin_port), allAddresses, inbox, window, message));
  // The thread starts only once the object is complete. The raw pointer stays valid because the
  // destructor joins before the members go.
  listener->thread_ = std::thread([raw = listener.get()] { raw->Run(); });
  return listener;
}

OscListener::OscListener(int socket, int wakeRead, int wakeWrite, std::uint16_t port, bool allAddresses,
                         RemoteInbox& inbox, HWND window, UINT message)
    : socket_(socket),
      wakeRead_(wakeRead),
      wakeWrite_(wakeWrite),
      port_(port),
      allAddresses_(allAddresses),
      inbox_(inbox),
      window_(window),
      message_(message) {}

OscListener::~OscListener() {
  const char stop = 1;
  // Run never reads this byte: its arrival alone ends the poll. It must be written before the
  // join, since Run waits without a timeout.
  [[maybe_unused]] const ssize_t written = ::write(wakeWrite_, &stop, 1);
  if (thread_.joinable()) thread_.join();
  ::close(socket_);
  ::close(wakeRead_);
  ::close(wakeWrite_);
}

OscListenerCounts OscListener::Counts() const {
  return OscListenerCounts{packets_.load(), refused_.load(), kernelDropped_.load()};
}

// Uses only locals and the constant socket_, so the listener's thread and others can call it
// without a lock.
bool OscListener::Send(const RemotePeer& to, const OscMessage& message) {
  const std::vector<std::uint8_t> bytes = EncodeOsc(message);
  if (bytes.empty()) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(to.port);
  address.sin_addr.s_addr = htonl(to.address);
  return ::sendto(socket_, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL,
                  reinterpret_cast<const sockaddr*>(&address), sizeof address) == static_cast<ssize_t>(bytes.size());
}

void OscListener::Run() {
  pollfd fds[2] = {{socket_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
  for (;;) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // Checked before the socket, so a stop wins over datagrams that became ready in the same poll.
    if (fds[1].revents != 0) return;
    if (fds[0].revents != 0) ReadWaiting();
  }
}

// Everything the socket holds now, then back to the wait.
void OscListener::ReadWaiting() {
  // Allocated once for the thread and reused, so Handle must be done with the bytes before the
  // next read.
  static thread_local std::vector<std::uint8_t> buffer(LargestDatagram);
  for (;;) {
    sockaddr_in from{};
    iovec part{buffer.data(), buffer.size()};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(std::uint32_t))];
    // Built afresh each round, because recvmsg overwrites the name length, control length and
    // flags.
    msghdr header{};
    header.msg_name = &from;
    header.msg_namelen = sizeof from;
    header.msg_iov = &part;
    header.msg_iovlen = 1;
    header.msg_control = control;
    header.msg_controllen = sizeof control;
    const ssize_t size = ::recvmsg(socket_, &header, MSG_DONTWAIT);
    if (size < 0) return;  // EAGAIN: nothing more now
    for (cmsghdr* c = CMSG_FIRSTHDR(&header); c != nullptr; c = CMSG_NXTHDR(&header, c)) {
      if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SO_RXQ_OVFL) {
        std::uint32_t dropped = 0;
        std::memcpy(&dropped, CMSG_DATA(c), sizeof dropped);
        // The kernel gives a running total for the socket, so it replaces the old value and is not
        // added to it.
        kernelDropped_.store(dropped);
      }
    }
    packets_.fetch_add(1);
    const RemotePeer peer{ntohl(from.sin_addr.s_addr), ntohs(from.sin_port)};
    if ((header.msg_flags & MSG_TRUNC) != 0) {
      Refuse(peer, "a datagram too large for OSC");
      continue;
    }
    Handle(buffer.data(), static_cast<std::size_t>(size), peer);
  }
}

void OscListener::Handle(const std::uint8_t* data, std::size_t size, const RemotePeer& from) {
  OscMessage message;
  std::string problem;
  if (!DecodeOsc(data, size, &message, &problem)) {
    Refuse(from, problem);
    return;
  }
  RemoteInput input;
  input.kind = RemoteInput::Osc;
  input.from = from;
  // Must come before the move below, which would leave the parser an emptied address.
  input.parsed = ParseOscCommand(message.address, message.arguments);
  input.address = std::move(message.address);
  if (!input.parsed.ok) {
    if (input.address.starts_with("/velta/")) {
      Send(from, OscMessage{"/velta/reply",
                            {OscArgument::String(input.address), OscArgument::String("error: " + input.parsed.problem)}});
    }
    Refuse(from, input.address + ": " + input.parsed.problem);
    return;
  }
  // If three inputs arrive before the window takes any, the first posts a message and the other
  // two only join the queue.
  if (inbox_.Push(std::move(input)) == RemoteInbox::PushResult::Announce) ::PostMessage(window_, message_, 0, 0);
}

void OscListener::Refuse(const RemotePeer& from, const std::string& why) {
  refused_.fetch_add(1);
  const std::uint64_t key = KeyOf(from);
  // The size is tested first so that the set stops growing at the limit; insert then tells whether
  // this sender is new.
  if (reported_.size() >= ReportedSendersLimit || !reported_.insert(key).second) return;
  std::fprintf(stderr, "velta: OSC from %s refused: %s (further refused packets from this sender are not reported)\n",
               DescribePeer(from).c_str(), why.c_str());
}
