// The program's start for the benchmarks that drive the window with the real
// players: every video output and the sound go to off-screen sinks that play
// on the clock, free renderer selection, no double open.
#pragma once

#include "movie/RealPlayers.h"
#include "movie/RendererSelection.h"
#include "platform/media/MediaSettings.h"

inline void InstallOffScreenRealPlayers() {
  for (MediaOutput output : {MediaOutput::EVR, MediaOutput::VMR9, MediaOutput::VMR7, MediaOutput::Legacy,
                             MediaOutput::Audio}) {
    SetMediaOutputElement(output, "fakesink sync=true");
  }
  InstallRealPlayers();
  RendererMode = 0;
  DoubleOpen = false;
}
