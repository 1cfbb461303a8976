#include "platform/media/AvDecoder.h"

#include <gst/video/gstvideodecoder.h>
#include <gst/video/video.h>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>

#include "platform/media/AvFrameBuffer.h"
#include "platform/media/DecoderThreads.h"
#include "platform/media/FedFrames.h"
#include "platform/media/FrameSuccession.h"
#include "platform/media/UnseenFrameSkip.h"

namespace {

std::atomic<std::uint64_t> picturesReceived{0};
std::atomic<std::uint64_t> framesFed{0};
std::atomic<std::uint64_t> seeksGoneOn{0};

// What the output caps were made from: a picture that differs renegotiates.
struct OutputShape {
  int format = -1;
  int width = 0;
  int height = 0;
  AVRational aspect{0, 1};
  bool interlaced = false;
  int range = AVCOL_RANGE_UNSPECIFIED;

  bool operator==(const OutputShape& other) const {
    return format == other.format && width == other.width && height == other.height &&
           av_cmp_q(aspect, other.aspect) == 0 && interlaced == other.interlaced && range == other.range;
  }
};

// Whether a frame still to come can start before a frame waiting here, read
// from the decoding time stamps (NextFrameKnown). Since the last flush.
struct EntryOrder {
  bool kept = true;  // every frame: both time stamps, decoding times rising, shown no earlier than decoded
  GstClockTime latestDecoding = GST_CLOCK_TIME_NONE;
  GstClockTime latestUnseenStart = GST_CLOCK_TIME_NONE;  // of the frames never handed back
};

// The streaming thread's own, but for `succession` (set as the decoder is linked).
struct DecoderState {
  AVCodecContext* context = nullptr;
  AVFrame* picture = nullptr;
  GstVideoCodecState* input = nullptr;
  OutputShape shape;
  bool wrapPictures = false;  // the renderer reads frames with padded rows
  EntryOrder order;
  FedFrames fed;
  gint maxThreads = 0;     // "max-threads": 0 leaves the count to DecodingThreadCount
  bool flushKept = false;  // FFmpeg not flushed yet: the seek's first frame decides (FedFrames.h)
  bool goingOn = false;    // feeding FFmpeg only the frames it has not had
  std::mutex lock;
  std::shared_ptr<FrameSuccession> succession;
};

}  // namespace

extern "C" {

struct VeltaAvDecoder {
  GstVideoDecoder parent;
  DecoderState* state;
};

struct VeltaAvDecoderClass {
  GstVideoDecoderClass parentClass;
};

G_DEFINE_TYPE(VeltaAvDecoder, velta_av_decoder, GST_TYPE_VIDEO_DECODER)

}  // extern "C"

