// The rule for a second standby: the movie's pictures must fit in the memory
// available, with 1 GiB left for everything else.
#include <gtest/gtest.h>

#include "movie/StandbyRoom.h"

namespace {

constexpr DWORDLONG kMiB = 1ULL << 20;

TEST(StandbyRoom, FitsWhenThePicturesLeaveAGibibyteFree) {
  struct Case {
    long width;
    long height;
    DWORDLONG available;
    bool fits;
  };
  const Case cases[] = {
      {1920, 1080, 2048 * kMiB, true},   // 1080p: about 100 MB
      {1920, 1080, 1100 * kMiB, false},
      {1920, 1080, 1124 * kMiB, true},
      {3840, 2160, 1300 * kMiB, false},  // 2160p: about 400 MB
      {3840, 2160, 1500 * kMiB, true},
      {720, 576, 1050 * kMiB, true},
      {1920, 1080, 0, false},
      {0, 1080, 8192 * kMiB, false},  // no picture size known
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.fits, RoomForAnotherGraph(c.width, c.height, c.available))
        << c.width << "x" << c.height << " with " << c.available / kMiB << " MiB";
  }
}

}  // namespace
