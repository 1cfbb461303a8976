/*
 * Chooses the view class for a model window from its parent, its class name and, for some classes,
 * its style bits. The parent is settled first, because the control views need a widget to sit in.
 */
#include "platform/qt/ViewFactory.h"

#include "platform/core/Prompter.h"
#include "platform/core/WinStyles.h"
#include "platform/core/WindowTable.h"
#include "platform/qt/BitmapButtonView.h"
#include "platform/qt/ButtonView.h"
#include "platform/qt/ComboBoxView.h"
#include "platform/qt/ContainerView.h"
#include "platform/qt/EditView.h"
#include "platform/qt/ListBoxView.h"
#include "platform/qt/PaneView.h"
#include "platform/qt/PrompterView.h"
#include "platform/qt/StaticView.h"
#include "platform/qt/TopLevelView.h"
#include "platform/qt/TrackbarView.h"
#include "platform/qt/UpDownView.h"

std::unique_ptr<WindowView> MakeView(HWND hwnd, ViewHost& host) {
  const WindowRecord* record = FindWindowRecord(hwnd);
  if (record == nullptr) return nullptr;
  QWidget* parent = ChildAreaOfParent(*record, host);
  const std::string& name = record->className;
  if (parent == nullptr && name == PrompterClass) return std::make_unique<PrompterView>(hwnd, host);
  // Without a parent area the class name no longer matters, except for the prompter tested above.
  // This also catches a child window whose parent has no view.
  if (parent == nullptr) return std::make_unique<TopLevelView>(hwnd, host);
  const DWORD style = record->style;
  if (name == WC_EDIT) return std::make_unique<EditView>(hwnd, host, parent, (style & ES_MULTILINE) != 0);
  if (name == WC_STATIC) {
    // The type is a number held in the masked bits, not a flag, so it is compared for equality.
    // Buttons below work the same way.
    if ((style & SS_TYPEMASK) == SS_OWNERDRAW) return std::make_unique<PaneView>(hwnd, host, parent);
    return std::make_unique<StaticView>(hwnd, host, parent);
  }
  if (name == WC_BUTTON) {
    if ((style & BS_TYPEMASK) == BS_OWNERDRAW) return std::make_unique<BitmapButtonView>(hwnd, host, parent);
    return std::make_unique<ButtonView>(hwnd, host, parent, style);
  }
  if (name == WC_COMBOBOX) return std::make_unique<ComboBoxView>(hwnd, host, parent);
  if (name == WC_LISTBOX) return std::make_unique<ListBoxView>(hwnd, host, parent);
  if (name == TRACKBAR_CLASS) return std::make_unique<TrackbarView>(hwnd, host, parent);
  if (name == UPDOWN_CLASS) return std::make_unique<UpDownView>(hwnd, host, parent);
  // A child of any other class becomes a container, so an existing record always gets a view.
  return std::make_unique<ContainerView>(hwnd, host, parent);
}