namespace {

// The plugin's decoders take these stream formats; the depths and chroma
// formats are the ones whose pictures AvFrameBuffer hands on.
GstStaticPadTemplate sinkTemplate = GST_STATIC_PAD_TEMPLATE(
    "sink", GST_PAD_SINK, GST_PAD_ALWAYS,
    GST_STATIC_CAPS("video/x-h264, alignment=(string)au, stream-format=(string){ avc, byte-stream }, "
                    "chroma-format=(string){ 4:2:0, 4:2:2, 4:4:4 }, bit-depth-luma=(uint){ 8, 10, 12 }; "
                    "video/x-h265, alignment=(string)au, stream-format=(string){ hvc1, hev1, byte-stream }, "
                    "chroma-format=(string){ 4:2:0, 4:2:2, 4:4:4 }, bit-depth-luma=(uint){ 8, 10, 12 }; "
                    "video/x-vp9, alignment=(string)super-frame, codec-alpha=(boolean)false, "
                    "chroma-format=(string){ 4:2:0, 4:2:2, 4:4:4 }, bit-depth-luma=(uint){ 8, 10, 12 }"));
GstStaticPadTemplate srcTemplate = GST_STATIC_PAD_TEMPLATE("src", GST_PAD_SRC, GST_PAD_ALWAYS,
                                                           GST_STATIC_CAPS("video/x-raw"));

DecoderState* StateOf(GstVideoDecoder* decoder) { return reinterpret_cast<VeltaAvDecoder*>(decoder)->state; }

void CloseCodec(DecoderState* self) {
  avcodec_free_context(&self->context);
  self->fed.Restart();
  self->flushKept = false;
  self->goingOn = false;
  if (self->input != nullptr) gst_video_codec_state_unref(self->input);
  self->input = nullptr;
  self->shape = OutputShape{};
}

AVCodecID CodecOf(const GstCaps* caps) {
  const gchar* name = gst_structure_get_name(gst_caps_get_structure(caps, 0));
  if (g_str_equal(name, "video/x-h264")) return AV_CODEC_ID_H264;
  if (g_str_equal(name, "video/x-h265")) return AV_CODEC_ID_HEVC;
  if (g_str_equal(name, "video/x-vp9")) return AV_CODEC_ID_VP9;
  return AV_CODEC_ID_NONE;
}

// The stream's parameter sets, as the container carries them (avcC, hvcC).
bool SetExtradata(AVCodecContext* context, const GstCaps* caps) {
  const GValue* value = gst_structure_get_value(gst_caps_get_structure(caps, 0), "codec_data");
  if (value == nullptr || !GST_VALUE_HOLDS_BUFFER(value)) return true;
  GstMapInfo map;
  if (!gst_buffer_map(gst_value_get_buffer(value), &map, GST_MAP_READ)) return false;
  context->extradata = static_cast<uint8_t*>(av_mallocz(map.size + AV_INPUT_BUFFER_PADDING_SIZE));
  if (context->extradata != nullptr) {
    std::memcpy(context->extradata, map.data, map.size);
    context->extradata_size = static_cast<int>(map.size);
  }
  gst_buffer_unmap(gst_value_get_buffer(value), &map);
  return context->extradata != nullptr;
}

// Opened as the FFmpeg plugin opens its decoders for a file: frame and
// slice threads, its error recognition.
bool OpenCodec(DecoderState* self, const GstCaps* caps) {
  const AVCodec* codec = avcodec_find_decoder(CodecOf(caps));
  if (codec == nullptr) return false;
  self->context = avcodec_alloc_context3(codec);
  if (self->context == nullptr || !SetExtradata(self->context, caps)) return false;
  self->context->thread_count = self->maxThreads > 0 ? self->maxThreads : DecodingThreadCount();
  self->context->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
  self->context->err_recognition = AV_EF_CRCCHECK;
  return avcodec_open2(self->context, codec, nullptr) == 0;
}

GstFlowReturn Drain(GstVideoDecoder* decoder);

gboolean SetFormat(GstVideoDecoder* decoder, GstVideoCodecState* state) {
  DecoderState* self = StateOf(decoder);
  // New caps that differ only in rate keep the decoder and what it holds.
  if (self->context != nullptr && self->input != nullptr) {
    GstCaps* before = gst_caps_copy(self->input->caps);
    GstCaps* now = gst_caps_copy(state->caps);
    gst_structure_remove_field(gst_caps_get_structure(before, 0), "framerate");
    gst_structure_remove_field(gst_caps_get_structure(now, 0), "framerate");
    const bool same = gst_caps_is_equal(before, now);
    gst_caps_unref(before);
    gst_caps_unref(now);
    if (same) {
      gst_video_codec_state_unref(self->input);
      self->input = gst_video_codec_state_ref(state);
      return TRUE;
    }
    Drain(decoder);
  }
  CloseCodec(self);
  if (!OpenCodec(self, state->caps)) {
    CloseCodec(self);
    return FALSE;
  }
  self->input = gst_video_codec_state_ref(state);
  return TRUE;
}

// The colours as the stream's caps say, else as the picture says, else the
// usual ones for its size.
void SetColours(GstVideoInfo* info, const AVFrame* picture) {
  GstVideoInfo usual;
  gst_video_info_set_format(&usual, GST_VIDEO_INFO_FORMAT(info), GST_VIDEO_INFO_WIDTH(info),
                            GST_VIDEO_INFO_HEIGHT(info));
  GstVideoColorimetry& colours = info->colorimetry;
  if (colours.matrix == GST_VIDEO_COLOR_MATRIX_UNKNOWN)
    colours.matrix = gst_video_color_matrix_from_iso(picture->colorspace);
  if (colours.primaries == GST_VIDEO_COLOR_PRIMARIES_UNKNOWN)
    colours.primaries = gst_video_color_primaries_from_iso(picture->color_primaries);
  if (colours.transfer == GST_VIDEO_TRANSFER_UNKNOWN)
    colours.transfer = gst_video_transfer_function_from_iso(picture->color_trc);
  if (picture->color_range == AVCOL_RANGE_JPEG) colours.range = GST_VIDEO_COLOR_RANGE_0_255;
  if (picture->color_range == AVCOL_RANGE_MPEG) colours.range = GST_VIDEO_COLOR_RANGE_16_235;
  if (colours.matrix == GST_VIDEO_COLOR_MATRIX_UNKNOWN) colours.matrix = usual.colorimetry.matrix;
  if (colours.primaries == GST_VIDEO_COLOR_PRIMARIES_UNKNOWN) colours.primaries = usual.colorimetry.primaries;
  if (colours.transfer == GST_VIDEO_TRANSFER_UNKNOWN) colours.transfer = usual.colorimetry.transfer;
  if (colours.range == GST_VIDEO_COLOR_RANGE_UNKNOWN) colours.range = usual.colorimetry.range;
}

// Output caps for the picture's format, size, aspect and interlacing, made
// again only when one of them changes.
bool Negotiate(GstVideoDecoder* decoder, const AVFrame* picture) {
  DecoderState* self = StateOf(decoder);
  OutputShape shape;
  shape.format = picture->format;
  shape.width = picture->width;
  shape.height = picture->height;
  shape.aspect = picture->sample_aspect_ratio;
  shape.interlaced = picture->interlaced_frame != 0 ||
                     GST_VIDEO_INFO_INTERLACE_MODE(&self->input->info) != GST_VIDEO_INTERLACE_MODE_PROGRESSIVE;
  shape.range = picture->color_range;
  if (shape == self->shape) return true;
  const GstVideoFormat format = GstFormatOfAvPixels(picture->format);
  if (format == GST_VIDEO_FORMAT_UNKNOWN) {
    GST_ELEMENT_ERROR(decoder, STREAM, DECODE, ("The movie's pictures are in a format that cannot be shown."),
                      ("FFmpeg pixel format %d", picture->format));
    return false;
  }
  GstVideoCodecState* output =
      gst_video_decoder_set_output_state(decoder, format, picture->width, picture->height, self->input);
  if (shape.aspect.num > 0 && shape.aspect.den > 0) {
    output->info.par_n = shape.aspect.num;
    output->info.par_d = shape.aspect.den;
  }
  if (shape.interlaced) GST_VIDEO_INFO_INTERLACE_MODE(&output->info) = GST_VIDEO_INTERLACE_MODE_MIXED;
  // FFmpeg decodes one view; the stream's caps may say "mono" all the same.
  GST_VIDEO_INFO_MULTIVIEW_MODE(&output->info) = GST_VIDEO_MULTIVIEW_MODE_NONE;
  GST_VIDEO_INFO_MULTIVIEW_FLAGS(&output->info) = GST_VIDEO_MULTIVIEW_FLAGS_NONE;
  SetColours(&output->info, picture);
  gst_video_codec_state_unref(output);
  if (!gst_video_decoder_negotiate(decoder)) return false;
  self->shape = shape;
  return true;
}

gboolean DecideAllocation(GstVideoDecoder* decoder, GstQuery* query) {
  DecoderState* self = StateOf(decoder);
  self->wrapPictures = gst_query_find_allocation_meta(query, GST_VIDEO_META_API_TYPE, nullptr) != FALSE;
  return GST_VIDEO_DECODER_CLASS(velta_av_decoder_parent_class)->decide_allocation(decoder, query);
}

// FFmpeg hands pictures back in display order: a frame still waiting that
// entered before this one and starts before it was left out by FFmpeg (a
// frame nothing refers to, skipped while late, or one it could not decode).
void ReleaseLeftOut(GstVideoDecoder* decoder, const GstVideoCodecFrame* shown) {
  if (!GST_CLOCK_TIME_IS_VALID(shown->pts)) return;
  GList* frames = gst_video_decoder_get_frames(decoder);
  for (GList* item = frames; item != nullptr; item = item->next) {
    auto* frame = static_cast<GstVideoCodecFrame*>(item->data);
    if (frame != shown && frame->system_frame_number < shown->system_frame_number &&
        GST_CLOCK_TIME_IS_VALID(frame->pts) && frame->pts < shown->pts) {
      gst_video_decoder_release_frame(decoder, frame);  // takes the list's reference given to us
    } else {
      gst_video_codec_frame_unref(frame);
    }
  }
  g_list_free(frames);
}

// Where the frame after `frame` starts, once no frame still to come can
// start before it; GST_CLOCK_TIME_NONE until then. FFmpeg hands frames back
// in the order shown, so the frames that start after `frame` are all still
// waiting here, and the earliest of them is the next one unless a frame yet
// to enter starts earlier. None can once a frame has entered whose decoding
// time is at or past that start: frames enter in decoding order and none is
// shown before it is decoded. Worked example, 40 ms frames with two B frames
// between the others: they enter shown at 80, 200, 120, 160, 320 ms and
// decoded at 0, 40, 80, 120, 160 ms. When the frame shown at 120 comes back,
// the one at 160 is the earliest waiting after it; with the frame decoded at
// 120 ms the latest in, a frame to come could still be decoded and shown at
// 140 ms, but once the frame decoded at 160 ms is in, none can start before
// 160: that is the next start.
GstClockTime NextFrameKnown(GstVideoDecoder* decoder, const GstVideoCodecFrame* frame) {
  const EntryOrder& order = StateOf(decoder)->order;
  if (!order.kept || !GST_CLOCK_TIME_IS_VALID(frame->pts)) return GST_CLOCK_TIME_NONE;
  if (GST_CLOCK_TIME_IS_VALID(order.latestUnseenStart) && order.latestUnseenStart >= frame->pts) {
    return GST_CLOCK_TIME_NONE;  // a frame left out might have been the next
  }
  GstClockTime next = GST_CLOCK_TIME_NONE;
  GList* frames = gst_video_decoder_get_frames(decoder);
  for (GList* item = frames; item != nullptr; item = item->next) {
    auto* waiting = static_cast<GstVideoCodecFrame*>(item->data);
    if (waiting != frame && GST_CLOCK_TIME_IS_VALID(waiting->pts) && waiting->pts > frame->pts &&
        (next == GST_CLOCK_TIME_NONE || waiting->pts < next)) {
      next = waiting->pts;
    }
  }
  g_list_free_full(frames, reinterpret_cast<GDestroyNotify>(gst_video_codec_frame_unref));
  return next != GST_CLOCK_TIME_NONE && order.latestDecoding >= next ? next : GST_CLOCK_TIME_NONE;
}

// Tells the frame aligner where the next frame starts, when known, before
// the frame reaches it.
void NoteNextFrame(GstVideoDecoder* decoder, const GstVideoCodecFrame* frame) {
  DecoderState* self = StateOf(decoder);
  std::shared_ptr<FrameSuccession> succession;
  {
    std::lock_guard<std::mutex> hold(self->lock);
    succession = self->succession;
  }
  if (succession == nullptr) return;
  const GstClockTime next = NextFrameKnown(decoder, frame);
  if (next != GST_CLOCK_TIME_NONE) succession->Follows(frame->pts, next);
}

// Notes the frame's time stamps as it enters.
void Entered(EntryOrder& order, const GstVideoCodecFrame* frame) {
  if (!GST_CLOCK_TIME_IS_VALID(frame->pts) || !GST_CLOCK_TIME_IS_VALID(frame->dts) || frame->pts < frame->dts ||
      (GST_CLOCK_TIME_IS_VALID(order.latestDecoding) && frame->dts < order.latestDecoding)) {
    order.kept = false;
    return;
  }
  order.latestDecoding = frame->dts;
}

GstFlowReturn HandOn(GstVideoDecoder* decoder, GstVideoCodecFrame* frame, const AVFrame* picture) {
  DecoderState* self = StateOf(decoder);
  self->fed.HandedBack(frame->pts, frame->duration);  // FFmpeg has, whatever comes of it here
  GstVideoCodecState* output = gst_video_decoder_get_output_state(decoder);
  GstFlowReturn result = GST_FLOW_OK;
  GstBuffer* wrapped = self->wrapPictures ? WrapAvFrame(picture, output->info) : nullptr;
  if (wrapped != nullptr) {
    frame->output_buffer = wrapped;
  } else {
    result = gst_video_decoder_allocate_output_frame(decoder, frame);
    if (result == GST_FLOW_OK && !CopyAvFrame(picture, frame->output_buffer, output->info)) result = GST_FLOW_ERROR;
  }
  gst_video_codec_state_unref(output);
  if (result != GST_FLOW_OK) {
    gst_video_decoder_drop_frame(decoder, frame);
    return result;
  }
  if ((picture->flags & AV_FRAME_FLAG_CORRUPT) != 0) GST_BUFFER_FLAG_SET(frame->output_buffer, GST_BUFFER_FLAG_CORRUPTED);
  if (picture->interlaced_frame != 0) {
    GST_BUFFER_FLAG_SET(frame->output_buffer, GST_VIDEO_BUFFER_FLAG_INTERLACED);
    if (picture->top_field_first != 0) GST_BUFFER_FLAG_SET(frame->output_buffer, GST_VIDEO_BUFFER_FLAG_TFF);
  }
  NoteNextFrame(decoder, frame);
  return gst_video_decoder_finish_frame(decoder, frame);
}

// The frame waiting here that starts at `start`, with a reference; nullptr if none.
GstVideoCodecFrame* WaitingFrameStarting(GstVideoDecoder* decoder, GstClockTime start) {
  if (!GST_CLOCK_TIME_IS_VALID(start)) return nullptr;
  GstVideoCodecFrame* found = nullptr;
  GList* frames = gst_video_decoder_get_frames(decoder);
  for (GList* item = frames; item != nullptr; item = item->next) {
    auto* frame = static_cast<GstVideoCodecFrame*>(item->data);
    if (found == nullptr && frame->pts == start) {
      found = frame;
    } else {
      gst_video_codec_frame_unref(frame);
    }
  }
  g_list_free(frames);
  return found;
}

// Hands on every picture FFmpeg has ready.
GstFlowReturn ReceivePictures(GstVideoDecoder* decoder) {
  DecoderState* self = StateOf(decoder);
  for (;;) {
    const int received = avcodec_receive_frame(self->context, self->picture);
    if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return GST_FLOW_OK;
    if (received < 0) {
      self->fed.Spoil();
      GstFlowReturn result = GST_FLOW_OK;
      GST_VIDEO_DECODER_ERROR(decoder, 1, STREAM, DECODE, (nullptr), ("FFmpeg could not decode a picture"), result);
      return result;
    }
    ++picturesReceived;
    // The picture's time stamp is the number of the frame it came from; a
    // frame fed before a seek that FFmpeg went on from came again as
    // another, with the same start.
    const auto number = static_cast<std::uint32_t>(self->picture->pts);
    GstClockTime start = GST_CLOCK_TIME_NONE;
    GstClockTime duration = GST_CLOCK_TIME_NONE;
    const bool known = self->fed.Find(number, &start, &duration);
    GstVideoCodecFrame* frame = gst_video_decoder_get_frame(decoder, static_cast<int>(number));
    if (frame == nullptr) frame = WaitingFrameStarting(decoder, start);
    if (frame == nullptr) {  // released meanwhile (it ends before the segment)
      if (known) {
        self->fed.HandedBack(start, duration);
      } else {
        self->fed.Spoil();
      }
      av_frame_unref(self->picture);
      continue;
    }
    ReleaseLeftOut(decoder, frame);
    GstFlowReturn result = GST_FLOW_NOT_NEGOTIATED;
    if (Negotiate(decoder, self->picture)) {
      result = HandOn(decoder, frame, self->picture);
    } else {
      self->fed.Spoil();
      gst_video_decoder_drop_frame(decoder, frame);
    }
    av_frame_unref(self->picture);
    if (result != GST_FLOW_OK) return result;
  }
}

// Late while playing (the renderer's reports say so): what nothing refers
// to is left out, as the FFmpeg plugin does.
bool Late(GstVideoDecoder* decoder, GstVideoCodecFrame* frame) {
  const GstClockTimeDiff slack = gst_video_decoder_get_max_decode_time(decoder, frame);
  return slack != G_MAXINT64 && slack <= 0;
}

// Notes a frame that ends before the segment, so never handed on.
void NoteUnseen(DecoderState* self, const GstVideoCodecFrame* frame) {
  NoteUnseenFrameSkipped();
  GstClockTime& latest = self->order.latestUnseenStart;
  if (!GST_CLOCK_TIME_IS_VALID(latest) || frame->pts > latest) latest = frame->pts;
}

// A frame FFmpeg has had before the seek it goes on with: not fed again.
// FFmpeg hands it back as it goes on, unless it has handed it back already
// or the frame ends before the segment.
GstFlowReturn Refed(GstVideoDecoder* decoder, GstVideoCodecFrame* frame) {
  DecoderState* self = StateOf(decoder);
  Entered(self->order, frame);
  const bool unseen = EndsBeforeSegment(frame->pts, frame->duration, decoder->input_segment);
  if (unseen) NoteUnseen(self, frame);
  if (unseen || !self->fed.MayHandBack(frame->pts)) {
    gst_video_decoder_release_frame(decoder, frame);
  } else {
    gst_video_codec_frame_unref(frame);
  }
  return GST_FLOW_OK;
}

// The first frame after a flush decides whether FFmpeg goes on from where it
// was (FedFrames.h) or starts afresh.
void GoOnOrStartAfresh(GstVideoDecoder* decoder, const GstVideoCodecFrame* frame) {
  DecoderState* self = StateOf(decoder);
  self->flushKept = false;
  self->goingOn = self->fed.CanGoOn(frame->pts, frame->dts, GST_VIDEO_CODEC_FRAME_IS_SYNC_POINT(frame),
                                    decoder->input_segment);
  if (self->goingOn) {
    ++seeksGoneOn;
    return;
  }
  avcodec_flush_buffers(self->context);
  self->fed.Restart();
}

GstFlowReturn HandleFrame(GstVideoDecoder* decoder, GstVideoCodecFrame* frame) {
  DecoderState* self = StateOf(decoder);
  if (self->context == nullptr) {
    gst_video_decoder_drop_frame(decoder, frame);
    return GST_FLOW_NOT_NEGOTIATED;
  }
  if (self->flushKept) GoOnOrStartAfresh(decoder, frame);
  if (self->goingOn) {
    if (self->fed.HasHad(frame->dts)) return Refed(decoder, frame);
    self->goingOn = false;  // FFmpeg has not had this one: fed from here on
  }
  AVPacket* packet = av_packet_alloc();
  GstMapInfo map;
  if (packet == nullptr || !gst_buffer_map(frame->input_buffer, &map, GST_MAP_READ)) {
    av_packet_free(&packet);
    self->fed.Spoil();  // a frame FFmpeg never had
    gst_video_decoder_drop_frame(decoder, frame);
    return GST_FLOW_ERROR;
  }
  // FFmpeg reads past the end of a packet: it gets a padded copy of its own.
  const bool copied = av_new_packet(packet, static_cast<int>(map.size)) == 0;
  if (copied) std::memcpy(packet->data, map.data, map.size);
  gst_buffer_unmap(frame->input_buffer, &map);
  if (!copied) {
    av_packet_free(&packet);
    self->fed.Spoil();
    gst_video_decoder_drop_frame(decoder, frame);
    return GST_FLOW_ERROR;
  }
  packet->pts = frame->system_frame_number;
  if (GST_VIDEO_CODEC_FRAME_IS_SYNC_POINT(frame)) packet->flags |= AV_PKT_FLAG_KEY;
  // A frame that ends before the seek's segment is decoded for the frames
  // that refer to it, if any, and never handed back.
  Entered(self->order, frame);
  const bool unseen = EndsBeforeSegment(frame->pts, frame->duration, decoder->input_segment);
  if (unseen) {
    packet->flags |= AV_PKT_FLAG_DISCARD;
    NoteUnseen(self, frame);
  }
  const bool late = !unseen && Late(decoder, frame);
  self->context->skip_frame = unseen || late ? AVDISCARD_NONREF : AVDISCARD_DEFAULT;
  self->fed.Fed(frame->system_frame_number, frame->pts, frame->duration, frame->dts,
                GST_VIDEO_CODEC_FRAME_IS_SYNC_POINT(frame), decoder->input_segment.start, late);
  ++framesFed;

  GstFlowReturn result = GST_FLOW_OK;
  int sent = avcodec_send_packet(self->context, packet);
  while (sent == AVERROR(EAGAIN) && result == GST_FLOW_OK) {  // full: take pictures out first
    result = ReceivePictures(decoder);
    sent = avcodec_send_packet(self->context, packet);
  }
  av_packet_free(&packet);
  if (unseen) {
    gst_video_decoder_release_frame(decoder, frame);
  } else {
    gst_video_codec_frame_unref(frame);
  }
  if (sent < 0) self->fed.Spoil();  // not fed after all (a flush came first) or refused
  if (result != GST_FLOW_OK) return result;
  if (sent < 0 && sent != AVERROR(EAGAIN)) {
    GST_VIDEO_DECODER_ERROR(decoder, 1, STREAM, DECODE, (nullptr), ("FFmpeg refused a frame"), result);
    if (result != GST_FLOW_OK) return result;
  }
  return ReceivePictures(decoder);
}

// The end of the stream (or new caps): every picture FFmpeg still holds is
// handed on, and it is ready to decode again.
GstFlowReturn Drain(GstVideoDecoder* decoder) {
  DecoderState* self = StateOf(decoder);
  if (self->context == nullptr) return GST_FLOW_OK;
  GstFlowReturn result = GST_FLOW_OK;
  if (avcodec_send_packet(self->context, nullptr) == 0) result = ReceivePictures(decoder);
  avcodec_flush_buffers(self->context);
  self->fed.Restart();
  self->flushKept = false;
  self->goingOn = false;
  return result;
}

gboolean Flush(GstVideoDecoder* decoder) {
  DecoderState* self = StateOf(decoder);
  // FFmpeg keeps what it holds until the seek's first frame: it may go on
  // from there (FedFrames.h).
  self->flushKept = self->context != nullptr;
  self->goingOn = false;
  self->order = EntryOrder{};
  std::lock_guard<std::mutex> hold(self->lock);
  if (self->succession != nullptr) self->succession->Restart();
  return TRUE;
}

gboolean Stop(GstVideoDecoder* decoder) {
  CloseCodec(StateOf(decoder));
  StateOf(decoder)->order = EntryOrder{};
  return TRUE;
}

}  // namespace

