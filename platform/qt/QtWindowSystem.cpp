#include "platform/qt/QtWindowSystem.h"

#include <QEventLoop>
#include <QScreen>
#include <clocale>
#include <cstdlib>
#include <utility>

#include "platform/core/Input.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/ThreadState.h"
#include "platform/core/WinMessages.h"
#include "platform/core/Window.h"
#include "platform/qt/EventPump.h"
#include "platform/qt/FileDialogRunner.h"
#include "platform/qt/FocusBridge.h"
#include "platform/qt/KeyRouter.h"
#include "platform/qt/MenuBarView.h"
#include "platform/qt/MessageBoxRunner.h"
#include "platform/qt/PaneView.h"
#include "platform/qt/ScreenList.h"
#include "platform/qt/TopLevelView.h"
#include "platform/qt/ViewFactory.h"

// Qt's events and signals while the backend changes widgets are its own.
class QtWindowSystem::SyncScope {
 public:
  explicit SyncScope(QtWindowSystem& system) : system_(system) { ++system_.syncDepth_; }
  ~SyncScope() { --system_.syncDepth_; }
  SyncScope(const SyncScope&) = delete;
  SyncScope& operator=(const SyncScope&) = delete;

 private:
  QtWindowSystem& system_;
};

namespace {

// Changes that call for the program's colours again.
constexpr UINT RecolourChanges =
    WindowChangeVisible | WindowChangeEnabled | WindowChangeStyle | WindowChangeInvalidated;
// Changes after which a top-level window asks for its minimum size again.
constexpr UINT ResizeChanges = WindowChangeRect | WindowChangeMenu | WindowChangeStyle | WindowChangeShowState;

std::unique_ptr<QApplication> MakeApplication(int& argc, char** argv) {
  if (QApplication::instance() != nullptr) return nullptr;
  // Only the movie pane needs a native window; its siblings stay Qt's own.
  QApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
  auto application = std::make_unique<QApplication>(argc, argv);
  // Making the application sets the C library's locale from the environment, and under de_DE, fr_FR and most
  // other locales its numbers would then print "25,0" and read "45,5": the program's numbers are the same for
  // every operator, so numeric formatting stays "C" (messages and collation keep the user's locale).
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setQuitOnLastWindowClosed(false);
  return application;
}

}  // namespace

QtWindowSystem::QtWindowSystem(int& argc, char** argv) : application_(MakeApplication(argc, argv)) {
  pump_ = std::make_unique<EventPump>([this] { return CatchUp(); });
  keys_ = std::make_unique<KeyRouter>();
  focus_ = std::make_unique<FocusBridge>(*this);
  InstallClassHooks(this);
}

QtWindowSystem::~QtWindowSystem() {
  RemoveClassHooks();
  views_.clear();
  focus_.reset();
  keys_.reset();
  pump_.reset();
}

WindowView* QtWindowSystem::FindView(HWND hwnd) {
  auto it = views_.find(hwnd);
  return it == views_.end() ? nullptr : it->second.get();
}

void QtWindowSystem::WindowCreated(HWND hwnd) {
  SyncScope sync(*this);
  std::unique_ptr<WindowView> view = MakeView(hwnd, *this);
  if (view == nullptr) return;
  WindowView* made = view.get();
  views_[hwnd] = std::move(view);
  made->Apply(~0u);
  MarkStale(hwnd, false);
}

void QtWindowSystem::WindowDestroyed(HWND hwnd) {
  SyncScope sync(*this);
  stale_.erase(hwnd);
  recheck_.erase(hwnd);
  if (userEditing_ == hwnd) userEditing_ = nullptr;
  views_.erase(hwnd);
}

void QtWindowSystem::WindowChanged(HWND hwnd, UINT changes) {
  WindowView* view = FindView(hwnd);
  if (view == nullptr) return;
  UINT apply = changes;
  // The user's typing: the widget already shows it, caret and all.
  if (hwnd == userEditing_) apply &= ~(WindowChangeText | WindowChangeControlState);
  {
    SyncScope sync(*this);
    view->Apply(apply);
  }
  if ((changes & RecolourChanges) != 0) MarkStale(hwnd, (changes & WindowChangeVisible) != 0);
  if (view->IsTopLevel() && (changes & ResizeChanges) != 0) stale_.insert(hwnd);
  if ((changes & WindowChangeFocus) != 0) {
    SyncScope sync(*this);
    focus_->FollowModel();
  }
}

