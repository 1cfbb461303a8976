// The program's start for the benchmarks that drive the window with the real
// players: every video output and the sound go to off-screen sinks that play
// on the clock, free renderer selection, no double open.
#pragma once

#include "movie/RealPlayers.h"
#include "movie/RendererSelection.h"
#include "platform/media/MediaSettings.h"

inline void InstallOffScreenRealPlayers() {
  DrawVideoOffScreen();
  PlaySoundOffScreen();
  InstallRealPlayers();
  RendererMode = 0;
  DoubleOpen = false;
}