extern "C" {

static void velta_av_decoder_finalize(GObject* object) {
  DecoderState* self = reinterpret_cast<VeltaAvDecoder*>(object)->state;
  CloseCodec(self);
  av_frame_free(&self->picture);
  delete self;
  G_OBJECT_CLASS(velta_av_decoder_parent_class)->finalize(object);
}

enum { kPropMaxThreads = 1 };

static void velta_av_decoder_set_property(GObject* object, guint id, const GValue* value, GParamSpec* spec) {
  if (id != kPropMaxThreads) {
    G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, spec);
    return;
  }
  reinterpret_cast<VeltaAvDecoder*>(object)->state->maxThreads = g_value_get_int(value);
}

static void velta_av_decoder_get_property(GObject* object, guint id, GValue* value, GParamSpec* spec) {
  if (id != kPropMaxThreads) {
    G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, spec);
    return;
  }
  g_value_set_int(value, reinterpret_cast<VeltaAvDecoder*>(object)->state->maxThreads);
}

static void velta_av_decoder_class_init(VeltaAvDecoderClass* klass) {
  GObjectClass* object = G_OBJECT_CLASS(klass);
  object->finalize = &velta_av_decoder_finalize;
  object->set_property = &velta_av_decoder_set_property;
  object->get_property = &velta_av_decoder_get_property;
  // As the FFmpeg plugin's decoders have it; read as the codec opens.
  g_object_class_install_property(
      object, kPropMaxThreads,
      g_param_spec_int("max-threads", "Maximum decode threads",
                       "Threads FFmpeg decodes with (0: one more than the processors, at most 16)", 0,
                       kMostDecodingThreads, 0,
                       static_cast<GParamFlags>(G_PARAM_READWRITE | G_PARAM_STATIC_STRINGS)));
  GstElementClass* element = GST_ELEMENT_CLASS(klass);
  gst_element_class_add_static_pad_template(element, &sinkTemplate);
  gst_element_class_add_static_pad_template(element, &srcTemplate);
  gst_element_class_set_static_metadata(element, "Velta H.264, HEVC and VP9 decoder", "Codec/Decoder/Video",
                                        "Decodes with FFmpeg, handing on only the frames a seek's segment holds",
                                        "Velta");
  GstVideoDecoderClass* decoder = GST_VIDEO_DECODER_CLASS(klass);
  decoder->set_format = &SetFormat;
  decoder->handle_frame = &HandleFrame;
  decoder->drain = &Drain;
  decoder->finish = &Drain;
  decoder->flush = &Flush;
  decoder->stop = &Stop;
  decoder->decide_allocation = &DecideAllocation;
}

