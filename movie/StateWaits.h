// The players' waits for a pipeline state change: the only places where a
// player call blocks the user-interface thread, each through GetState with
// one of these timeouts (platform/media/README.md lists who waits for what).
// GetState returns as soon as the change is complete: the timeout is paid
// only while a frame is still being decoded.
#pragma once

// Around a seek: for a change still under way before it, and for the frame
// at the new position of a stopped player.
constexpr long kSeekStateWaitMs = 1000;
// After a pause or a stop, and around a windowed paint's re-cue.
constexpr long kShortStateWaitMs = 100;
