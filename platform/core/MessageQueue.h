// The posted-message queue of one UI thread. Any thread may post; only the
// owning thread takes messages out. Input injected by a backend or a test is
// posted here too, so it keeps its order with everything else.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/core/WinStructs.h"

struct QueuedMessage {
  MSG msg;
  // Text that travels with an injected message (typed text); the loop points
  // lParam at it when the message is taken.
  std::shared_ptr<const std::string> payload;
};

class MessageQueue {
 public:
  enum class Verdict { Take, Skip, Drop };

  void Post(QueuedMessage message);
  void PostQuit(int exitCode);

  // Finds the first message the judge takes (dropping those it drops on the
  // way); removes it when asked. Returns false when none is taken.
  bool Take(const std::function<Verdict(const MSG&)>& judge, bool remove, QueuedMessage* out);
  // WM_QUIT comes only when no posted message is left.
  bool TakeQuit(bool remove, int* exitCode);
  bool Empty();
  void Clear();

 private:
  std::mutex mutex_;
  std::deque<QueuedMessage> messages_;
  bool quitPosted_ = false;
  int quitCode_ = 0;
};
