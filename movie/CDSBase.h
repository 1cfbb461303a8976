// What both players share behind CDS: the filter graph created with the
// player, the movie's path, the window that receives the pipeline's event
// notification (the movie pane) and the windowed player's open results.
//
// It provides ClearPath, and the windowed player's AttachWindow and Reset
// (the windowless player replaces those two). A failed graph creation leaves
// the graph null, and every operation that needs it then fails.
#pragma once

#include "movie/CDS.h"
#include "platform/media/GraphInterfaces.h"

class CDSBase : public CDS {
 public:
  ~CDSBase() override;  // ClearBase, then the graph is released
  CDSBase(const CDSBase&) = delete;
  CDSBase& operator=(const CDSBase&) = delete;

  void ClearPath() override;
  // Registers the window for WM_APP + 1 on the graph's event interface.
  bool AttachWindow(HWND window) override;
  // A fresh empty graph, attached again to the same window.
  bool Reset() override;

  // The path of the open movie ("" when none).
  const char* Path() const { return path; }
  // The graph (no reference added); null when its creation failed. The
  // windowless player builds its movie's graph in its graph player instead.
  IGraphBuilder* Graph() const { return graph; }

 protected:
  CDSBase();

  // Cancels the event registration and forgets the window and the movie.
  void ClearBase();
  // Copies a path that WidenPath accepted (at most 255 characters).
  void RememberPath(const char* movie);

  HWND notifyWindow = nullptr;
  IGraphBuilder* graph = nullptr;  // owned
  char path[256] = {};
  int nativeWidth = 0;
  int nativeHeight = 0;
  int windowWidth = 0;
  int windowHeight = 0;
  double frameRate = 0;
  double duration = 0;
  IMediaEventEx* events = nullptr;  // owned, while attached

 private:
  // S_OK and a new graph, or a failure and null.
  static HRESULT CreateGraph(IGraphBuilder** out);
};
