// velta-remote: sends one remote command to a running Velta and prints what
// comes back, for scripts, tests and whoever wires a show-control system.
//
//   velta-remote [--host HOST] [--port PORT] [--wait MS] COMMAND [VALUE]
//
// Prints each message Velta sends back until the reply to the command, one
// a line ("/velta/state/cue 2 Two", "/velta/reply /velta/next ok"). Exit
// status: 0 for "ok", 1 for a refusal, 2 when no reply came in time, 64 for
// a wrong command line.
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "VeltaVersion.h"
#include "platform/remote/OscCodec.h"
#include "platform/remote/RemoteCommand.h"
#include "platform/remote/RemoteDefaults.h"

namespace {

constexpr int ExitOk = 0;
constexpr int ExitRefused = 1;
constexpr int ExitNoReply = 2;
constexpr int ExitUsage = 64;

// Goes to stdout when help was asked for and to stderr after a mistake. The command list is read
// from RemoteVerbs, so a verb added to that table shows up here by itself.
void PrintUsage(FILE* to) {
  std::fprintf(to,
               "usage: velta-remote [--host HOST] [--port PORT] [--wait MS] COMMAND [VALUE]\n"
               "       velta-remote --help | --version\n"
               "Sends one OSC command to Velta (started with --osc PORT, or listening from its Remote menu)\n"
               "and prints what it sends back, up to the command's reply.\n"
               "  --host HOST  where Velta runs (default 127.0.0.1)\n"
               "  --port PORT  its UDP port (default %u)\n"
               "  --wait MS    how long to wait for the reply (default %d)\n"
               "Commands (a name or its OSC address):\n",
               static_cast<unsigned>(DefaultOscPort), DefaultReplyWaitMs);
  for (std::size_t i = 0; i < RemoteVerbCount; ++i) {
    const RemoteVerbInfo& info = RemoteVerbs[i];
    const char* value = info.argument == RemoteArgument::Int     ? " N"
                        : info.argument == RemoteArgument::Float ? " X"
                                                                 : "";
    std::fprintf(to, "  %-12s%-4s%s\n", info.name, value, info.address);
  }
  std::fputs("Exit status: 0 ok, 1 refused, 2 no reply, 64 usage.\n", to);
}

// Returns the exit status, so that main can report a problem and leave in one statement.
int Usage(const std::string& problem) {
  std::fprintf(stderr, "velta-remote: %s\n", problem.c_str());
  PrintUsage(stderr);
  return ExitUsage;
}

// Accepts the text only if all of it is a decimal number within min and max, both included: "80x"
// stops at the x and an empty text gives no digits, so both fail. On failure the value keeps what
// it held, which lets callers preset a default.
bool ReadNumber(const char* text, long min, long max, long* value) {
  char* end = nullptr;
  // strtol reports overflow only through errno and does not reset it, so an older error would
  // otherwise reject a good number.
  errno = 0;
  const long number = std::strtol(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || number < min || number > max) return false;
  *value = number;
  return true;
}

// The value as the command takes it: a whole number, or any number (sent as a
// 32-bit float, as most OSC senders do, or as a double when a float would not
// hold it exactly).
bool ReadValue(const RemoteVerbInfo& info, const char* text, OscArgument* argument) {
  if (info.argument == RemoteArgument::Int) {
    long number = 0;
    // The lower limit is written as a subtraction because 2147483648 does not fit a 32-bit long
    // before the minus sign is applied.
    if (!ReadNumber(text, -2147483647L - 1, 2147483647L, &number)) return false;
    *argument = OscArgument::Int(static_cast<std::int32_t>(number));
    return true;
  }
  char* end = nullptr;
  // 0.5 comes back from float unchanged and is sent as a float; 0.1 comes back slightly different
  // and is sent with type 'd'.
  const double number = std::strtod(text, &end);
  if (end == text || *end != '\0') return false;
  *argument = static_cast<double>(static_cast<float>(number)) == number ? OscArgument::Float(number)
                                                                        : OscArgument{'d', 0, number, {}};
  return true;
}

std::string Describe(const OscMessage& message) {
  std::string text = message.address;
  for (const OscArgument& argument : message.arguments) {
    text += ' ';
    if (argument.type == 'i') {
      text += std::to_string(argument.i);
    } else if (argument.type == 'f' || argument.type == 'd') {
      char number[32];
      // Six significant digits: 0.25 prints as 0.25, 1234567 as 1.23457e+06.
      std::snprintf(number, sizeof number, "%g", argument.f);
      text += number;
    } else if (argument.type == 's') {
      text += argument.s;
    } else {
      // An argument of another type is shown by its type letter alone, so the line still tells
      // that it was there.
      text += argument.type;
    }
  }
  return text;
}

// Takes the first IPv4 address found. The hints limit the results to AF_INET, which is what makes
// copying a sockaddr_in out of them valid; the lookup names no service, so the port is filled in
// afterwards.
bool Resolve(const std::string& host, std::uint16_t port, sockaddr_in* address) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) return false;
  std::memcpy(address, found->ai_addr, sizeof *address);
  address->sin_port = htons(port);
  freeaddrinfo(found);
  return true;
}

}  // namespace