static void velta_av_decoder_init(VeltaAvDecoder* self) {
  self->state = new DecoderState();
  self->state->picture = av_frame_alloc();
  GstVideoDecoder* decoder = GST_VIDEO_DECODER(self);
  gst_video_decoder_set_packetized(decoder, TRUE);
  gst_video_decoder_set_needs_format(decoder, TRUE);
  gst_video_decoder_set_use_default_pad_acceptcaps(decoder, TRUE);
  // Caps that leave out the chroma format or depth are taken (a parser that
  // has not said them yet); ones that name any other are not.
  GST_PAD_SET_ACCEPT_TEMPLATE(GST_VIDEO_DECODER_SINK_PAD(decoder));
  GST_PAD_SET_ACCEPT_INTERSECT(GST_VIDEO_DECODER_SINK_PAD(decoder));
}

}  // extern "C"

bool RegisterAvDecoder() {
  static const bool registered =
      gst_element_register(nullptr, "veltaavdec", GST_RANK_PRIMARY + 1, velta_av_decoder_get_type()) != FALSE;
  return registered;
}

bool ReportNextFramesOf(GstElement* element, std::shared_ptr<FrameSuccession> succession) {
  if (element == nullptr || !G_TYPE_CHECK_INSTANCE_TYPE(element, velta_av_decoder_get_type())) return false;
  DecoderState* self = reinterpret_cast<VeltaAvDecoder*>(element)->state;
  std::lock_guard<std::mutex> hold(self->lock);
  self->succession = std::move(succession);
  return true;
}

std::uint64_t AvDecoderPicturesReceived() { return picturesReceived.load(); }

std::uint64_t AvDecoderFramesFed() { return framesFed.load(); }

std::uint64_t AvDecoderSeeksGoneOn() { return seeksGoneOn.load(); }
