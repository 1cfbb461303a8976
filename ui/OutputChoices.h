// What the operator chose for the prompter output (Output menu), kept with
// the other settings. The defaults are written here once: light on dark, the
// cue alone, on the screen that does not hold the main window.
#pragma once

#include <cstddef>
#include <string>

#include "platform/core/WinTypes.h"

struct OutputScheme {
  const char* name;
  COLORREF text;
  COLORREF background;
};

// Colour schemes, indexed by OutputChoices::scheme (the default first).
inline constexpr OutputScheme OutputSchemes[] = {
    {"White on black", RGB(255, 255, 255), RGB(0, 0, 0)},
    {"Yellow on black", RGB(255, 230, 0), RGB(0, 0, 0)},
    {"Green on black", RGB(80, 255, 80), RGB(0, 0, 0)},
    {"Black on white", RGB(0, 0, 0), RGB(255, 255, 255)},
};
// Font families, indexed by OutputChoices::font (the default first).
inline constexpr const char* OutputFonts[] = {"Sans", "Serif", "Monospace"};

inline constexpr std::size_t OutputSchemeCount = sizeof OutputSchemes / sizeof OutputSchemes[0];
inline constexpr std::size_t OutputFontCount = sizeof OutputFonts / sizeof OutputFonts[0];

struct OutputChoices {
  bool open = false;     // the output window is up (it opens again at the next start)
  std::string screen;    // the screen's name; empty: the one without the main window
  int scheme = 0;
  int font = 0;
  bool mirror = false;
  bool flip = false;
  bool next = false;     // the next cue below, smaller and greyed
  bool clock = false;    // the countdown and the time left in the cue
  bool margin = false;   // a safe margin round the text
  bool fitEach = false;  // each cue at its own largest size, not one size for the script
};
