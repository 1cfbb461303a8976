// Keys through the core first. Every key press and release on a widget of a
// model window is taken from Qt and posted to that window as WM_KEYDOWN /
// WM_KEYUP (WM_SYSKEYDOWN / WM_SYSKEYUP with Alt held), so it passes the
// program's PreTranslateMessage in order with all other input. Only when the
// message reaches the window's default processing (the program handed it on)
// is the Qt event given back to the widget, which then does what it does with
// keys (typing, a button's space bar, a slider's Page Up). A key the program
// consumes never reaches the widget.
//
// Keys Qt keeps for itself are not routed: the Alt key alone and the menu
// bar's mnemonics (Alt+F, ...), which open Qt's menus, and keys on the menus.
#pragma once

#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <deque>

#include "platform/core/WinTypes.h"

class KeyRouter : public QObject {
 public:
  KeyRouter();
  ~KeyRouter() override;

  // From the window's default processing: gives the widget its key back.
  // False when the message did not come from a Qt key (the program's own).
  bool HandOn(HWND hwnd, UINT message, WPARAM virtualKey);
  // True while a handed-on key is with its widget.
  bool Replaying() const { return replaying_ != nullptr; }
  // Keys posted earlier have all been taken from the queue: the ones not
  // handed on by now were consumed.
  void ForgetTakenKeys() { pending_.clear(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct PendingKey {
    HWND hwnd = nullptr;
    UINT message = 0;
    UINT virtualKey = 0;
    QPointer<QWidget> receiver;
    QKeyEvent::Type type = QEvent::KeyPress;
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    quint32 scanCode = 0;
    quint32 nativeKey = 0;
    quint32 nativeModifiers = 0;
    QString text;
    bool autoRepeat = false;
  };

  bool Route(QWidget* receiver, QKeyEvent* event);

  std::deque<PendingKey> pending_;
  QEvent* replaying_ = nullptr;
};

// The lParam of a key message: repeat count 1, bit 29 with Alt, bit 30 when
// the key was down before (a repeat or a release), bit 31 on release.
LPARAM KeyMessageFlags(bool release, bool autoRepeat, bool alt);
