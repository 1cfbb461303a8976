/*
 * Connects the window core to Qt: it installs itself as the core's backend and passes window,
 * dialog and screen calls on to the QtWindowSystem it owns. Waiting and waking go to that system's
 * event pump, and widget lookups go through its views. The destructor puts back the backend found
 * at construction, so nested backends have to be destroyed in reverse order.
 */
#include "platform/qt/QtBackend.h"

#include <QGuiApplication>

#include "platform/core/SteadyTicks.h"
#include "platform/qt/EventPump.h"
#include "platform/qt/QtWindowSystem.h"
#include "platform/qt/WindowView.h"

// The system is built before SetBackend, so the core cannot reach a backend that has none.
QtBackend::QtBackend(int& argc, char** argv) : system_(std::make_unique<QtWindowSystem>(argc, argv)) {
  previous_ = SetBackend(this);
}

QtBackend::~QtBackend() {
  // Uninstalled first, so that the core no longer calls this backend while its system is being
  // torn down.
  SetBackend(previous_);
  system_.reset();
}

DWORD QtBackend::TickCount() { return SteadyTickCount(); }

void QtBackend::WaitForWork(DWORD timeoutMs) { system_->Pump().WaitForWork(timeoutMs); }

void QtBackend::Wake() { system_->Pump().Wake(); }

void QtBackend::ProcessEventsExceptInput() { system_->DrawWhileBusy(); }

SIZE QtBackend::ScreenSize() { return system_->ScreenSize(); }

std::vector<ScreenInfo> QtBackend::Screens() { return system_->Screens(); }

void QtBackend::WindowCreated(HWND hwnd) { system_->WindowCreated(hwnd); }

void QtBackend::WindowDestroyed(HWND hwnd) { system_->WindowDestroyed(hwnd); }

void QtBackend::WindowChanged(HWND hwnd, UINT changes) { system_->WindowChanged(hwnd, changes); }

int QtBackend::RunMessageBox(const MessageBoxRequest& request) { return system_->RunMessageBox(request); }

bool QtBackend::RunFileDialog(const FileDialogRequest& request, std::string* path) {
  return system_->RunFileDialog(request, path);
}

std::uintptr_t QtBackend::NativeWindowId(HWND hwnd) { return system_->NativeWindowId(hwnd); }

QWidget* QtBackend::WidgetOf(HWND hwnd) {
  WindowView* view = system_->FindView(hwnd);
  return view != nullptr ? view->Widget() : nullptr;
}

QWidget* QtBackend::FocusWidgetOf(HWND hwnd) {
  WindowView* view = system_->FindView(hwnd);
  return view != nullptr ? view->FocusWidget() : nullptr;
}

void QtBackend::SetDesktopFileName(const std::string& name) {
  QGuiApplication::setDesktopFileName(QString::fromStdString(name));
}
