// The keyboard focus kept the same in the model and in Qt. The model's focus
// is the one that counts (the program moves it, and Tab moves it through the
// program's dialog keys); Qt's follows it. A user's click that gives a
// control Qt's focus goes to the model as the user's focus change
// (InjectFocus). Qt's own widgets (menus, boxes) keep their focus.
#pragma once

#include <QObject>

#include "platform/qt/ViewHost.h"

class FocusBridge : public QObject {
 public:
  explicit FocusBridge(ViewHost& host);
  ~FocusBridge() override;

  // Gives Qt's focus to the widget of the model's focus window (or of the
  // active window when no window has the focus).
  void FollowModel();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ViewHost& host_;
};
