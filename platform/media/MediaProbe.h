// What a graph is showing and playing, for the players, tests and the probe tool.
#pragma once

#include "platform/media/MediaTypes.h"

class IUnknown;

// The frame a video renderer shows: start and length of its own display
// interval (100-ns units) by its own time stamps, on the movie's timeline
// (0 is the first picture), also for the first frame after a seek into its
// middle (a seek to 5.5 s in a 25 fps movie shows the frame of 5.48 s, 0.04 s
// long).
struct ShownFrame {
  REFERENCE_TIME start = 0;
  REFERENCE_TIME duration = 0;
};

// How far after a position the frame shown for it may start (100-ns units):
// Matroska and WebM stamp whole milliseconds, rounded, and a frame stamped up
// to half a millisecond after a position is its frame there (FrameAligner.cpp).
// Elsewhere the frame shown starts at or before the position.
constexpr REFERENCE_TIME kRoundedStampSlack = 5000;

// From a graph (its first connected video renderer) or a video renderer
// filter. VFW_E_NOT_CONNECTED without a connected renderer, E_FAIL when no
// frame has been shown yet.
HRESULT GetShownFrame(IUnknown* graphOrRenderer, ShownFrame* frame);

// Whether a graph's video renderer (or the renderer filter) keeps its picture
// inside the place given to it within its window: S_OK when it does (also
// when it draws into no window), S_FALSE when it draws over the whole window
// whatever the place, VFW_E_NOT_CONNECTED without a connected renderer.
HRESULT GetPictureKeepsToItsPlace(IUnknown* graphOrRenderer);

// The amplitude (0..1) the audio renderer applies, from a graph (its first
// audio renderer) or an audio renderer filter.
HRESULT GetOutputAmplitude(IUnknown* graphOrRenderer, double* amplitude);

// Whether a graph (or an object of it) has stopped for good (its pipeline in
// GStreamer's NULL state) and whether it still uses a window (a video sink
// drawing into one, or events announced to one). For the graphs let go.
struct GraphActivity {
  bool stopped = false;
  bool usesWindow = false;
};
HRESULT GetGraphActivity(IUnknown* graphOrPart, GraphActivity* activity);

// Seeks of a graph that reached its pipeline since it was made.
HRESULT GetPipelineSeekCount(IUnknown* graphOrPart, int* seeks);

// The positions a graph is sought to are cut to whole `units` (100-ns units;
// the windowed player's are whole milliseconds, 10 000): a position less than
// one unit before a frame's start counts as that frame's start, so that a cue
// on it lands in the frame it names. 0 or 1: whole 100-ns units, the default.
HRESULT SetSeekResolution(IUnknown* graphOrPart, REFERENCE_TIME units);
