// Logs of text lines written off the UI thread: the caller only queues lines
// (a copy into memory); one worker thread creates the files and writes them.
// Nothing the caller does waits for the disk, except WaitWrittenFor, which
// says so and is bounded.
//
// A log that cannot be written (no folder, a full disk, a read-only file
// system) stops: its remaining lines are dropped and one line goes to
// standard error. The next Begin tries again with a new file.
//
//   LineLogWriter writer;
//   writer.Begin("/home/op/.local/state/Velta/runs/20261215T100853.123Z.jsonl");
//   writer.Append(R"({"event":"start"})");
//   writer.End();
#pragma once

#include <functional>
#include <memory>
#include <string>

class LineLogWriter {
 public:
  // Opens a new file for writing and returns its descriptor, or -1 with errno
  // set. The default creates the file (mode 0600, its folders 0700) and never
  // opens one that exists; tests may hand another.
  using Opener = std::function<int(const std::string& path)>;

  explicit LineLogWriter(Opener opener = {});
  // Writes what is queued, waiting at most kFinishBoundMs for it; a worker
  // still stuck in a write after that is left to finish on its own.
  ~LineLogWriter();
  LineLogWriter(const LineLogWriter&) = delete;
  LineLogWriter& operator=(const LineLogWriter&) = delete;

  // Ends the current log, if any; the next lines go to a new file at `path`.
  // When a file is already there the name gets "-2", "-3" ... before its
  // extension, so two logs never share a file.
  void Begin(std::string path);
  // One line, without its newline.
  void Append(std::string line);
  // Closes the current log.
  void End();

  // Blocks the caller until every line queued so far is written (or
  // dropped), at most `boundMs` milliseconds. True when all was done in time.
  bool WaitWrittenFor(int boundMs);

  static constexpr int kFinishBoundMs = 1000;

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};
