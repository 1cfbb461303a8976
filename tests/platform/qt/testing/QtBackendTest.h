// The base of the Qt backend's tests: one QtBackend for the test program
// (a QApplication is made once per process), on Qt's offscreen platform
// unless the environment names another. Each test's windows are destroyed
// after it.
#pragma once

#include <gtest/gtest.h>

#include <QWidget>
#include <functional>

#include "platform/qt/QtBackend.h"

class QtBackendTest : public ::testing::Test {
 protected:
  static QtBackend& Backend();
  void TearDown() override;

  // Runs what Qt and the core have ready until neither has anything left
  // (a bounded number of rounds; nothing here waits for the clock).
  void Settle();
  // The widget drawing a window, as the widget class asked for (nullptr when
  // it is another).
  template <class W>
  W* WidgetAs(HWND hwnd) {
    return dynamic_cast<W*>(Backend().WidgetOf(hwnd));
  }
};
