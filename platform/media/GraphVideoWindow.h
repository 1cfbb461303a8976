// IVideoWindow of a graph: puts the video of its renderer into a window of
// the program (the owner) at a place inside it.
#pragma once

#include "platform/media/GraphInterfaces.h"
#include "platform/media/RefCounted.h"

class FilterGraph;

class GraphVideoWindow final : public TearOff<IVideoWindow, FilterGraph> {
 public:
  explicit GraphVideoWindow(FilterGraph* graph);
  // E_NOINTERFACE when the graph has no video renderer.
  HRESULT put_Owner(HWND owner) override;
  // Kept for the record: the video is drawn straight into the owner.
  HRESULT put_WindowStyle(long style) override;
  HRESULT SetWindowPosition(long left, long top, long width, long height) override;
  HRESULT put_Visible(long visible) override;

 private:
  long style_ = 0;
  long visible_ = OATRUE;
};
