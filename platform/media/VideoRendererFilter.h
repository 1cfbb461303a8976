// A video renderer filter: EVR, VMR-9 or VMR-7 (windowless, drawing into a
// window given to them) or the renderer of an automatic graph. Which
// GStreamer sink each one uses is a renderer setting (MediaSettings.h).
#pragma once

#include "platform/media/EvrDisplayControl.h"
#include "platform/media/EvrGetService.h"
#include "platform/media/MediaFilter.h"
#include "platform/media/MediaSettings.h"
#include "platform/media/StreamFacts.h"
#include "platform/media/VideoOutput.h"
#include "platform/media/VmrFilterConfig.h"
#include "platform/media/VmrWindowlessControl.h"

class VideoRendererFilter final : public MediaFilter {
 public:
  explicit VideoRendererFilter(MediaOutput which);

  // EVR answers IMFGetService, VMR-9 and VMR-7 their configuration and
  // windowless control versions; all answer IBaseFilter.
  HRESULT QueryInterface(REFIID iid, void** out) override;

  Role GetRole() const override { return Role::VideoRenderer; }
  std::vector<Pin*> Pins() override { return {&input_}; }
  bool CanRender(Pin::Kind kind) override;
  HRESULT PrepareInput(Pin** input) override;
  void LeaveGraph() override;
  HRESULT Activate() override;

  MediaOutput Which() const { return which_; }
  VideoOutput& Output() { return output_; }
  IMFVideoDisplayControl* DisplayControl() { return &display_; }

  // What the configuration and control interfaces do.
  HRESULT Configure();  // fails when the sink is missing or cannot open its display
  HRESULT SetClippingWindow(HWND window);
  HRESULT SetAspectMode(bool keepProportions);
  HRESULT PlaceVideo(const RECT* destination);
  HRESULT Repaint();
  // Size of the connected stream, read upstream of the sink (a sink may
  // negotiate the window's size instead). VFW_E_NOT_CONNECTED when unconnected.
  HRESULT NativeSize(VideoFacts* facts);

 private:
  ~VideoRendererFilter() override;

  MediaOutput which_;
  VideoOutput output_;
  Pin input_;
  VmrFilterConfig<IVMRFilterConfig> config7_;
  VmrFilterConfig<IVMRFilterConfig9> config9_;
  VmrWindowlessControl<IVMRWindowlessControl> control7_;
  VmrWindowlessControl<IVMRWindowlessControl9> control9_;
  EvrGetService service_;
  EvrDisplayControl display_;
};
