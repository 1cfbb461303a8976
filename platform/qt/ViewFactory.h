// The view for a new window of the model, by its class and style.
#pragma once

#include <memory>

#include "platform/qt/WindowView.h"

std::unique_ptr<WindowView> MakeView(HWND hwnd, ViewHost& host);
