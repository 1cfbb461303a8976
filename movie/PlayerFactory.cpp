/*
 * Keeps one replaceable maker per kind of player; installing and making go through the same
 * function-local static, which starts empty and is built on first use.
 */
#include "movie/PlayerFactory.h"

#include <utility>

namespace {
// Only the UI thread creates players, so plain process-wide makers suffice.
PlayerMaker& WindowlessMaker() {
  static PlayerMaker maker;
  return maker;
}

PlayerMaker& WindowedMaker() {
  static PlayerMaker maker;
  return maker;
}

std::unique_ptr<CDS> MakeWith(const PlayerMaker& maker) {
  // Calling an empty std::function throws, so the test turns a missing maker into a null player.
  if (!maker) return nullptr;
  return maker();
}
}  // namespace

PlayerMaker SetWindowlessPlayerMaker(PlayerMaker maker) {
  return std::exchange(WindowlessMaker(), std::move(maker));
}

PlayerMaker SetWindowedPlayerMaker(PlayerMaker maker) {
  return std::exchange(WindowedMaker(), std::move(maker));
}

std::unique_ptr<CDS> MakeWindowlessPlayer() {
  return MakeWith(WindowlessMaker());
}

std::unique_ptr<CDS> MakeWindowedPlayer() {
  return MakeWith(WindowedMaker());
}
