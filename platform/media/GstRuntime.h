// GStreamer, started once per process.
#pragma once

// Initialises GStreamer on the first call. Sinks that misbehave on a desktop
// without their display server are ranked out of automatic choice:
// dfbvideosink crashes without DirectFB, gtkwaylandsink stalls for seconds
// without Wayland.
void StartGstRuntime();
