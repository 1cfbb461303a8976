// One window of the model drawn by Qt widgets.
//
// A view is made when the core creates the window and dropped when it
// destroys it. Apply brings the widgets up to the model after a change
// (WindowChange bits). Widgets a view owns carry
// its handle (WindowOfWidget), so input on them finds its window.
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/core/Paint.h"
#include "platform/core/WindowRecord.h"
#include "platform/qt/ViewHost.h"

class WindowView {
 public:
  WindowView(HWND hwnd, ViewHost& host);
  virtual ~WindowView();
  WindowView(const WindowView&) = delete;
  WindowView& operator=(const WindowView&) = delete;

  HWND Handle() const { return hwnd_; }
  // The outer widget, placed at the window rectangle (a top-level window's
  // widget holds its client area below the menu bar).
  QWidget* Widget() const { return widget_; }
  // Where the widgets of child windows go.
  virtual QWidget* ChildArea() const { return widget_; }
  // The widget that takes the keyboard focus for this window.
  virtual QWidget* FocusWidget() const { return widget_; }
  virtual bool IsTopLevel() const { return false; }

  void Apply(UINT changes);
  // At a safe point after the window changed: what needs the program's
  // answers (the colours of its WM_CTLCOLOR* reply).
  virtual void Refresh();
  // At a safe point after the user acted on the widget: back to the model,
  // which may have refused or changed what the user did.
  virtual void Recheck();

 protected:
  // Takes the widget the view draws with (its parent owns it).
  void SetWidget(QWidget* widget);
  // Marks a widget as part of this window.
  void Adopt(QWidget* widget) const;
  ViewHost& Host() const { return host_; }

  virtual void ApplyGeometry(const WindowRecord& record);
  virtual void ApplyVisible(const WindowRecord& record);
  virtual void ApplyEnabled(const WindowRecord& record);
  virtual void ApplyFont(const WindowRecord& record);
  virtual void ApplyText(const WindowRecord&) {}
  virtual void ApplyStyle(const WindowRecord&) {}
  virtual void ApplyControlState(const WindowRecord&) {}
  virtual void ApplyOther(const WindowRecord&, UINT) {}
  // The program's colours for the control (its parent's WM_CTLCOLOR* answer).
  virtual void ApplyColors(const ControlColors&) {}

 private:
  HWND hwnd_;
  ViewHost& host_;
  QPointer<QWidget> widget_;
};

// The parent widget for a child window's widget; nullptr for a top-level one.
QWidget* ChildAreaOfParent(const WindowRecord& record, ViewHost& host);
// The window a widget (or the nearest of its ancestors) draws; nullptr when
// it belongs to none, as in a window Qt opens itself (a drop-down list).
HWND WindowOfWidget(const QWidget* widget);
