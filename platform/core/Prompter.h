// A prompter: a window that shows one text as large as it fits, for someone
// who reads it live (a presenter, an actor, an audience). The core keeps what
// it shows (PrompterState in ControlState.h); the backend fits and draws it.
//
// Each setter notifies the backend (WindowChangeControlState) only when
// something changed, so the run engine can set the same text at every clock
// tick at no cost.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Backend.h"
#include "platform/core/ControlState.h"
#include "platform/core/WinStructs.h"

inline constexpr const char* PrompterClass = "VeltaPrompter";

void SetPrompterLook(HWND hwnd, const PrompterLook& look);
void SetPrompterText(HWND hwnd, const std::string& text, bool greyed, const std::string& next);
void SetPrompterClock(HWND hwnd, const std::string& clock);
// The texts that share one size (the whole script); a new generation each time.
void SetPrompterScript(HWND hwnd, std::vector<std::string> texts);
// What the prompter holds; nullptr for a window that is gone.
const PrompterState* GetPrompterState(HWND hwnd);

// The screens of the desktop (the backend's list, primary first).
std::vector<ScreenInfo> EnumScreens();
