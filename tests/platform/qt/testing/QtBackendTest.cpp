#include "testing/QtBackendTest.h"

#include <cstdlib>
#include <memory>

#include "platform/core/Afx.h"
#include "platform/core/WindowTable.h"

namespace {

// The program's one backend, made before the first test and dropped after
// the last (Qt allows one QApplication at a time).
class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    backend = std::make_unique<QtBackend>(argc, argv);
  }
  void TearDown() override { backend.reset(); }

  std::unique_ptr<QtBackend> backend;

 private:
  int argc = 1;
  char name[17] = "qt_backend_tests";
  char* argv[2] = {name, nullptr};
};

QtEnvironment* const environment =
    static_cast<QtEnvironment*>(::testing::AddGlobalTestEnvironment(new QtEnvironment));

}  // namespace

QtBackend& QtBackendTest::Backend() { return *environment->backend; }

void QtBackendTest::TearDown() {
  for (HWND hwnd : WindowTable::Instance().WindowsOfThisThread()) {
    if (IsWindow(hwnd) && (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) == 0) DestroyWindow(hwnd);
  }
  Settle();
}

void QtBackendTest::Settle() {
  for (int round = 0; round < 6; ++round) {
    PumpWaitingMessages();
    Backend().WaitForWork(0);
  }
}
