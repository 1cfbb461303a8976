/*
 * Keeps a Qt top-level window and its model record in step, in both directions. The Apply methods
 * carry the model's changes into Qt. The User methods carry back what the user or the window
 * manager did, and return at once while the host is syncing, so that Qt's echo of the backend's
 * own changes is not taken for input. What they report enters the model as injected input or as a
 * task for the safe point, and Recheck then brings Qt back to what the model accepted. Geometry is
 * converted with the current menu height, so a menu that changes height has a normal window placed
 * again.
 */
#include "platform/qt/TopLevelView.h"

#include <QMenuBar>
#include <QWindow>
#include <algorithm>

#include "platform/core/Backend.h"
#include "platform/core/Input.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/SystemMetrics.h"
#include "platform/core/WinMessages.h"
#include "platform/core/WinStyles.h"
#include "platform/core/Window.h"
#include "platform/core/WindowGeometry.h"
#include "platform/core/WindowTable.h"
#include "platform/qt/ControlPalette.h"
#include "platform/qt/ImageConversion.h"
#include "platform/qt/MenuBarView.h"
#include "platform/qt/ModelText.h"
#include "platform/qt/QtModalOwner.h"
#include "platform/qt/TopLevelGeometry.h"
#include "platform/qt/TopLevelWindow.h"

namespace {

// An owned window (a dialog box) is always on top when its owner is, or it
// would open behind it.
bool StaysOnTop(const WindowRecord& record) {
  // Climbs from the window itself through its owners, so a dialog opened from another dialog is on
  // top when the outermost window is.
  for (const WindowRecord* w = &record; w != nullptr; w = FindWindowRecord(w->parent)) {
    if ((w->exStyle & WS_EX_TOPMOST) != 0) return true;
  }
  return false;
}

Qt::WindowFlags FlagsOf(const WindowRecord& record) {
  const bool owned = record.parent != nullptr;
  Qt::WindowFlags flags = owned ? Qt::Dialog : Qt::Window;
  // CustomizeWindowHint turns off Qt's default title bar buttons, so just those the style bits ask
  // for are added below.
  flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if ((record.style & WS_SYSMENU) != 0) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if ((record.style & WS_MINIMIZEBOX) != 0) flags |= Qt::WindowMinimizeButtonHint;
  if ((record.style & WS_MAXIMIZEBOX) != 0) flags |= Qt::WindowMaximizeButtonHint;
  if (StaysOnTop(record)) flags |= Qt::WindowStaysOnTopHint;
  return flags;
}

bool Sizable(const WindowRecord& record) { return (record.style & WS_THICKFRAME) != 0; }

// The minimum tracking size the window gives now (its WM_GETMINMAXINFO answer).
POINT AskMinTrackSize(HWND hwnd) {
  MINMAXINFO info;
  // Filled in before the message is sent: a window that leaves the structure alone answers with
  // these defaults.
  info.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  info.ptMaxTrackSize = POINT{0x7FFF, 0x7FFF};
  info.ptMaxSize = info.ptMaxTrackSize;
  SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  return info.ptMinTrackSize;
}

}  // namespace

TopLevelView::TopLevelView(HWND hwnd, ViewHost& host) : WindowView(hwnd, host) {
  window_ = new TopLevelWindow(*this);
  // The callback only notes the window for a recheck, so the menus are synced at the next safe
  // point and not from inside the menu's own call.
  menus_ = std::make_unique<MenuBarView>(hwnd, window_, [this] { Host().RecheckLater(Handle()); });
  SetWidget(window_);
  Adopt(window_->ClientArea());
}

// The record may already be gone here; ReturnToOwnerOf then does nothing.
TopLevelView::~TopLevelView() {
  // A closing dialog gives the keyboard back to its owner.
  if (window_->isActiveWindow()) ReturnToOwnerOf(FindWindowRecord(Handle()));
}

void TopLevelView::ReturnToOwnerOf(const WindowRecord* record) {
  if (record == nullptr || record->parent == nullptr) return;
  WindowView* owner = Host().FindView(record->parent);
  if (owner != nullptr) ReturnToOwner(owner->Widget());
}

