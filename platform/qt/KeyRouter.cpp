/*
 * Takes key events from Qt, keeps a copy of each and posts the matching window message; HandOn
 * later finds the copy by window, message and virtual key and sends a rebuilt event to the widget.
 * The copies stay in posting order, so they can be matched against messages leaving the queue. The
 * event being sent back is remembered in replaying_, so that the filter lets it through instead of
 * posting it again.
 */
#include "platform/qt/KeyRouter.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "platform/core/MessageLoop.h"
#include "platform/core/WinMessages.h"
#include "platform/core/Window.h"
#include "platform/qt/KeyMapping.h"
#include "platform/qt/WindowView.h"

LPARAM KeyMessageFlags(bool release, bool autoRepeat, bool alt) {
  // Unsigned, so that setting bit 31 does not involve a sign: a release without Alt gives
  // 0xC0000001.
  std::uintptr_t flags = 1;
  if (alt) flags |= 1u << 29;
  if (release || autoRepeat) flags |= 1u << 30;
  if (release) flags |= 1u << 31;
  return static_cast<LPARAM>(flags);
}

KeyRouter::KeyRouter() { qApp->installEventFilter(this); }

KeyRouter::~KeyRouter() {
  // qApp is null when the application object was destroyed first.
  if (qApp != nullptr) qApp->removeEventFilter(this);
}

bool KeyRouter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
  // The handed-on event itself goes to the widget (and up to its parents).
  if (event == replaying_ || !watched->isWidgetType()) return false;
  return Route(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
}

bool KeyRouter::Route(QWidget* receiver, QKeyEvent* event) {
  const HWND hwnd = WindowOfWidget(receiver);
  if (hwnd == nullptr || !IsWindow(hwnd)) return false;
  if (event->key() == Qt::Key_Alt || event->key() == Qt::Key_AltGr) return false;
  const bool release = event->type() == QEvent::KeyRelease;
  // Holding a key repeats its key-down only, as Windows does.
  if (release && event->isAutoRepeat()) return true;
  // While a box is up the window takes no keys.
  if (!IsWindowEnabled(GetTopLevelWindow(hwnd))) return true;
  const bool alt = (event->modifiers() & Qt::AltModifier) != 0;
  PendingKey key;
  key.hwnd = hwnd;
  key.message = alt ? (release ? WM_SYSKEYUP : WM_SYSKEYDOWN) : (release ? WM_KEYUP : WM_KEYDOWN);
  key.virtualKey = VirtualKeyOf(event->key(), event->modifiers());
  key.receiver = receiver;
  key.type = event->type();
  key.key = event->key();
  key.modifiers = event->modifiers();
  key.scanCode = event->nativeScanCode();
  key.nativeKey = event->nativeVirtualKey();
  key.nativeModifiers = event->nativeModifiers();
  key.text = event->text();
  key.autoRepeat = event->isAutoRepeat();
  // Stored before the post, so the copy is already there when the message is dispatched.
  pending_.push_back(key);
  PostMessage(hwnd, key.message, key.virtualKey, KeyMessageFlags(release, key.autoRepeat, alt));
  return true;
}

bool KeyRouter::HandOn(HWND hwnd, UINT message, WPARAM virtualKey) {
  // Keys are taken from the queue in the order they were posted; those
  // before the one handed on now were consumed.
  const auto match = std::find_if(pending_.begin(), pending_.end(), [&](const PendingKey& key) {
    return key.hwnd == hwnd && key.message == message && key.virtualKey == virtualKey;
  });
  if (match == pending_.end()) return false;
  const PendingKey key = *match;
  // With A, B and C pending and B handed on, only C stays. The entry was copied above because this
  // destroys it.
  pending_.erase(pending_.begin(), match + 1);
  // The widget is gone, but the message did come from a Qt key, so the answer is still true.
  if (key.receiver.isNull()) return true;
  QKeyEvent event(key.type, key.key, key.modifiers, key.scanCode, key.nativeKey, key.nativeModifiers, key.text,
                  key.autoRepeat);
  // Saved and restored because a widget's key handling can lead to another HandOn inside this one.
  QEvent* outer = std::exchange(replaying_, &event);
  QCoreApplication::sendEvent(key.receiver.data(), &event);
  replaying_ = outer;
  return true;
}
