#include "platform/media/VideoOutput.h"

#include <gst/video/videooverlay.h>

#include "platform/media/BinElements.h"
#include "platform/media/OutputElement.h"

namespace {

GQuark OutputQuark() { return g_quark_from_static_string("velta-video-output"); }

// A sink that would open a window of its own when given none: an overlay
// sink, or an auto-plugging video sink bin.
bool MakesOwnWindow(GstElement* sink) {
  if (GST_IS_VIDEO_OVERLAY(sink)) return true;
  GstElementFactory* factory = gst_element_get_factory(sink);
  if (!GST_IS_BIN(sink) || factory == nullptr) return false;
  const char* klass = gst_element_factory_get_metadata(factory, GST_ELEMENT_METADATA_KLASS);
  return klass != nullptr && g_strrstr(klass, "Sink") != nullptr && g_strrstr(klass, "Video") != nullptr;
}

}  // namespace

VideoOutput::VideoOutput(MediaOutput which) : which_(which) {}

VideoOutput::~VideoOutput() {
  if (bin_ != nullptr) {
    gst_element_set_state(bin_.get(), GST_STATE_NULL);
    g_object_set_qdata(G_OBJECT(bin_.get()), OutputQuark(), nullptr);
  }
}

HRESULT VideoOutput::Probe() {
  if (probe_ == ProbeState::NotRun) {
    GstPtr<GstElement> sink = CreateOutputElement(GetMediaOutputElement(which_));
    bool opens = false;
    if (sink != nullptr) {
      opens = gst_element_set_state(sink.get(), GST_STATE_READY) != GST_STATE_CHANGE_FAILURE;
      gst_element_set_state(sink.get(), GST_STATE_NULL);
    }
    probe_ = opens ? ProbeState::Passed : ProbeState::Failed;
    if (opens) probed_ = std::move(sink);
  }
  return probe_ == ProbeState::Passed ? S_OK : E_FAIL;
}

void VideoOutput::SetWindow(std::uintptr_t window) {
  window_.store(window);
  if (window == 0) return;
  GstPtr<GstElement> overlay(FindOverlay(sink_));
  if (overlay != nullptr) ApplyOverlay(overlay.get());
}

void VideoOutput::ForgetWindow() {
  window_.store(0);
  GstPtr<GstElement> overlay(FindOverlay(sink_));
  if (overlay != nullptr) gst_video_overlay_set_window_handle(GST_VIDEO_OVERLAY(overlay.get()), 0);
}

void VideoOutput::SetDestination(const RECT* destination) {
  {
    std::lock_guard<std::mutex> hold(lock_);
    hasDestination_ = destination != nullptr;
    if (destination != nullptr) destination_ = *destination;
  }
  GstPtr<GstElement> overlay(FindOverlay(sink_));
  if (overlay == nullptr) return;
  ApplyOverlay(overlay.get());
  gst_video_overlay_expose(GST_VIDEO_OVERLAY(overlay.get()));
}

void VideoOutput::SetKeepAspect(bool keep) {
  keepAspect_.store(keep);
  if (bin_ == nullptr) return;
  VisitElementsIn(GST_BIN(bin_.get()), [keep](GstElement* element) {
    SetIfPresent(element, "force-aspect-ratio", keep);
    return true;
  });
}

void VideoOutput::Expose() {
  GstPtr<GstElement> overlay(FindOverlay(sink_));
  if (overlay == nullptr) return;
  // The place again before every redraw. The GL sink makes its drawing window
  // at the top level and resizes it to the pane before moving it in; under a
  // window manager that resize is the manager's to carry out, and it may do
  // so after the sink has taken the place given (a first movie drawn in a
  // square in a 16:9 pane, until the next size change).
  ApplyOverlay(overlay.get());
  gst_video_overlay_expose(GST_VIDEO_OVERLAY(overlay.get()));
}

