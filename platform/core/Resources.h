// The program's resources, as the window layer and the program ask for them:
// one process-wide ResourceRegistry that the resource data fills at start,
// and the Win32-style load calls on it.
#pragma once

#include <string>

#include "platform/core/ResourceData.h"
#include "platform/core/ResourceRegistry.h"
#include "platform/core/WinTypes.h"

ResourceRegistry& TheResources();

// nullptr when no dialog has that id.
const DialogTemplate* FindDialogTemplate(UINT id);

// Copies the string into `buffer` (at most maxCount - 1 characters and a
// terminator) and returns the number of characters copied; 0, with an empty
// buffer, when there is no such string.
int LoadString(UINT id, char* buffer, int maxCount);
// The string, or an empty one when there is none.
std::string LoadString(UINT id);

// A new menu bar built from menu template `id`, owned by the caller (destroy
// it, or hand it to a window that will); nullptr when there is no such menu.
HMENU LoadMenu(UINT id);

// The shared handle of icon or bitmap `id` (the same for every call, never to
// be deleted); nullptr when there is no such resource.
HICON LoadIcon(UINT id);
HBITMAP LoadBitmap(UINT id);
// The image behind a handle; nullptr for an unknown handle.
const ImageResource* FindIconImage(HICON icon);
const ImageResource* FindBitmapImage(HBITMAP bitmap);
