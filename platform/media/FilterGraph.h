// The filter graph: a GstPipeline with the filters added to it. It answers
// IGraphBuilder and IFilterGraph2 itself and IMediaControl, IMediaEventEx,
// IMediaSeeking, IBasicAudio, IBasicVideo and IVideoWindow through parts that
// share its references.
//
// A graph is built first (sources opened, pins connected to renderers) with
// all data held at the sources; the first state change or seek starts the
// renderers, then links the sources to them and lets the data go, and from
// then on it streams until it is released.
#pragma once

#include <gst/gst.h>

#include <memory>
#include <vector>

#include "platform/media/FirstPreroll.h"
#include "platform/media/GraphAudio.h"
#include "platform/media/GraphBus.h"
#include "platform/media/GraphControl.h"
#include "platform/media/GraphEvents.h"
#include "platform/media/GraphSeeking.h"
#include "platform/media/GraphVideo.h"
#include "platform/media/GraphVideoWindow.h"
#include "platform/media/GstPtr.h"
#include "platform/media/Pin.h"
#include "platform/media/RefCounted.h"

class AudioRendererFilter;
class MediaFilter;
class SourceFilter;
class VideoRendererFilter;

class FilterGraph final : public RefCounted<IFilterGraph2> {
 public:
  FilterGraph();

  HRESULT QueryInterface(REFIID iid, void** out) override;

  HRESULT AddFilter(IBaseFilter* filter, const wchar_t* name) override;
  // VFW_E_NOT_STOPPED for a connected filter once the graph has started.
  HRESULT RemoveFilter(IBaseFilter* filter) override;
  HRESULT RenderFile(const wchar_t* file, const wchar_t* playList) override;
  // One source per graph, before it starts (VFW_E_WRONG_STATE otherwise).
  HRESULT AddSourceFilter(const wchar_t* file, const wchar_t* filterName, IBaseFilter** out) override;
  // Without AM_RENDEREX_RENDERTOEXISTINGRENDERERS a missing renderer is
  // added (the automatic graph's video renderer or the audio renderer).
  HRESULT RenderEx(IPin* pin, DWORD flags, DWORD* context) override;

  // For the graph's parts and filters.
  GstElement* Pipeline() const { return pipeline_.get(); }
  GraphBus& Bus() { return *bus_; }
  GraphEvents& Events() { return events_; }
  GraphSeeking& Seeking() { return seeking_; }
  FirstPreroll& Preroll() { return preroll_; }
  HRESULT Activate();
  bool IsActive() const { return active_; }
  OAFilterState ReportedState() const { return reported_; }
  void SetReportedState(OAFilterState state) { reported_ = state; }
  // Let go for good (a graph the double open leaves behind): its pipeline
  // stops (NULL), and nothing of it uses a window any more; it keeps its
  // objects and answers every later state change or seek with
  // VFW_E_WRONG_STATE (Stop with S_OK: it is stopped).
  void Retire();
  bool IsRetired() const { return retired_; }
  // Whether a video renderer of it draws into a window, or its events are
  // announced to one.
  bool UsesWindow();
  SourceFilter* Source() const;
  VideoRendererFilter* ConnectedVideoRenderer() const;
  std::vector<AudioRendererFilter*> AudioRenderers() const;
  std::vector<VideoRendererFilter*> VideoRenderers() const;

 private:
  ~FilterGraph() override;
  // Deleted once its pipeline has stopped; a pipeline that does not stop
  // within kPipelineStopBound keeps the graph alive for good, since its
  // streaming threads still call into the graph's filters and bus handler.
  void Destroy() override;

  HRESULT ActivateFilters();
  bool Contains(MediaFilter* filter) const;
  void Join(MediaFilter* filter, const wchar_t* name);
  HRESULT RenderPin(Pin* pin, bool existingOnly);
  MediaFilter* FindRenderer(Pin::Kind kind) const;
  HRESULT AddDefaultRenderer(Pin::Kind kind, MediaFilter** out);

  GstPtr<GstElement> pipeline_;
  GraphEvents events_;
  FirstPreroll preroll_;
  std::unique_ptr<GraphBus> bus_;
  GraphControl control_;
  GraphSeeking seeking_;
  GraphAudio audio_;
  GraphVideo video_;
  GraphVideoWindow window_;
  std::vector<MediaFilter*> filters_;  // in the order added; one reference each
  bool active_ = false;
  bool retired_ = false;
  OAFilterState reported_ = State_Stopped;
};
