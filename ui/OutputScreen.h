// Which screen the prompter output goes on.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Backend.h"

// The screen named `saved` when it is still connected; otherwise the first
// screen that does not hold the centre of `mainWindow`; otherwise the first.
// -1 when there is no screen at all.
int ChooseOutputScreen(const std::vector<ScreenInfo>& screens, const std::string& saved, const RECT& mainWindow);

// The menu caption of a screen: its name and size, "HDMI-1 (1920 x 1080)".
std::string ScreenCaption(const ScreenInfo& screen);
