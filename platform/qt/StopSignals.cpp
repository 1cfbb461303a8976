#include "platform/qt/StopSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <cerrno>
#include <csignal>
#include <memory>
#include <utility>

namespace {

int signalPipe[2] = {-1, -1};

// Async-signal-safe: one write, errno kept for the interrupted code.
extern "C" void OnStopSignal(int signal) {
  const int saved = errno;
  const unsigned char byte = static_cast<unsigned char>(signal);
  [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
  errno = saved;
}

constexpr int RetryMs = 50;

class StopSignalWatcher {
 public:
  explicit StopSignalWatcher(std::function<bool()> close)
      : close_(std::move(close)), notifier_(signalPipe[0], QSocketNotifier::Read) {
    QObject::connect(&notifier_, &QSocketNotifier::activated, [this] { OnSignal(); });
    retry_.setSingleShot(true);
    QObject::connect(&retry_, &QTimer::timeout, [this] { TryClose(); });
  }

 private:
  void OnSignal() {
    unsigned char bytes[16];
    while (read(signalPipe[0], bytes, sizeof bytes) > 0) {
    }
    TryClose();
  }

  // One step at a time: a modal box closed now returns from its exec only
  // when this handler has returned, so the window is closed on a later try.
  void TryClose() {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      modal->close();
      retry_.start(RetryMs);
      return;
    }
    if (!close_()) retry_.start(RetryMs);
  }

  std::function<bool()> close_;
  QSocketNotifier notifier_;
  QTimer retry_;
};

}  // namespace

bool CloseOnStopSignals(std::function<bool()> close) {
  static std::unique_ptr<StopSignalWatcher> watcher;
  if (watcher != nullptr) return false;
  if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  watcher = std::make_unique<StopSignalWatcher>(std::move(close));

  struct sigaction action = {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  return sigaction(SIGINT, &action, nullptr) == 0 && sigaction(SIGTERM, &action, nullptr) == 0;
}
