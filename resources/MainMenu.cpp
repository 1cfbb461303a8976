#include "cue/SettingTables.h"
#include "platform/core/Menu.h"
#include "resources/ResourceIds.h"
#include "resources/ResourceParts.h"

namespace {

MenuTemplateItem Item(UINT id, const char* caption) { return MenuTemplateItem{id, caption, MF_STRING, {}}; }

MenuTemplateItem Popup(const char* caption, std::vector<MenuTemplateItem> items) {
  return MenuTemplateItem{0, caption, MF_POPUP, std::move(items)};
}

// The submenus whose items are made at run time hold one placeholder each,
// which the window deletes when it builds them.
MenuTemplateItem Placeholder(UINT id) { return Item(id, " "); }

}  // namespace

// Submenus are found by position (ResourceIds.h), so the order is fixed.
MenuTemplate MainMenuTemplate() {
  MenuTemplate menu;
  menu.items = {
      Popup("File", {
                        Popup("Cue file", {Item(ID_CUE_OPEN, "Open Cue file"), Item(ID_CUE_SHUT, "Shut Cue file")}),
                        Popup("Movie file", {Item(ID_MOVIE_OPEN, "Open movie"), Item(ID_MOVIE_SHUT, "Shut movie")}),
                        Popup("Delimiter", {Placeholder(ID_DELIM_FIRST)}),
                    }),
      Popup("Timing", {
                          Popup("Countdown", {Placeholder(ID_COUNTDOWN_FIRST)}),
                          Popup("Movie FPS", {Placeholder(ID_FPS_PLACEHOLDER)}),
                          Popup("Gap display", {Item(ID_GAP_FIRST, GapDisplayNames[0]),
                                                Item(ID_GAP_FIRST + 1, GapDisplayNames[1])}),
                      }),
      Popup("Display", {
                           Popup("Movie size", {Placeholder(ID_MOVSIZE_PLACEHOLDER)}),
                       }),
  };
  return menu;
}
