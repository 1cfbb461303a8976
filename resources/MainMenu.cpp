/*
 * Builds the main window's menu bar as a tree of plain template values: leaves carry a command id
 * and a caption, popups carry a caption and their children. The fixed entries are written out in
 * one nested initializer, while the colour, font and MIDI learn submenus are generated from tables
 * held elsewhere. Those generated ids count up from a base in ResourceIds.h, so the length and
 * order of each table decide which command an entry sends.
 */
#include "cue/SettingTables.h"
#include "platform/core/Menu.h"
#include "platform/remote/MidiMap.h"
#include "platform/remote/RemoteCommand.h"
#include "resources/ResourceIds.h"
#include "resources/ResourceParts.h"
#include "ui/OutputChoices.h"

namespace {

MenuTemplateItem Item(UINT id, const char* caption) { return MenuTemplateItem{id, caption, MF_STRING, {}}; }

// Takes the children by value and moves them into the node, so nested calls build the tree from
// the inside out. The id is 0 because a popup sends no command of its own.
MenuTemplateItem Popup(const char* caption, std::vector<MenuTemplateItem> items) {
  return MenuTemplateItem{0, caption, MF_POPUP, std::move(items)};
}

// The submenus whose items are made at run time hold one placeholder each,
// which the window deletes when it builds them.
MenuTemplateItem Placeholder(UINT id) { return Item(id, " "); }

// One item per command a MIDI message can give, in the command table's order.
std::vector<MenuTemplateItem> RemoteLearnItems() {
  std::vector<MenuTemplateItem> items;
  // The id advances only when an item is added, so the ids have no gaps, but an item's offset is
  // not its index in RemoteVerbs. If only the second verb were unmappable, the third would get
  // 32911. The range up to ID_REMOTE_LEARN_LAST holds twenty items.
  UINT id = ID_REMOTE_LEARN_FIRST;
  for (std::size_t i = 0; i < RemoteVerbCount; ++i) {
    if (IsMidiMappable(RemoteVerbs[i].verb)) items.push_back(Item(id++, RemoteVerbs[i].caption));
  }
  return items;
}

MenuTemplateItem SchemeItems() {
  std::vector<MenuTemplateItem> items;
  for (std::size_t i = 0; i < OutputSchemeCount; ++i) {
    // The id is the base plus the table index, so reordering OutputSchemes changes what each id
    // means. Five schemes fill 32870..32874; a sixth would take 32875, the first font's id.
    items.push_back(Item(ID_OUTPUT_SCHEME_FIRST + static_cast<UINT>(i), OutputSchemes[i].name));
  }
  return Popup("Colours", std::move(items));
}

MenuTemplateItem FontItems() {
  std::vector<MenuTemplateItem> items;
  for (std::size_t i = 0; i < OutputFontCount; ++i) {
    // Same numbering as the schemes: index 2 gives 32877, and five fonts reach
    // ID_OUTPUT_FONT_LAST.
    items.push_back(Item(ID_OUTPUT_FONT_FIRST + static_cast<UINT>(i), OutputFonts[i]));
  }
  return Popup("Font", std::move(items));
}

}  // namespace

// Submenus are found by position (ResourceIds.h), so the order is fixed.
MenuTemplate MainMenuTemplate() {
  MenuTemplate menu;
  // Plain items count towards positions too: "Show output" is 0 in Output, which puts "Screen" at
  // SubPosOutputScreen, 1. An item inserted above a submenu means changing its SubPos constant as
  // well.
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
                           Item(ID_OVERVIEW_SHOW, "Script overview"),
                           Item(ID_GOTO_CUE, "Go to cue... (Ctrl+G)"),
                       }),
      Popup("Output", {
                          Item(ID_OUTPUT_SHOW, "Show output"),
                          Popup("Screen", {Placeholder(ID_OUTPUT_SCREEN_FIRST)}),
                          SchemeItems(),
                          FontItems(),
                          Item(ID_OUTPUT_MIRROR, "Mirror"),
                          Item(ID_OUTPUT_FLIP, "Flip vertically"),
                          Item(ID_OUTPUT_NEXT, "Next cue"),
                          Item(ID_OUTPUT_CLOCK, "Countdown and time left"),
                          Item(ID_OUTPUT_MARGIN, "Safe margin"),
                          Item(ID_OUTPUT_FIT_EACH, "Fit each cue"),
                      }),
      // Always the last menu of the bar. Its item captions are written at run time.
      Popup("Remote", {
                          Item(ID_REMOTE_OSC, "Listen for OSC"),
                          Item(ID_REMOTE_NETWORK, "Listen on the network"),
                          Item(ID_REMOTE_OSC_INFO, "OSC off"),
                          MenuTemplateItem{0, "", MF_SEPARATOR, {}},
                          Item(ID_REMOTE_MIDI, "MIDI input"),
                          Item(ID_REMOTE_MIDI_INFO, "MIDI off"),
                          Popup("MIDI learn", RemoteLearnItems()),
                      }),
  };
  return menu;
}
