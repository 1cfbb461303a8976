/*
 * Runs one mpv child process and talks to it in lines of JSON over a Unix socket. Opening spawns
 * the process, connects, then polls for the duration; seeks and position queries need that
 * connection. Each request is one written line, and its answer is picked by text match from the
 * incoming lines, which pass through a buffer shared by successive waits. The destructor ends
 * whatever an open got started, a failed one included.
 */
#include "bench/movie/MpvPeer.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Clamped at 0 because poll takes a negative timeout as wait forever; 0 makes it check once and
// return.
int MillisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

MpvPeer::~MpvPeer() {
  if (socket_ >= 0) {
    Send("{\"command\":[\"quit\"]}");
    close(socket_);
  }
  if (pid_ > 0) {
    // A quit mpv ends at once; one that does not is ended.
    for (int i = 0; i < 100; ++i) {
      // Reaps the child without blocking, up to 100 tries 20 ms apart, about 2 s in all.
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  if (!socketPath_.empty()) unlink(socketPath_.c_str());
}

bool MpvPeer::Available() { return std::system("command -v mpv >/dev/null 2>&1") == 0; }

bool MpvPeer::OpenBlocking(const std::string& movie, double demuxerOffsetSeconds) {
  char path[64];
  std::snprintf(path, sizeof path, "/tmp/velta-bench-mpv-%d.sock", static_cast<int>(getpid()));
  socketPath_ = path;
  // The path holds this process's id, so only one peer can be live in it at a time. A leftover
  // file of that name is removed first.
  unlink(path);
  const std::string ipc = "--input-ipc-server=" + socketPath_;
  std::vector<std::string> args = {"mpv", "--no-config", "--really-quiet", "--vo=null", "--ao=null", "--pause",
                                   "--hr-seek=yes", "--keep-open=yes", ipc};
  if (demuxerOffsetSeconds > 0) {
    char offset[64];
    std::snprintf(offset, sizeof offset, "--hr-seek-demuxer-offset=%.3f", demuxerOffsetSeconds);
    args.push_back(offset);
  }
  // Ends the options, so a movie name starting with a dash is still taken as a file.
  args.push_back("--");
  args.push_back(movie);
  std::vector<char*> argv;
  // These pointers reach into the strings of args, which must not change until the spawn returns.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  if (posix_spawnp(&pid_, "mpv", nullptr, nullptr, argv.data(), environ) != 0) {
    // Keeps the destructor from waiting for or killing a process that was never started.
    pid_ = -1;
    return false;
  }

  const auto deadline = Clock::now() + std::chrono::seconds(15);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path);
  // The socket accepts only once mpv has set it up, so failed connects are retried, each on a new
  // descriptor.
  while (socket_ < 0 && Clock::now() < deadline) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
      socket_ = fd;
    } else {
      if (fd >= 0) close(fd);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  if (socket_ < 0) return false;
  // Loaded once it knows the movie's length.
  while (Clock::now() < deadline) {
    // Every try reuses id 1. Late answers to it cannot match later requests, whose ids start at 2.
    if (!Send("{\"command\":[\"get_property\",\"duration\"],\"request_id\":1}")) return false;
    if (WaitForLine("\"request_id\":1,\"error\":\"success\"", 200)) return true;
  }
  return false;
}

bool MpvPeer::SeekBlocking(double seconds) {
  // A seek that runs into the movie's end makes mpv seek once more (back to
  // its last frame, keep-open) and tell "playback-restart" twice. The second
  // one must not end the next seek: mpv answers a command before it starts
  // that command's seek, so only events after the answer count.
  const int request = ++lastRequest_;
  char line[160];
  std::snprintf(line, sizeof line, "{\"command\":[\"seek\",%.6f,\"absolute+exact\"],\"request_id\":%d}", seconds,
                request);
  char answer[64];
  // The comma after the id keeps request 2 from matching the answer to request 20.
  std::snprintf(answer, sizeof answer, "\"request_id\":%d,\"error\":\"success\"", request);
  return Send(line) && WaitForLine(answer, 30000) && WaitForLine("\"event\":\"playback-restart\"", 30000);
}

bool MpvPeer::ShownSecondsBlocking(double* seconds) {
  const int request = ++lastRequest_;
  char line[96];
  std::snprintf(line, sizeof line, "{\"command\":[\"get_property\",\"time-pos\"],\"request_id\":%d}", request);
  char answer[64];
  std::snprintf(answer, sizeof answer, "\"request_id\":%d,\"error\":\"success\"", request);
  std::string reply;
  if (!Send(line) || !WaitForLine(answer, 1000, &reply)) return false;
  const std::size_t data = reply.find("\"data\":");
  // Skips the 7 characters of the key; the number's parse stops at the following comma or brace.
  return data != std::string::npos && std::sscanf(reply.c_str() + data + 7, "%lf", seconds) == 1;
}

bool MpvPeer::Send(const std::string& line) {
  const std::string whole = line + "\n";
  return socket_ >= 0 && write(socket_, whole.data(), whole.size()) == static_cast<ssize_t>(whole.size());
}

bool MpvPeer::WaitForLine(const std::string& needle, int timeoutMs, std::string* line) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    // Lines already buffered are searched before polling, since poll knows only of unread bytes.
    // If one read brings an answer and its event, the first wait takes the answer and the next
    // finds the event here. Lines that don't match are dropped for good, so waits must follow the
    // order of arrival.
    for (std::size_t end = pending_.find('\n'); end != std::string::npos; end = pending_.find('\n')) {
      const std::string whole = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      if (whole.find(needle) == std::string::npos) continue;
      if (line != nullptr) *line = whole;
      return true;
    }
    pollfd readable{socket_, POLLIN, 0};
    if (poll(&readable, 1, MillisecondsLeft(deadline)) <= 0) return false;
    char buffer[4096];
    const ssize_t got = read(socket_, buffer, sizeof buffer);
    if (got <= 0) return false;
    pending_.append(buffer, static_cast<std::size_t>(got));
  }
}
