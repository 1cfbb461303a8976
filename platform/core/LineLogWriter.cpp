/*
 * Moves log writing onto one detached worker thread. The public calls push commands onto a queue
 * under a mutex; the worker takes them in order, one at a time, and opens, writes or closes the
 * file with the lock released, so a slow disk does not hold up the callers. Two running counts,
 * commands queued and commands finished, tell a waiter when everything queued before its call is
 * through. An error closes the log and is reported once; its later lines are then dropped until
 * the next Begin.
 */
#include "platform/core/LineLogWriter.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <string_view>
#include <thread>
#include <unistd.h>

#include "platform/core/ProfileFile.h"

namespace {

enum class Step { Begin, Line, End, Quit };

struct Command {
  Step step;
  std::string text;  // the path for Begin, the line for Line
};

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash);
}

// "a/b.jsonl" with n = 2 -> "a/b-2.jsonl".
std::string NumberedPath(const std::string& path, int n) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.find_last_of('.');
  // A dot starts an extension only when it comes after the last slash: "a.d/log" with n = 2
  // becomes "a.d/log-2", not "a-2.d/log".
  const std::size_t cut = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? dot : path.size();
  return path.substr(0, cut) + "-" + std::to_string(n) + path.substr(cut);
}

int CreateNewFile(const std::string& path) {
  if (!MakeFolders(FolderOf(path))) return -1;
  for (int n = 1; n <= 100; ++n) {
    const std::string name = n == 1 ? path : NumberedPath(path, n);
    // O_EXCL makes the check for an existing file and the creation one step, so two processes
    // cannot both get the same name. Only EEXIST moves on to the next number; other errors end the
    // search at once.
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    // A write may take just part of the text; the loop goes on with the rest.
    const ssize_t n = write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

struct LineLogWriter::Shared {
  std::mutex mutex;
  std::condition_variable wake;   // the worker: something is queued
  std::condition_variable idle;   // waiters: the queue ran dry
  std::deque<Command> queue;
  std::uint64_t queued = 0;       // commands ever queued
  std::uint64_t done = 0;         // commands ever finished
  Opener opener;

  // The worker's own state, touched only by the worker.
  int fd = -1;
  std::string path;
  bool failed = false;  // the current log stopped; its lines are dropped

  void Put(Step step, std::string text) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      queue.push_back(Command{step, std::move(text)});
      ++queued;
    }
    wake.notify_one();
  }

  void Close() {
    if (fd >= 0) close(fd);
    fd = -1;
  }

  void Stop(const char* what) {
    // Saved first, because the calls below may change errno.
    const int error = errno;
    std::fprintf(stderr, "velta: run log stopped (%s %s): %s\n", what, path.c_str(), std::strerror(error));
    Close();
    failed = true;
  }

  void Do(Command& command) {
    switch (command.step) {
      case Step::Begin:
        Close();
        path = std::move(command.text);
        failed = false;
        fd = opener ? opener(path) : CreateNewFile(path);
        if (fd < 0) Stop("cannot create");
        break;
      case Step::Line:
        if (failed || fd < 0) break;
        command.text += '\n';
        if (!WriteAll(fd, command.text)) Stop("cannot write");
        break;
      case Step::End:
        // Some write errors show up only at close, so its result counts too. The descriptor is
        // forgotten before Stop, or Stop would close the same number twice.
        if (fd >= 0 && close(fd) != 0 && !failed) {
          fd = -1;
          Stop("cannot finish");
        }
        fd = -1;
        break;
      case Step::Quit:
        break;
    }
  }

  void Run() {
    for (;;) {
      Command command;
      {
        std::unique_lock<std::mutex> lock(mutex);
        wake.wait(lock, [this] { return !queue.empty(); });
        command = std::move(queue.front());
        queue.pop_front();
      }
      const bool quit = command.step == Step::Quit;
      if (quit) Close();
      Do(command);
      {
        std::lock_guard<std::mutex> lock(mutex);
        // Raised only once the command is carried out, and under the mutex, so a waiter cannot
        // miss it between its test and its sleep.
        ++done;
      }
      idle.notify_all();
      if (quit) return;
    }
  }
};

LineLogWriter::LineLogWriter(Opener opener) : shared_(std::make_shared<Shared>()) {
  shared_->opener = std::move(opener);
  // The thread holds the shared state too, so that a worker left behind by
  // the destructor never touches freed memory.
  std::thread([shared = shared_] { shared->Run(); }).detach();
}

LineLogWriter::~LineLogWriter() {
  // Quit queues behind the remaining lines, so they are written before the worker leaves.
  shared_->Put(Step::Quit, {});
  WaitWrittenFor(kFinishBoundMs);
}

void LineLogWriter::Begin(std::string path) { shared_->Put(Step::Begin, std::move(path)); }

void LineLogWriter::Append(std::string line) { shared_->Put(Step::Line, std::move(line)); }

void LineLogWriter::End() { shared_->Put(Step::End, {}); }

bool LineLogWriter::WaitWrittenFor(int boundMs) {
  std::unique_lock<std::mutex> lock(shared_->mutex);
  // Fixed on entry, so commands queued later do not lengthen the wait: with 5 queued and 3 done,
  // it ends when done reaches 5.
  const std::uint64_t target = shared_->queued;
  return shared_->idle.wait_for(lock, std::chrono::milliseconds(boundMs),
                                [this, target] { return shared_->done >= target; });
}