QWidget* TopLevelView::ChildArea() const { return window_->ClientArea(); }

QWidget* TopLevelView::FocusWidget() const { return window_->ClientArea(); }

// window_ is made before menus_ and already gets a reference to this view, so a call may come
// before there is a menu bar.
int TopLevelView::MenuHeight() const { return menus_ != nullptr ? menus_->Height() : 0; }

void TopLevelView::ApplyStyle(const WindowRecord& record) {
  const Qt::WindowFlags flags = FlagsOf(record);
  if (window_->windowFlags() == flags) return;
  // setWindowFlags hides a shown window, so the visibility is read first and the window shown
  // again afterwards.
  const bool visible = window_->isVisible();
  window_->setWindowFlags(flags);
  if (visible) window_->show();
}

void TopLevelView::ApplyGeometry(const WindowRecord& record) {
  // Minimised and maximised windows are where the window manager put them.
  if (record.showState != ShowState::Normal) return;
  PlaceAtModel(record);
}

// The size limits are set before the geometry, because Qt holds setGeometry to the widget's
// minimum and maximum size.
void TopLevelView::PlaceAtModel(const WindowRecord& record) {
  const QRect content = ContentGeometry(record.rect, record.insets, MenuHeight());
  if (!Sizable(record)) {
    window_->setFixedSize(content.size());
  } else if (window_->minimumWidth() > content.width() || window_->minimumHeight() > content.height()) {
    // The model may have grown its minimum before growing the window.
    window_->setMinimumSize(std::min(window_->minimumWidth(), content.width()),
                            std::min(window_->minimumHeight(), content.height()));
  }
  if (window_->geometry() != content) window_->setGeometry(content);
  window_->LayOut();
}

void TopLevelView::ApplyVisible(const WindowRecord& record) {
  if ((record.style & WS_VISIBLE) == 0) {
    // Hiding can take the active state away, so it is read before hide().
    const bool wasActive = window_->isActiveWindow();
    window_->hide();
    if (wasActive) ReturnToOwnerOf(&record);
    return;
  }
  const bool wasVisible = window_->isVisible();
  // Owner and modality are set while the window is still hidden: Qt applies a changed modality
  // only when the window is next shown.
  if (!wasVisible) {
    ApplyOwner(record);
    window_->setWindowModality(record.inModalLoop ? Qt::ApplicationModal : Qt::NonModal);
  }
  // Also runs for a window already on the screen; raising and activating are kept to its
  // appearance, so a repeated change does not pull the focus to it.
  ApplyShowState(record);
  if (!wasVisible) {
    window_->raise();
    window_->activateWindow();
  }
}

void TopLevelView::ApplyOwner(const WindowRecord& record) {
  WindowView* owner = record.parent != nullptr ? Host().FindView(record.parent) : nullptr;
  if (owner == nullptr || owner->Widget() == nullptr) return;
  // Both native windows must exist before one can be made the transient parent of the other.
  window_->winId();
  owner->Widget()->winId();
  if (window_->windowHandle() != nullptr) window_->windowHandle()->setTransientParent(owner->Widget()->windowHandle());
}

void TopLevelView::ApplyShowState(const WindowRecord& record) {
  switch (record.showState) {
    case ShowState::Minimized:
      window_->showMinimized();
      break;
    case ShowState::Maximized:
      // Skipped when Qt already has the window maximised, so that the size the window manager gave
      // it is not replaced by the model's rectangle.
      if (!window_->isMaximized()) {
        window_->showMaximized();
        // Without a window manager nothing else would size it.
        window_->setGeometry(ContentGeometry(record.rect, record.insets, MenuHeight()));
        window_->LayOut();
      }
      break;
    case ShowState::Normal:
      // The old state is left first, so that the placement after it applies to a normal window.
      if ((window_->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) != 0) window_->showNormal();
      PlaceAtModel(record);
      window_->show();
      break;
  }
}

