// The windowless player's engine: builds a filter graph for a movie with the
// chosen windowless video renderer and an audio renderer, and drives it.
//
// A plain class, owned by the CDSWindowless that created it. Its fields are
// the player's working state; the windowless player reads and sets them
// (state transitions, volume, the keep-graph flags).
#pragma once

#include <memory>
#include <optional>

#include "movie/BaseVideoRenderer.h"
#include "movie/GraphEventCallback.h"
#include "movie/PlayState.h"
#include "platform/media/GraphInterfaces.h"

// EVR, VMR-9, VMR-7: the windowless renderers, in the order they are tried.
constexpr int kRendererCandidateCount = 3;

class GraphPlayer {
 public:
  // window: the pane, both the window the video is clipped to and the one
  // that receives the event notification. keepGraphArmed: DoubleOpen as it is
  // when the graph player is created.
  GraphPlayer(HWND window, bool keepGraphArmed);
  ~GraphPlayer();  // TearDown
  GraphPlayer(const GraphPlayer&) = delete;
  GraphPlayer& operator=(const GraphPlayer&) = delete;

  // TearDown, then a new graph with its interfaces, notifying the event window.
  HRESULT BuildGraph();
  // Releases everything; state Closed. A kept graph is abandoned, not released.
  void TearDown();
  // BuildGraph, the file's source, RenderStreams and the volume, then the
  // first frame; Stopped on success. A renderer that installs but cannot show
  // the first frame fails like one that does not install: the movie is opened
  // again with the next candidate. fromCandidate: the first candidate tried.
  HRESULT OpenFile(const wchar_t* path, int fromCandidate = 0);
  // Connects every output of the source to the two renderers in the graph.
  HRESULT RenderStreams(IBaseFilter* source);
  // Media facts after OpenFile.
  HRESULT QueryMediaInfo(double* fps, int* width, int* height, double* seconds);
  // The frame rate from the video renderer's input connection (0 when none).
  HRESULT ReadFrameRate(double* fps);
  // Absolute seek; when stopped the new frame is shown and the state stays.
  HRESULT SeekTo(REFERENCE_TIME position);
  // Absolute seek of a paused pipeline that waits for nothing: the new frame
  // is decoded on the pipeline's threads (GetState tells when it is there).
  HRESULT SendTo(REFERENCE_TIME position);
  HRESULT DrainEvents(GraphEventCallback* callback);
  // Creates and installs the first video renderer that RendererMode allows
  // and that installs, from candidate firstCandidate on (RendererCandidates.cpp).
  HRESULT CreateVideoRenderer();

  PlayState state = PlayState::Closed;
  HWND videoWindow = nullptr;
  HWND eventWindow = nullptr;
  UINT eventMessage = WM_APP + 1;
  BOOL audioPresent = FALSE;
  long volume = 0;  // last attenuation set, hundredths of a dB

  IGraphBuilder* graph = nullptr;     // owned (unless kept, see keepGraph)
  IMediaControl* control = nullptr;   // owned
  IMediaEventEx* events = nullptr;    // owned
  IMediaSeeking* seeking = nullptr;   // owned
  IBasicAudio* audio = nullptr;       // owned
  std::unique_ptr<BaseVideoRenderer> videoRenderer;

  // DoubleOpen at creation; cleared when an EVR or VMR9 wrapper is created.
  bool keepGraphArmed = false;
  // Set by the first successful video sizing of an armed graph player; from
  // then on TearDown abandons the graph instead of releasing it.
  bool keepGraph = false;

  // The renderer candidates CreateVideoRenderer starts from, and the one it
  // installed (-1: none).
  int firstCandidate = 0;
  int installedCandidate = -1;
  // Where in the video window the picture goes from the first frame on; none:
  // the whole window (the player places it once it knows the size).
  std::optional<RECT> placement;

 private:
  HRESULT OpenWithRenderer(const wchar_t* path);
};