void QtWindowSystem::MarkStale(HWND hwnd, bool withChildren) {
  stale_.insert(hwnd);
  if (!withChildren) return;
  for (int i = 0; i < GetChildCount(hwnd); ++i) MarkStale(GetChildAt(hwnd, i), true);
}

void QtWindowSystem::AtSafePoint(std::function<void()> task) {
  tasks_.push_back(std::move(task));
  pump_->Wake();
}

void QtWindowSystem::WakeCore() { pump_->Wake(); }

bool QtWindowSystem::CatchUp() {
  bool handedWork = false;
  while (!tasks_.empty()) {
    std::function<void()> task = std::move(tasks_.front());
    tasks_.pop_front();
    task();
    handedWork = true;
  }
  RefreshViews();
  // With the queue empty every key posted so far has been taken.
  if (ThisThread().queue->Empty()) keys_->ForgetTakenKeys();
  return handedWork;
}

void QtWindowSystem::DrawWhileBusy() {
  RefreshViews();
  // Socket notifiers wait too: a stop signal's close comes after the call.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
}

void QtWindowSystem::RefreshViews() {
  SyncScope sync(*this);
  for (HWND hwnd : std::exchange(recheck_, {})) {
    if (WindowView* view = FindView(hwnd)) view->Recheck();
  }
  for (HWND hwnd : std::exchange(stale_, {})) {
    if (WindowView* view = FindView(hwnd)) view->Refresh();
  }
  focus_->FollowModel();
}

void QtWindowSystem::UserTyped(HWND edit, const std::string& text) {
  if (keys_->Replaying()) {
    // Typed by a key the core is handing on now: the model's text follows
    // before the next key, so the program reads what the user sees.
    SendMessage(edit, WM_INJECT_TYPE, 0, reinterpret_cast<LPARAM>(text.c_str()));
  } else {
    // Pasted or undone with the mouse: in order with the rest of the input.
    InjectEditTyping(edit, text);
  }
  RecheckLater(edit);
}

bool QtWindowSystem::HandKeyOn(HWND hwnd, UINT message, WPARAM virtualKey) {
  return keys_->HandOn(hwnd, message, virtualKey);
}

void QtWindowSystem::ShowSystemMenu(HWND topLevel) {
  if (auto* view = dynamic_cast<TopLevelView*>(FindView(topLevel))) view->Menus().PopupSystemMenu();
}

void QtWindowSystem::StartUserMove(HWND topLevel) {
  if (auto* view = dynamic_cast<TopLevelView*>(FindView(topLevel))) view->StartUserMove();
}

void QtWindowSystem::StartUserResize(HWND topLevel) {
  if (auto* view = dynamic_cast<TopLevelView*>(FindView(topLevel))) view->StartUserResize();
}

QWidget* QtWindowSystem::OwnerWidget(HWND owner) {
  WindowView* view = owner != nullptr ? FindView(GetTopLevelWindow(owner)) : nullptr;
  return view != nullptr ? view->Widget() : nullptr;
}

int QtWindowSystem::RunMessageBox(const MessageBoxRequest& request) {
  // The window behind the box shows what the program did up to now.
  RefreshViews();
  return RunQtMessageBox(request, OwnerWidget(request.owner), *pump_);
}

bool QtWindowSystem::RunFileDialog(const FileDialogRequest& request, std::string* path) {
  RefreshViews();
  return RunQtFileDialog(request, path, OwnerWidget(request.owner), *pump_);
}

SIZE QtWindowSystem::ScreenSize() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return SIZE{1280, 1024};
  const QSize size = screen->geometry().size();
  return SIZE{size.width(), size.height()};
}

std::vector<ScreenInfo> QtWindowSystem::Screens() const {
  std::vector<ScreenInfo> screens;
  const char* named = std::getenv("VELTA_SCREENS");
  if (named != nullptr && named[0] != '\0' && ParseScreenList(named, &screens)) return screens;
  const QScreen* primary = QGuiApplication::primaryScreen();
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect g = screen->geometry();
    ScreenInfo info{screen->name().toStdString(), RECT{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()}};
    if (screen == primary) {
      screens.insert(screens.begin(), info);
    } else {
      screens.push_back(info);
    }
  }
  return screens;
}

std::uintptr_t QtWindowSystem::NativeWindowId(HWND hwnd) {
  // Only X11 windows can take a video sink's picture.
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return 0;
  WindowView* view = FindView(hwnd);
  if (auto* pane = dynamic_cast<PaneView*>(view)) return pane->NativeWindowId();
  if (view != nullptr && view->IsTopLevel()) return static_cast<std::uintptr_t>(view->Widget()->winId());
  return 0;
}
