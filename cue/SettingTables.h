// The constant tables that give the settings their meaning, shared by the dialog and the tools.
#pragma once

#include <cstddef>

// Cue text font sizes in tenths of a point (face "Arial"), indexed by FntSizSel.
inline constexpr int FontSizeTable[] = {400, 300, 200, 150, 100, 50};
// Countdown lengths in seconds, 0 = no countdown, indexed by CntDwnSel.
inline constexpr int CountdownTable[] = {0, 5, 10, 15, 20, 30};
// Frame rates for frame timecodes while no movie is loaded, indexed by FPSSel.
inline constexpr int FpsTable[] = {24, 25, 30, 50, 60};
// Side of the square box the movie is fitted into, in pixels, indexed by MovSizSel.
inline constexpr int MovieSizeTable[] = {240, 320, 480, 640};
inline constexpr const char* MovieSizeNames[] = {"Small", "Medium", "Large", "Maximum"};
// The bytes that can separate cues, indexed by DelimSel. The pound sign is the single byte 0xA3 of the Latin-1 and
// Windows-1252 code pages, which is how cue files written on those systems hold it.
inline constexpr char DelimiterChars[] = {'|', '#', '~', '^', '%', '\xA3', '$', '*', '@', '['};

// What the cue box shows between two cues of a run with a movie, indexed by GapSel (the default first):
// nothing, or the next cue greyed with the time until it begins.
inline constexpr const char* GapDisplayNames[] = {"Nothing", "Next cue"};
inline constexpr int DefaultGapSel = 0;

inline constexpr std::size_t FontSizeCount = sizeof FontSizeTable / sizeof FontSizeTable[0];
inline constexpr std::size_t CountdownCount = sizeof CountdownTable / sizeof CountdownTable[0];
inline constexpr std::size_t FpsCount = sizeof FpsTable / sizeof FpsTable[0];
inline constexpr std::size_t MovieSizeCount = sizeof MovieSizeTable / sizeof MovieSizeTable[0];
inline constexpr std::size_t DelimiterCount = sizeof DelimiterChars;
inline constexpr std::size_t GapDisplayCount = sizeof GapDisplayNames / sizeof GapDisplayNames[0];
