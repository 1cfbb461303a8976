/*
 * Offers each resource to the registry under its id, looks the id up when the add reports false,
 * and folds the outcomes into one result.
 */
#include "resources/VeltaResources.h"

#include "resources/ResourceIds.h"
#include "resources/ResourceParts.h"

bool RegisterVeltaResources(ResourceRegistry& registry) {
  // Each resource counts when it is added now or was there already.
  bool all = true;
  // The add or lookup is the argument, so it has run before `all` is tested: after one failure the
  // remaining resources are still registered.
  auto note = [&all](bool registered) { all = all && registered; };
  note(registry.AddDialog(IDD_VELTA_DIALOG, MainDialogTemplate()) || registry.FindDialog(IDD_VELTA_DIALOG));
  note(registry.AddDialog(IDD_ABOUTBOX, AboutDialogTemplate()) || registry.FindDialog(IDD_ABOUTBOX));
  note(registry.AddMenu(IDR_MAINMENU, MainMenuTemplate()) || registry.FindMenu(IDR_MAINMENU));
  note(registry.AddIcon(IDR_MAINFRAME, MainIcon()) || registry.FindIcon(IDR_MAINFRAME));
  note(registry.AddBitmap(IDB_MUTE_ON, MuteOnBitmap()) || registry.FindBitmap(IDB_MUTE_ON));
  note(registry.AddBitmap(IDB_MUTE_OFF, MuteOffBitmap()) || registry.FindBitmap(IDB_MUTE_OFF));
  for (auto& [id, text] : StringTable()) {
    note(registry.AddString(id, text) || registry.FindString(id));
  }
  return all;
}
