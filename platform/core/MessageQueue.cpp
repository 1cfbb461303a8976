/*
 * Guards a list of posted messages and a separate quit flag with one mutex. Messages keep their
 * posting order, while the quit waits until the list is empty.
 */
#include "platform/core/MessageQueue.h"

void MessageQueue::Post(QueuedMessage message) {
  std::lock_guard<std::mutex> lock(mutex_);
  messages_.push_back(std::move(message));
}

void MessageQueue::PostQuit(int exitCode) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Quits do not pile up: posting code 1 and then code 2 before either is taken yields one quit
  // with code 2.
  quitPosted_ = true;
  quitCode_ = exitCode;
}

// The judge runs with the mutex held, so it must not call back into this queue.
bool MessageQueue::Take(const std::function<Verdict(const MSG&)>& judge, bool remove, QueuedMessage* out) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto it = messages_.begin(); it != messages_.end();) {
    switch (judge(it->msg)) {
      case Verdict::Drop:
        it = messages_.erase(it);
        break;
      case Verdict::Skip:
        ++it;
        break;
      case Verdict::Take:
        *out = *it;
        if (remove) messages_.erase(it);
        return true;
    }
  }
  return false;
}

bool MessageQueue::TakeQuit(bool remove, int* exitCode) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!quitPosted_ || !messages_.empty()) return false;
  *exitCode = quitCode_;
  if (remove) quitPosted_ = false;
  return true;
}

bool MessageQueue::Empty() {
  std::lock_guard<std::mutex> lock(mutex_);
  return messages_.empty() && !quitPosted_;
}

void MessageQueue::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  messages_.clear();
  quitPosted_ = false;
  quitCode_ = 0;
}