void TopLevelView::ApplyEnabled(const WindowRecord&) {
  // A window the model disables while a box is up keeps its look: the box is
  // modal in Qt, and the model refuses input to the window anyway.
}

void TopLevelView::ApplyText(const WindowRecord& record) {
  const QString caption = FromModelText(record.text);
  if (window_->windowTitle() != caption) window_->setWindowTitle(caption);
}

void TopLevelView::ApplyOther(const WindowRecord& record, UINT changes) {
  if ((changes & WindowChangeMenu) != 0) ApplyMenus(record);
  if ((changes & WindowChangeIcon) != 0) {
    const QIcon icon = WindowIconOf(record.bigIcon, record.smallIcon);
    window_->setWindowIcon(icon);
    menus_->SetIcon(icon);
  }
  // ApplyShowState would bring a hidden window onto the screen; for such a window ApplyVisible
  // calls it once WS_VISIBLE is set.
  if ((changes & WindowChangeShowState) != 0 && (record.style & WS_VISIBLE) != 0) ApplyShowState(record);
}

void TopLevelView::ApplyMenus(const WindowRecord& record) {
  const int before = MenuHeight();
  menus_->Sync(record.menu, record.systemMenu);
  // The client area must keep its place: when the menu bar grows from 0 to 24 pixels, the content
  // starts 24 higher and is 24 taller.
  if (MenuHeight() != before) ApplyGeometry(record);
}

void TopLevelView::Refresh() {
  const WindowRecord* record = FindWindowRecord(Handle());
  if (record == nullptr) return;
  // This sends the program a message, which may change or destroy the window, so the record
  // pointer is not used after it and the next line goes by the handle.
  ApplyMinimumSize(*record);
  if (IsWindowVisible(Handle())) ApplyColors(QueryControlColors(Handle()));
}

void TopLevelView::Recheck() {
  const WindowRecord* record = FindWindowRecord(Handle());
  if (record == nullptr) return;
  // Qt ticks or unticks a checkable item itself when it is chosen.
  ApplyMenus(*record);
  if (record->showState == ShowState::Normal && (record->style & WS_VISIBLE) != 0) PlaceAtModel(*record);
}

void TopLevelView::ApplyMinimumSize(const WindowRecord& record) {
  if (!Sizable(record)) return;
  // Copied before the program is asked, since the record may be gone when the answer comes.
  const RECT insets = record.insets;
  const POINT minTrack = AskMinTrackSize(Handle());
  // Looked up again for the same reason; null means the window was destroyed while it answered.
  const WindowRecord* now = FindWindowRecord(Handle());
  if (now == nullptr) return;
  const QSize wanted = MinimumContentSize(minTrack, insets, MenuHeight());
  // Never above the window's size now: the model grows the window itself.
  const QSize current = ContentGeometry(now->rect, now->insets, MenuHeight()).size();
  // Each dimension is limited by itself: wanted 600 by 400 in a window of 500 by 450 gives 500 by
  // 400.
  const QSize minimum = wanted.boundedTo(current);
  if (window_->minimumSize() != minimum) window_->setMinimumSize(minimum);
}

void TopLevelView::ApplyColors(const ControlColors& colors) {
  ApplyControlPalette(window_->ClientArea(), colors, QPalette::Window, QPalette::WindowText);
}

void TopLevelView::UserResized() {
  if (Host().Syncing()) return;
  const WindowRecord* record = FindWindowRecord(Handle());
  if (record == nullptr || record->showState == ShowState::Minimized || !window_->isVisible()) return;
  const RECT wanted = ModelWindowRect(window_->geometry(), record->insets, MenuHeight());
  // Only the size counts here; a change of position is left to UserMoved.
  if (wanted.Width() == record->rect.Width() && wanted.Height() == record->rect.Height()) return;
  const HWND hwnd = Handle();
  if (record->showState == ShowState::Maximized) {
    // Captures the handle and the rectangle by value, not the view or the record, as either may be
    // gone when the task runs.
    Host().AtSafePoint([hwnd, wanted] {
      SetWindowPos(hwnd, nullptr, wanted.left, wanted.top, wanted.Width(), wanted.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE);
    });
    return;
  }
  InjectUserResize(hwnd, wanted.Width(), wanted.Height());
  // The model holds the window to its minimum; Qt follows at the next safe point.
  Host().RecheckLater(hwnd);
}

