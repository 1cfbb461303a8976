#include "resources/ResourceIds.h"
#include "resources/ResourceParts.h"

std::vector<std::pair<UINT, std::string>> StringTable() {
  return {
      {IDS_ABOUTBOX, "About Velta..."},
      // Prompt texts of the Cue file commands; the window has no status bar
      // to show them in, but they belong to the commands.
      {IDS_CUE_OPEN_PROMPT, "Open a text file"},
      {IDS_CUE_SHUT_PROMPT, "Close text"},
  };
}
