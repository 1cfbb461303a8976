// The Qt window of a top-level model window: the menu bar on top, the client
// area below it. It reports what the user and the window manager do to it
// (resize, move, close box, minimise and maximise) to its view; changes the
// backend makes itself are not reported.
#pragma once

#include <QWidget>

class TopLevelView;

class TopLevelWindow : public QWidget {
 public:
  explicit TopLevelWindow(TopLevelView& view);
  QWidget* ClientArea() const { return client_; }
  // Places the menu bar and the client area inside the window.
  void LayOut();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  TopLevelView& view_;
  QWidget* client_;
};
