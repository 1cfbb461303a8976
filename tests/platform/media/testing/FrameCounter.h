// Reads the number that a counter movie (tests/fixtures/make-movies.sh,
// counter*) carries in its picture: a row of 16 blocks across the top
// quarter, block i white when bit i of the frame's index is set. The number
// is read from the pixels of the frame the renderer shows, so a test checks
// the picture itself, not what the layer says about it.
#pragma once

class IUnknown;

// From a graph (its connected video renderer) or a video renderer filter: the
// index of the frame shown, or -1 when no frame is shown or the picture has
// no readable counter.
int ShownFrameNumber(IUnknown* graphOrRenderer);