void TopLevelView::UserMoved() {
  if (Host().Syncing()) return;
  const WindowRecord* record = FindWindowRecord(Handle());
  if (record == nullptr || record->showState == ShowState::Minimized || !window_->isVisible()) return;
  const RECT wanted = ModelWindowRect(window_->geometry(), record->insets, MenuHeight());
  if (wanted.left == record->rect.left && wanted.top == record->rect.top) return;
  const HWND hwnd = Handle();
  Host().AtSafePoint([hwnd, wanted] {
    // SWP_NOSIZE makes the two zeros ignored, so a move leaves the model's size alone.
    SetWindowPos(hwnd, nullptr, wanted.left, wanted.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  });
}

void TopLevelView::UserClosed() {
  if (Host().Syncing()) return;
  // Qt's window is not closed here; the request goes to the model, which decides what becomes of
  // it.
  InjectClose(Handle());
}

void TopLevelView::UserChangedState(Qt::WindowStates states) {
  if (Host().Syncing()) return;
  const WindowRecord* record = FindWindowRecord(Handle());
  if (record == nullptr) return;
  // Qt can report minimised and maximised together, for a maximised window that was then
  // minimised, so minimised is tested first.
  if ((states & Qt::WindowMinimized) != 0) {
    if (record->showState != ShowState::Minimized) InjectMinimize(Handle());
  } else if ((states & Qt::WindowMaximized) != 0) {
    // No input is injected when the model is maximised already, but the size is still taken over,
    // as the two rectangles can differ even then.
    if (record->showState != ShowState::Maximized) InjectMaximize(Handle());
    TakeOverMaximizedSizeLater();
  } else if (record->showState != ShowState::Normal) {
    InjectRestore(Handle());
  }
  Host().RecheckLater(Handle());
}

void TopLevelView::TakeOverMaximizedSizeLater() {
  // A maximised window is as large as the window manager made it. Qt reports
  // that size before the new state, when the model was not maximised yet,
  // and maximising then gave the model its own maximised rectangle (the
  // screen with the frame hanging off its edges), some pixels larger than
  // the window on the screen: the layout would not fit the window.
  const HWND hwnd = Handle();
  ViewHost& host = Host();
  // By the time this runs the window may be destroyed or restored, so view, record and state are
  // all fetched anew.
  host.AtSafePoint([hwnd, &host] {
    auto* view = dynamic_cast<TopLevelView*>(host.FindView(hwnd));
    const WindowRecord* record = FindWindowRecord(hwnd);
    if (view == nullptr || record == nullptr || record->showState != ShowState::Maximized) return;
    // Insets 4, 42, 4, 4, a 24-pixel menu and content at 0,18 of 1920 by 1062 give the model -4,
    // 0, 1924, 1084.
    const RECT wanted = ModelWindowRect(view->window_->geometry(), record->insets, view->MenuHeight());
    if (wanted.left == record->rect.left && wanted.top == record->rect.top &&
        wanted.Width() == record->rect.Width() && wanted.Height() == record->rect.Height()) {
      return;
    }
    SetWindowPos(hwnd, nullptr, wanted.left, wanted.top, wanted.Width(), wanted.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  });
}

void TopLevelView::StartUserMove() {
  // The window system carries out the drag itself; without a native window there is nothing to
  // start.
  if (window_->windowHandle() != nullptr) window_->windowHandle()->startSystemMove();
}

void TopLevelView::StartUserResize() {
  if (window_->windowHandle() != nullptr) {
    // The right and bottom edges follow the pointer, so the top left corner stays where it is.
    window_->windowHandle()->startSystemResize(Qt::RightEdge | Qt::BottomEdge);
  }
}
