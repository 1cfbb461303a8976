// A Qt modal window (a message box, a file dialog) placed over its owner:
// application-modal, kept above the owner (and above every window when the
// owner is always on top), centred on it once it knows its size; when it
// closes, its owner is the active window again.
#pragma once

class QWidget;

void PrepareModalWindow(QWidget* modal, QWidget* owner);
// After the modal window closed: the owner takes the keyboard again (a
// window manager would give it back; without one nothing else does).
void ReturnToOwner(QWidget* owner);
