/*
 * Builds the standard system menu and greys its items to suit the window's state. CreateSystemMenu
 * appends the items and then lets UpdateSystemMenuState set them for a normal window, so the rules
 * for greying live in one place.
 */
#include "platform/core/SystemMenu.h"

#include "platform/core/Menu.h"
#include "platform/core/SysCommand.h"

namespace {

// Items are addressed by command id, not position, so extra items in the menu do not shift the
// result.
UINT EnabledWhen(bool allowed) { return MF_BYCOMMAND | (allowed ? MF_ENABLED : MF_GRAYED); }

}  // namespace

HMENU CreateSystemMenu(const SystemMenuShape& shape) {
  const HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING, SC_RESTORE, "&Restore");
  AppendMenu(menu, MF_STRING, SC_MOVE, "&Move");
  AppendMenu(menu, MF_STRING, SC_SIZE, "&Size");
  AppendMenu(menu, MF_STRING, SC_MINIMIZE, "Mi&nimize");
  AppendMenu(menu, MF_STRING, SC_MAXIMIZE, "Ma&ximize");
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
  UpdateSystemMenuState(menu, shape, false, false);
  return menu;
}

void UpdateSystemMenuState(HMENU menu, const SystemMenuShape& shape, bool minimised, bool maximised) {
  // A minimised window, for example, has normal false: Restore and Move are enabled, Size is
  // greyed, and Maximize depends on the shape.
  const bool normal = !minimised && !maximised;
  EnableMenuItem(menu, SC_RESTORE, EnabledWhen(!normal));
  EnableMenuItem(menu, SC_MOVE, EnabledWhen(!maximised));
  EnableMenuItem(menu, SC_SIZE, EnabledWhen(normal && shape.sizable));
  EnableMenuItem(menu, SC_MINIMIZE, EnabledWhen(!minimised && shape.minimizable));
  EnableMenuItem(menu, SC_MAXIMIZE, EnabledWhen(!maximised && shape.maximizable));
  EnableMenuItem(menu, SC_CLOSE, EnabledWhen(true));
}
