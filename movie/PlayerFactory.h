// Where the main window gets its movie players from. The run engine and the
// movie commands know only CDS; which classes stand behind it is decided once
// per process: the program installs the real windowless and windowed players
// at start, tests install a recording double. With no maker installed a
// request gives no player (null), which the main window treats as "no movie
// can be played".
#pragma once

#include <functional>
#include <memory>

#include "movie/CDS.h"

using PlayerMaker = std::function<std::unique_ptr<CDS>()>;

// Each returns the maker it replaces (empty when there was none); an empty
// maker uninstalls.
PlayerMaker SetWindowlessPlayerMaker(PlayerMaker maker);
PlayerMaker SetWindowedPlayerMaker(PlayerMaker maker);

// A new player from the installed maker; null without one.
std::unique_ptr<CDS> MakeWindowlessPlayer();
std::unique_ptr<CDS> MakeWindowedPlayer();
