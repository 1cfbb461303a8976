// The windowless player's state, kept by its graph player.
#pragma once

enum class PlayState : int {
  Running = 0,
  Paused = 1,
  Stopped = 2,
  Closed = 3,
};
