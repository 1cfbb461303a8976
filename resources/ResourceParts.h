// The pieces of the program's resources, each built by its own file and
// registered together by RegisterVeltaResources (VeltaResources.h).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/ResourceData.h"

DialogTemplate MainDialogTemplate();   // dialog 102
DialogTemplate AboutDialogTemplate();  // dialog 100
MenuTemplate MainMenuTemplate();       // menu 129
ImageResource MainIcon();              // icon 128
ImageResource MuteOnBitmap();          // bitmap 131
ImageResource MuteOffBitmap();         // bitmap 132
// The string table: id and text.
std::vector<std::pair<UINT, std::string>> StringTable();