// Checks the whole command line and looks up the host before it opens the socket, so a usage error
// never sends anything.
int main(int argc, char** argv) {
  std::string host = "127.0.0.1";
  long port = DefaultOscPort;
  long waitMs = DefaultReplyWaitMs;
  std::vector<const char*> words;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      PrintUsage(stdout);
      return ExitOk;
    } else if (arg == "--version") {
      std::puts("velta-remote " VELTA_VERSION_TEXT);
      return ExitOk;
    } else if (arg == "--host" && hasValue) {
      host = argv[++i];
    } else if (arg == "--port") {
      if (!hasValue || !ReadNumber(argv[++i], 1, 65535, &port)) return Usage("--port needs a UDP port, 1 to 65535");
    } else if (arg == "--wait") {
      if (!hasValue || !ReadNumber(argv[++i], 1, 600000, &waitMs)) return Usage("--wait needs milliseconds, 1 to 600000");
    } else if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-') {
      return Usage("unknown option " + arg);
    } else {
      words.push_back(argv[i]);
    }
  }
  if (words.empty()) return Usage("which command?");
  const RemoteVerbInfo* info = FindRemoteVerb(words[0]);
  if (info == nullptr) return Usage(std::string("unknown command ") + words[0]);
  OscMessage message{info->address, {}};
  // Counts the command word itself: 1 without a value, 2 with one.
  const std::size_t wanted = info->argument == RemoteArgument::None ? 1 : 2;
  if (words.size() != wanted) {
    return Usage(std::string(info->name) + (wanted == 1 ? " takes no value" : " takes one value"));
  }
  if (wanted == 2) {
    OscArgument argument;
    if (!ReadValue(*info, words[1], &argument)) {
      return Usage(std::string(info->name) +
                   (info->argument == RemoteArgument::Int ? " takes a whole number" : " takes a number"));
    }
    message.arguments.push_back(argument);
  }

  sockaddr_in to{};
  if (!Resolve(host, static_cast<std::uint16_t>(port), &to)) return Usage("unknown host " + host);
  const int sock = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  const std::vector<std::uint8_t> bytes = EncodeOsc(message);
  // Sending gives the unbound socket a local port, and the replies are received on that same
  // socket.
  if (sock < 0 || ::sendto(sock, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) < 0) {
    std::fprintf(stderr, "velta-remote: could not send to %s:%ld: %s\n", host.c_str(), port, std::strerror(errno));
    return ExitNoReply;
  }
  // One deadline covers the whole wait, and messages that arrive do not extend it: with 500 ms,
  // one arriving after 200 ms leaves at most 300 ms for the rest.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  // Larger than any UDP datagram over IPv4, so recv cuts none short.
  std::vector<std::uint8_t> buffer(65536);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd fd{sock, POLLIN, 0};
    // The remaining time has to be tested first, because poll takes a negative timeout as no
    // limit. Less than a millisecond left rounds down to 0 and ends the wait.
    if (left.count() <= 0 || ::poll(&fd, 1, static_cast<int>(left.count())) <= 0) break;
    const ssize_t size = ::recv(sock, buffer.data(), buffer.size(), 0);
    OscMessage received;
    std::string problem;
    // A datagram that is empty or does not decode is skipped, and the wait goes on with the time
    // left.
    if (size <= 0 || !DecodeOsc(buffer.data(), static_cast<std::size_t>(size), &received, &problem)) continue;
    std::puts(Describe(received).c_str());
    // The first argument names the command answered, so a reply to a different command is printed
    // but does not end the wait.
    if (received.address == "/velta/reply" && received.arguments.size() == 2 &&
        received.arguments[0].s == message.address) {
      ::close(sock);
      // Any second argument other than "ok" counts as a refusal.
      return received.arguments[1].s == "ok" ? ExitOk : ExitRefused;
    }
  }
  ::close(sock);
  std::fprintf(stderr, "velta-remote: no reply from %s:%ld within %ld ms (is Velta listening for OSC there?)\n",
               host.c_str(), port, waitMs);
  return ExitNoReply;
}
