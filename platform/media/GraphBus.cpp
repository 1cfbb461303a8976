#include "platform/media/GraphBus.h"

#include <gst/video/videooverlay.h>

#include <cstring>

#include "platform/media/FirstPreroll.h"
#include "platform/media/FrameAligner.h"
#include "platform/media/GraphEvents.h"
#include "platform/media/MediaTypes.h"
#include "platform/media/VideoOutput.h"

GraphBus::GraphBus(GstElement* pipeline, GraphEvents* events, FirstPreroll* preroll)
    : pipeline_(pipeline), bus_(gst_element_get_bus(pipeline)), events_(events), preroll_(preroll) {
  gst_bus_set_sync_handler(bus_, &GraphBus::OnMessage, this, nullptr);
}

GraphBus::~GraphBus() {
  gst_bus_set_sync_handler(bus_, nullptr, nullptr, nullptr);
  gst_object_unref(bus_);
}

void GraphBus::SetErrorListener(BusErrorListener* listener) {
  std::lock_guard<std::mutex> hold(lock_);
  listener_ = listener;
}

GstBusSyncReply GraphBus::OnMessage(GstBus*, GstMessage* message, gpointer self) {
  static_cast<GraphBus*>(self)->Handle(message);
  gst_message_unref(message);
  return GST_BUS_DROP;
}

void GraphBus::Handle(GstMessage* message) {
  if (gst_is_video_overlay_prepare_window_handle_message(message)) {
    VideoOutput::AnswerWindowRequest(GST_ELEMENT(GST_MESSAGE_SRC(message)));
    return;
  }
  const GstMessageType type = GST_MESSAGE_TYPE(message);
  if (type == GST_MESSAGE_ASYNC_DONE && GST_MESSAGE_SRC(message) == GST_OBJECT(pipeline_)) {
    preroll_->Done(pipeline_);
    return;
  }
  if (type != GST_MESSAGE_EOS && type != GST_MESSAGE_ERROR) return;  // warnings are no errors
  if (type == GST_MESSAGE_ERROR && IsMootDecodeError(message)) return;
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (listener_ != nullptr) {
      if (type == GST_MESSAGE_ERROR) listener_->OnBusError();
      if (type == GST_MESSAGE_EOS) listener_->OnBusEnd();
      return;
    }
  }
  if (type == GST_MESSAGE_EOS) {
    events_->Queue(EC_COMPLETE, S_OK, 0);
  } else {
    preroll_->Abandon();  // a failed pipeline does not preroll: nothing waits for it
    events_->QueueFailure(E_FAIL, DescribeError(message));
  }
}

// A decoder that found nothing to decode while a seek's frame is still being
// looked for: the frame aligner seeks again from earlier, and that seek
// decodes (see AlignedSeekMayRetry).
bool GraphBus::IsMootDecodeError(GstMessage* message) const {
  GError* error = nullptr;
  gst_message_parse_error(message, &error, nullptr);
  const bool decode = error != nullptr && error->domain == GST_STREAM_ERROR && error->code == GST_STREAM_ERROR_DECODE;
  if (error != nullptr) g_error_free(error);
  return decode && AlignedSeekMayRetry(pipeline_);
}

std::string DescribeError(GstMessage* message) {
  GError* error = nullptr;
  gchar* debug = nullptr;
  gst_message_parse_error(message, &error, &debug);
  std::string text = error != nullptr && error->message != nullptr ? error->message : "Unknown error.";
  // GStreamer's general "Internal data stream error." says why only in its
  // debug text: "... streaming stopped, reason not-negotiated (-4)".
  const char* reason = debug != nullptr ? std::strstr(debug, "reason ") : nullptr;
  if (reason != nullptr) {
    reason += std::strlen("reason ");
    const char* end = std::strchr(reason, ' ');
    text += " (" + std::string(reason, end != nullptr ? static_cast<std::size_t>(end - reason) : std::strlen(reason)) + ")";
  }
  if (error != nullptr) g_error_free(error);
  g_free(debug);
  return text;
}
