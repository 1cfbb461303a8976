#include "platform/qt/EventPump.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>
#include <climits>
#include <utility>

#include "platform/core/MessageLoop.h"

namespace {

// Catch-ups that keep handing the core work (a window manager answering every
// size with another) end here; the next wake goes on.
constexpr int MaxRounds = 8;

}  // namespace

EventPump::EventPump(std::function<bool()> catchUp) : catchUp_(std::move(catchUp)) {
  coreTimer_.setSingleShot(true);
  coreTimer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&coreTimer_, &QTimer::timeout, &context_, [this] { PumpCore(); });
}

EventPump::~EventPump() { coreTimer_.stop(); }

void EventPump::WaitForWork(DWORD timeoutMs) {
  const bool handedWork = catchUp_();
  if (handedWork || timeoutMs == 0 || wakePending_.exchange(false)) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    DeleteDeferred();
    return;
  }
  QEventLoop loop;
  QTimer timeout;
  timeout.setSingleShot(true);
  timeout.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
  if (timeoutMs != INFINITE) timeout.start(static_cast<int>(std::min<DWORD>(timeoutMs, INT_MAX)));
  QEventLoop* outer = std::exchange(waitLoop_, &loop);
  // A wake that came since the check above has queued OnWake, which quits.
  loop.exec();
  waitLoop_ = outer;
  wakePending_ = false;
  DeleteDeferred();
}

void EventPump::Wake() {
  wakePending_ = true;
  if (!wakeQueued_.exchange(true)) {
    QMetaObject::invokeMethod(&context_, [this] { OnWake(); }, Qt::QueuedConnection);
  }
}

void EventPump::OnWake() {
  wakeQueued_ = false;
  if (waitLoop_ != nullptr) {
    waitLoop_->quit();
  } else if (qtModalDepth_ > 0) {
    PumpCore();
  }
}

void EventPump::EnterQtModalLoop() {
  ++qtModalDepth_;
  ArmCoreTimer();
}

void EventPump::LeaveQtModalLoop() {
  --qtModalDepth_;
  if (qtModalDepth_ == 0) coreTimer_.stop();
}

void EventPump::PumpCore() {
  wakePending_ = false;
  // A catch-up that hands the core more work is followed by another round.
  // (PumpWaitingMessages is false when WM_QUIT came; the core posts it again
  // for its outer loop.)
  for (int round = 0; round < MaxRounds; ++round) {
    PumpWaitingMessages();
    if (!catchUp_()) break;
  }
  ArmCoreTimer();
}

void EventPump::ArmCoreTimer() {
  if (qtModalDepth_ == 0) return;
  const DWORD next = MillisecondsToNextTimer();
  if (next == INFINITE) {
    coreTimer_.stop();
  } else {
    coreTimer_.start(static_cast<int>(std::min<DWORD>(next, INT_MAX)));
  }
}

void EventPump::DeleteDeferred() {
  // Objects given to deleteLater while no Qt loop of ours runs.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
