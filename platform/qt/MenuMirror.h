// Keeps a Qt menu (a QMenuBar or a QMenu) equal to a model menu, item by
// item: an action whose kind still fits is updated in place (caption, check
// mark, grey), one that no longer fits is replaced, surplus ones go. So a
// menu the user has open stays open while the program changes it.
#pragma once

#include <functional>

#include "platform/core/WinTypes.h"

class QWidget;

// choose(id): what a chosen command item does.
void MirrorMenu(QWidget* target, HMENU source, const std::function<void(UINT id)>& choose);
