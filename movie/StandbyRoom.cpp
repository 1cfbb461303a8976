/*
 * Weighs the available memory against a fixed reserve plus the pictures of one more graph.
 */
#include "movie/StandbyRoom.h"

namespace {

constexpr DWORDLONG kKeptFree = 1ULL << 30;
constexpr DWORDLONG kPicturesHeld = 32;

}  // namespace

bool RoomForAnotherGraph(long width, long height, DWORDLONG available) {
  if (width <= 0 || height <= 0) return false;
  // 12 bits a pixel: the decoders' 4:2:0 pictures.
  const DWORDLONG picture = static_cast<DWORDLONG>(width) * static_cast<DWORDLONG>(height) * 3 / 2;
  // 1920 x 1080 gives 3,110,400 bytes a picture, 99,532,800 for 32.
  return available >= kKeptFree + kPicturesHeld * picture;
}
