// The rules that keep stored settings usable, whatever the settings file
// holds: an index outside its table and a path too long for its buffer are
// never taken as they are.
#pragma once

#include <cstddef>

// `value` when it indexes a table of `count` entries, else `fallback`.
int ValidIndexOr(int value, std::size_t count, int fallback);

// Copies `text` into a 256-byte path buffer (255 characters and the
// terminator). A text longer than 255 characters is dropped, not cut: a cut
// path would name another file; the buffer then keeps what it had. Returns
// whether it was copied.
bool CopyStoredPath(const char* text, char (&buffer)[256]);

// Whether a stored window rectangle may be restored: width and height
// positive, right and bottom edges above 0, left edge left of the screen's
// right border and top edge above its bottom border.
bool IsRestorableWindowRect(int left, int top, int right, int bottom, int screenWidth, int screenHeight);