HRESULT VideoOutput::CreateBin() {
  if (bin_ != nullptr) return S_OK;
  GstPtr<GstElement> bin = AdoptElement(gst_bin_new(nullptr));
  GstElement* convert = gst_element_factory_make("videoconvert", nullptr);
  GstElement* scale = gst_element_factory_make("videoscale", nullptr);
  if (convert == nullptr || scale == nullptr) {
    if (convert != nullptr) gst_object_unref(gst_object_ref_sink(convert));
    if (scale != nullptr) gst_object_unref(gst_object_ref_sink(scale));
    return E_FAIL;
  }
  gst_bin_add_many(GST_BIN(bin.get()), convert, scale, nullptr);
  gst_element_link(convert, scale);
  GstPtr<GstPad> target(gst_element_get_static_pad(convert, "sink"));
  GstPad* ghost = gst_ghost_pad_new("sink", target.get());
  gst_element_add_pad(bin.get(), ghost);
  g_object_set_qdata(G_OBJECT(bin.get()), OutputQuark(), this);
  g_signal_connect(bin.get(), "deep-element-added", G_CALLBACK(&VideoOutput::OnElementAdded), this);
  scale_ = scale;
  sinkPad_ = ghost;
  bin_ = std::move(bin);
  return S_OK;
}

HRESULT VideoOutput::Complete() {
  if (bin_ == nullptr) return E_UNEXPECTED;
  if (sink_ != nullptr) return S_OK;
  GstPtr<GstElement> sink = probed_ != nullptr ? std::move(probed_)
                                               : CreateOutputElement(GetMediaOutputElement(which_));
  if (sink == nullptr) return E_FAIL;
  if (Window() == 0 && MakesOwnWindow(sink.get())) {
    sink = CreateOutputElement(kOffScreenSink);
    if (sink == nullptr) return E_FAIL;
  }
  GstPtr<GstElement> overlay(FindOverlay(sink.get()));
  if (overlay != nullptr) ApplyOverlay(overlay.get());
  // Added before being linked so that deep-element-added sets its aspect mode.
  gst_bin_add(GST_BIN(bin_.get()), sink.get());
  if (!gst_element_link(scale_, sink.get())) {
    gst_bin_remove(GST_BIN(bin_.get()), sink.get());
    return E_FAIL;
  }
  sink_ = sink.get();
  return S_OK;
}

GstSample* VideoOutput::LastSample() const { return FindLastSample(sink_); }

void VideoOutput::OnElementAdded(GstBin*, GstBin*, GstElement* element, gpointer self) {
  SetIfPresent(element, "force-aspect-ratio", static_cast<VideoOutput*>(self)->keepAspect_.load());
}

void VideoOutput::ApplyOverlay(GstElement* overlay) {
  // The picture takes no input: a sink handling events selects keys and
  // clicks on its window, so with the pointer over the picture Escape and
  // the arrows would go to the sink instead of the program. Set before the
  // window handle, which is when a sink makes its own window.
  gst_video_overlay_handle_events(GST_VIDEO_OVERLAY(overlay), FALSE);
  const std::uintptr_t window = Window();
  if (window == 0) return;
  gst_video_overlay_set_window_handle(GST_VIDEO_OVERLAY(overlay), static_cast<guintptr>(window));
  std::lock_guard<std::mutex> hold(lock_);
  // A sink without places answers false and draws over the whole window.
  if (hasDestination_) {
    keepsToPlace_.store(gst_video_overlay_set_render_rectangle(GST_VIDEO_OVERLAY(overlay), destination_.left,
                                                               destination_.top, destination_.Width(),
                                                               destination_.Height()));
  } else {
    keepsToPlace_.store(gst_video_overlay_set_render_rectangle(GST_VIDEO_OVERLAY(overlay), 0, 0, -1, -1));
  }
}

void VideoOutput::AnswerWindowRequest(GstElement* source) {
  GstObject* object = GST_OBJECT(gst_object_ref(source));
  while (object != nullptr) {
    auto* output = static_cast<VideoOutput*>(g_object_get_qdata(G_OBJECT(object), OutputQuark()));
    if (output != nullptr) {
      if (GST_IS_VIDEO_OVERLAY(source)) output->ApplyOverlay(source);
      gst_object_unref(object);
      return;
    }
    GstObject* parent = gst_object_get_parent(object);
    gst_object_unref(object);
    object = parent;
  }
}
