// The core's wait and wake on Qt's event processing.
//
// The core owns the loop: when it has nothing to do it calls WaitForWork,
// which runs Qt's events until the core has work again: input that a widget
// turned into a posted message, a post from another thread (Wake), or the
// core's next timer. Qt's own modal loops (a message box's or file dialog's
// exec) are entered from core code and block it; inside them the pump keeps
// the core going itself: a wake or a due timer runs PumpWaitingMessages there.
//
// Between the core's work and Qt's, the backend gets a safe point (catchUp):
// no window procedure is running, so views may ask the program for colours and
// hand it work the window manager did (moves, sizes).
#pragma once

#include <QObject>
#include <QTimer>
#include <atomic>
#include <functional>

#include "platform/core/WinStructs.h"

class QEventLoop;

class EventPump {
 public:
  // catchUp returns true when it handed the core work (the wait then ends).
  explicit EventPump(std::function<bool()> catchUp);
  ~EventPump();
  EventPump(const EventPump&) = delete;
  EventPump& operator=(const EventPump&) = delete;

  void WaitForWork(DWORD timeoutMs);
  // Any thread.
  void Wake();
  // Around the exec of a Qt modal dialog started by core code.
  void EnterQtModalLoop();
  void LeaveQtModalLoop();
  // Runs the core's waiting messages now, as a Qt modal loop does.
  void PumpCore();

 private:
  void OnWake();
  void ArmCoreTimer();
  static void DeleteDeferred();

  std::function<bool()> catchUp_;
  QObject context_;    // the UI thread's target of queued wakes
  QTimer coreTimer_;   // the core's next timer, inside Qt modal loops
  QEventLoop* waitLoop_ = nullptr;
  std::atomic<bool> wakePending_{false};
  std::atomic<bool> wakeQueued_{false};
  int qtModalDepth_ = 0;
};
