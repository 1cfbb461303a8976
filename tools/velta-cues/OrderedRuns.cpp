/*
 * Splits the cues into runs that two threads format side by side, each into its own buffer. A
 * shared turn counter under a mutex decides whose bytes reach the stream next: a run waits for its
 * turn, flushes, then passes the turn on. The shared state lives on the caller's stack, so the
 * helper is joined before it goes away.
 */
#include "tools/velta-cues/OrderedRuns.h"

#include <pthread.h>

#include <condition_variable>
#include <mutex>

namespace {

// Whose turn it is to hand bytes to the stream: the runs', in order.
class Turns {
 public:
  void WaitFor(std::size_t run) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return current_ == run; });
  }
  void Pass(std::size_t run) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      current_ = run + 1;
    }
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t current_ = 0;
};

struct Work {
  std::FILE* out;
  std::size_t count;
  std::size_t runs;
  const RunWriter* writeRun;
  Turns turns;
};

// The runs first, first + 2, first + 4, ... into one buffer that waits for each run's turn before it writes.
void WriteEveryOtherRun(Work& work, std::size_t first) {
  std::size_t run = first;
  OutputBuffer buffer(work.out, [&] { work.turns.WaitFor(run); });
  for (; run < work.runs; run += 2) {
    const std::size_t begin = run * CuesPerRun;
    const std::size_t end = begin + CuesPerRun < work.count ? begin + CuesPerRun : work.count;
    (*work.writeRun)(buffer, begin, end);
    // A run that made no bytes skips the buffer's own wait in Flush; without this one, Pass could
    // move the turn on too early.
    work.turns.WaitFor(run);
    buffer.Flush();
    work.turns.Pass(run);
  }
}

void* OddRuns(void* work) {
  WriteEveryOtherRun(*static_cast<Work*>(work), 1);
  return nullptr;
}

}  // namespace

void WriteInRuns(std::FILE* out, std::size_t count, int threads, const RunWriter& writeRun) {
  // Rounds up: 4097 cues make 2 runs, the second of one cue.
  const std::size_t runs = (count + CuesPerRun - 1) / CuesPerRun;
  pthread_t helper;
  Work work{out, count, runs, &writeRun, {}};
  if (threads < 2 || runs < 2 || pthread_create(&helper, nullptr, OddRuns, &work) != 0) {
    OutputBuffer buffer(out);
    writeRun(buffer, 0, count);
    return;
  }
  WriteEveryOtherRun(work, 0);
  pthread_join(helper, nullptr);
}
