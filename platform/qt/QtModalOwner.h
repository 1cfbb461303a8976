// A Qt modal window (a message box, a file dialog) placed over its owner:
// application-modal, kept above the owner (and above every window when the
// owner is always on top), centred on it once it knows its size.
#pragma once

class QWidget;

void PrepareModalWindow(QWidget* modal, QWidget* owner);
