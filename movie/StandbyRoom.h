// Whether the machine has room for one more standby graph of a movie: a graph
// holds up to about 32 decoded pictures (the decoder's reference frames, its
// threads' frames in flight, the queues), and at least 1 GiB stays free for
// everything else. A 1080p graph needs about 100 MB, a 2160p one 400 MB.
#pragma once

#include "platform/core/MemoryStatus.h"

// width, height: the movie's picture; available: the memory free for new work.
bool RoomForAnotherGraph(long width, long height, DWORDLONG available);
