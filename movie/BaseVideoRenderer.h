// A windowless video renderer in the graph player's filter graph: it adds its
// renderer to the graph, draws into the movie pane, places and repaints the
// picture and reports the native video size. EVR, VMR9 and VMR7 derive from
// it; the graph player owns one (or none).
#pragma once

#include "platform/core/WinTypes.h"
#include "platform/media/GraphInterfaces.h"

class BaseVideoRenderer {
 public:
  BaseVideoRenderer(const BaseVideoRenderer&) = delete;
  BaseVideoRenderer& operator=(const BaseVideoRenderer&) = delete;
  virtual ~BaseVideoRenderer();                                          // slot 0

  // Whether the renderer is configured and still in the graph.
  virtual bool HasVideo() = 0;                                          // slot 1
  // Adds the renderer to the graph, windowless, clipped to the window.
  virtual HRESULT Install(IGraphBuilder* graph, HWND window) = 0;        // slot 2
  // Takes the renderer out of the graph when nothing connected to it.
  virtual HRESULT DropIfUnconnected(IGraphBuilder* graph) = 0;          // slot 3
  // Shows the whole picture in the destination (null: the window's client
  // area), keeping its proportions.
  virtual HRESULT PlaceVideo(HWND window, const RECT* destination) = 0;  // slot 4
  virtual HRESULT PaintVideo(HWND window, HDC dc) = 0;                  // slot 5
  virtual HRESULT OnDisplayChange() = 0;                                // slot 6
  // E_UNEXPECTED when the wrapper has no video.
  virtual HRESULT GetNativeSize(long* width, long* height) = 0;          // slot 7

  // "EVR", "VMR9" or "VMR7".
  const char* Name() const { return name; }
  // The renderer filter in the graph (no reference added); null until Install
  // keeps it, and again after an EVR is dropped.
  IBaseFilter* Filter() const { return filter; }

 protected:
  explicit BaseVideoRenderer(const char* shortName);

  IBaseFilter* filter = nullptr;  // one reference, owned
  char name[256] = {};
};
