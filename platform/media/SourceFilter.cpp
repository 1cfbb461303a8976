#include "platform/media/SourceFilter.h"

#include <algorithm>
#include <chrono>

#include "platform/core/BusyWait.h"
#include "platform/media/BinElements.h"
#include "platform/media/DecoderThreads.h"
#include "platform/media/DecodingMemory.h"
#include "platform/media/DemuxerPad.h"
#include "platform/media/FilterGraph.h"
#include "platform/media/FrameAligner.h"
#include "platform/media/PipelineStop.h"
#include "platform/media/Pin.h"
#include "platform/media/ProgramStreamQueue.h"
#include "platform/media/StreamEnd.h"
#include "platform/media/UnseenFrameSkip.h"

namespace {

// Only for a source that says nothing at all: a damaged or unknown file
// fails at once (an error, or its data ends first), and a readable one shows
// its streams within tens of milliseconds. The open gives up after this long
// without a sign of life (an element plugged in, a stream, a first buffer):
// on a loaded machine loading the decoders' plugins can take longer than the
// whole open takes on a quiet one, and a file that is being read is no
// silent one. However busy the machine, the open ends at the cap. The
// windowless player and then the windowed one may each wait this long.
constexpr auto kSilenceTimeout = std::chrono::milliseconds(2500);
constexpr auto kOpenCap = std::chrono::seconds(8);
constexpr auto kPollInterval = std::chrono::milliseconds(20);

// A header's length is believed between these two; outside them (and when it
// gives none) the streams are read to their end, which for a movie this short
// takes milliseconds. Reading stops after kScanBudget: a file whose header
// says "0.3 s" and whose streams go on longer than that cannot be cued.
constexpr gint64 kShortestBelieved = 10 * GST_SECOND;
constexpr gint64 kLongestBelieved = 48 * 3600 * GST_SECOND;
constexpr auto kScanBudget = std::chrono::milliseconds(2000);
// How far a header may be from the streams' own end and still be kept
// (a sound track a little longer than the picture, a last frame's length).
constexpr gint64 kLengthTolerance = GST_SECOND / 2;

// Matroska (and WebM) stamp in whole milliseconds: the one timestamp scale
// muxers write.
bool StampsWholeMilliseconds(GstPad* pad) {
  GstPtr<GstPad> demuxer(DemuxerPadOf(pad));
  if (demuxer == nullptr) return false;
  GstPtr<GstElement> element(gst_pad_get_parent_element(demuxer.get()));
  return MadeBy(element.get(), "matroskademux");
}

bool CarriesVideo(GstPad* pad) {
  GstPtr<GstCaps> caps(gst_pad_get_current_caps(pad));
  if (caps == nullptr || gst_caps_get_size(caps.get()) == 0) return false;
  return g_str_has_prefix(gst_structure_get_name(gst_caps_get_structure(caps.get(), 0)), "video/") != FALSE;
}

// Filters whose decoder would not stop: reachable, never freed.
void KeepForever(SourceFilter* filter) {
  static std::mutex lock;
  static auto* kept = new std::vector<SourceFilter*>;
  filter->AddRef();
  std::lock_guard<std::mutex> hold(lock);
  kept->push_back(filter);
}

}  // namespace

SourceFilter::~SourceFilter() = default;

std::vector<Pin*> SourceFilter::Pins() {
  std::vector<Pin*> pins;
  for (auto& pin : pins_) pins.push_back(pin.get());
  return pins;
}

HRESULT SourceFilter::Open(const std::string& path) {
  FilterGraph* graph = Graph();
  if (graph == nullptr || decoder_ != nullptr) return E_UNEXPECTED;
  if (path.empty()) return E_INVALIDARG;
  if (!g_file_test(path.c_str(), G_FILE_TEST_IS_REGULAR)) return VFW_E_NOT_FOUND;
  GstPtr<gchar> uri(gst_filename_to_uri(path.c_str(), nullptr));
  decoder_ = AdoptElement(gst_element_factory_make("uridecodebin", nullptr));
  if (uri == nullptr || decoder_ == nullptr) return E_FAIL;

  g_object_set(decoder_.get(), "uri", uri.get(), nullptr);
  g_signal_connect(decoder_.get(), "pad-added", G_CALLBACK(&SourceFilter::OnPadAdded), this);
  g_signal_connect(decoder_.get(), "no-more-pads", G_CALLBACK(&SourceFilter::OnNoMorePads), this);
  g_signal_connect(decoder_.get(), "unknown-type", G_CALLBACK(&SourceFilter::OnUnknownType), this);
  g_signal_connect(decoder_.get(), "deep-element-added", G_CALLBACK(&SourceFilter::OnElementAdded), this);
  graph->Bus().SetErrorListener(this);
  gst_bin_add(GST_BIN(graph->Pipeline()), decoder_.get());
  HRESULT hr = S_OK;
  if (gst_element_set_state(graph->Pipeline(), GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE) {
    hr = VFW_E_UNSUPPORTED_STREAM;
  } else {
    hr = WaitForStreams();
  }
  graph->Bus().SetErrorListener(nullptr);
  if (SUCCEEDED(hr)) hr = FindLength(path);
  if (FAILED(hr)) {
    CloseDecoder();
    return hr;
  }
  std::lock_guard<std::mutex> hold(lock_);
  for (Stream& stream : streams_) {
    auto pin = std::make_unique<Pin>(this, PINDIR_OUTPUT);
    pin->SetPad(stream.pad.get());
    pins_.push_back(std::move(pin));
  }
  opened_ = true;
  return S_OK;
}

HRESULT SourceFilter::WaitForStreams() {
  const auto start = std::chrono::steady_clock::now();
  std::unique_lock<std::mutex> hold(lock_);
  int seenLife = signsOfLife_;
  auto deadline = start + kSilenceTimeout;
  // Woken by every element, pad, buffer and error; the poll covers caps that
  // arrive on a stream whose data is not held yet.
  const auto waitOnce = [&] {
    changed_.wait_for(hold, kPollInterval);
    hold.unlock();
    KeepPaintingWhileBusy();  // a busy window repaints meanwhile
    hold.lock();
    if (signsOfLife_ != seenLife) {
      seenLife = signsOfLife_;
      deadline = std::min(std::chrono::steady_clock::now() + kSilenceTimeout, start + kOpenCap);
    }
  };
  while (!failed_ && !ended_ && !StreamsKnown()) {
    if (std::chrono::steady_clock::now() >= deadline) return VFW_E_TIMEOUT;
    waitOnce();
  }
  if (failed_ || streams_.empty() || !StreamsKnown()) return VFW_E_UNSUPPORTED_STREAM;
  // The first picture's time, where the movie's own timeline starts; the
  // decoder has it ready a few milliseconds after the streams, within the
  // same deadline. Without it the timeline starts at 0.
  while (!failed_ && !ended_ && !FirstFrameKnown() && std::chrono::steady_clock::now() < deadline) waitOnce();
  if (failed_) return VFW_E_UNSUPPORTED_STREAM;
  hold.unlock();
  RefineFirstFrameTime();
  return S_OK;
}

// Seeks go by the demuxer's timeline as it stands once every stream has
// begun (DemuxerPad.h): the first picture's time on it, where the decoded
// stream's own segment is older.
void SourceFilter::RefineFirstFrameTime() {
  GstPtr<GstPad> pad;
  GstClockTime pts = GST_CLOCK_TIME_NONE;
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (firstFramePad_ == nullptr) return;
    pad.reset(GST_PAD(gst_object_ref(firstFramePad_.get())));
    pts = firstPts_;
  }
  GstPtr<GstPad> demuxer(DemuxerPadOf(pad.get()));
  if (demuxer == nullptr) return;
  const GstClockTime time = StreamTimeOn(demuxer.get(), pts);
  if (time == GST_CLOCK_TIME_NONE) return;
  std::lock_guard<std::mutex> hold(lock_);
  firstFrame_ = time;
}

// The header's length, unless it cannot be believed: then the streams' own,
// read to their end. A movie whose length cannot be found is not opened.
HRESULT SourceFilter::FindLength(const std::string& path) {
  gint64 header = -1;
  const bool usable = HeaderDuration(&header) && header > 0 && header <= kLongestBelieved;
  if (usable && header >= kShortestBelieved) return S_OK;
  const StreamEnd scanned = ScanStreamEndBlocking(path, kScanBudget);
  if (scanned.outcome == StreamEnd::Outcome::Failed) return usable ? S_OK : VFW_E_UNSUPPORTED_STREAM;
  if (scanned.outcome == StreamEnd::Outcome::TimedOut) return VFW_E_UNSUPPORTED_STREAM;
  const auto first = static_cast<gint64>(FirstFrameTime());
  const gint64 length = static_cast<gint64>(scanned.end) - first;
  if (length <= 0) return VFW_E_UNSUPPORTED_STREAM;
  if (!usable || header > length + kLengthTolerance) {
    length_ = length;
  } else if (header < length - kLengthTolerance) {
    // The demuxer takes its header's length for the end of the movie and
    // stops every seek there (Matroska does): no cue past it could be shown.
    return VFW_E_UNSUPPORTED_STREAM;
  } else if (length > header) {
    // A program stream's demuxer counts to its last time stamp, and its
    // last frames may have none: seeks stop at the length, and those
    // frames could not be shown.
    length_ = length;
  }
  return S_OK;
}

bool SourceFilter::HeaderDuration(gint64* nanoseconds) {
  bool known = false;
  gint64 longest = 0;
  std::vector<GstPad*> pads;
  {
    std::lock_guard<std::mutex> hold(lock_);
    for (Stream& stream : streams_) pads.push_back(stream.pad.get());
  }
  for (GstPad* pad : pads) {
    gint64 duration = 0;
    if (gst_pad_query_duration(pad, GST_FORMAT_TIME, &duration) && duration >= 0) {
      known = true;
      longest = std::max(longest, duration);
    }
  }
  if (known) *nanoseconds = longest;
  return known;
}

bool SourceFilter::FirstFrameKnown() const {
  if (firstFrame_ != GST_CLOCK_TIME_NONE) return true;
  for (const Stream& stream : streams_) {
    if (CarriesVideo(stream.pad.get())) return false;
  }
  return true;  // no picture to wait for
}

GstClockTime SourceFilter::FirstFrameTime() {
  std::lock_guard<std::mutex> hold(lock_);
  return firstFrame_ == GST_CLOCK_TIME_NONE ? 0 : firstFrame_;
}

bool SourceFilter::StreamsKnown() const {
  if (!noMorePads_) return false;
  for (const Stream& stream : streams_) {
    if (!gst_pad_has_current_caps(stream.pad.get())) return false;
  }
  return true;
}

void SourceFilter::CloseDecoder() {
  if (decoder_ == nullptr || decoderStuck_) return;
  // A decoder stuck in a read stays where it is, with its streams: its
  // threads still call into this filter, which therefore keeps a reference
  // to itself for good (the graph's own stop then runs out of time too, and
  // the graph stays as well).
  if (!StopElementWithin(decoder_.get(), kPipelineStopBound)) {
    decoderStuck_ = true;
    KeepForever(this);
    return;
  }
  if (FilterGraph* graph = Graph()) gst_bin_remove(GST_BIN(graph->Pipeline()), decoder_.get());
  std::lock_guard<std::mutex> hold(lock_);
  streams_.clear();
}

void SourceFilter::LeaveGraph() {
  for (Pin* pin : Pins()) pin->Disconnect();
  CloseDecoder();  // needs the graph's pipeline, so before leaving it
  MediaFilter::LeaveGraph();
}

HRESULT SourceFilter::Activate() {
  // The renderers run by now; each stream's data still waits at its pad.
  for (auto& pin : pins_) {
    if (pin->Peer() == nullptr) {
      Discard(pin->Pad());
    } else {
      GstElement* aligner = AddAligner(pin->StreamKind());
      if (StampsWholeMilliseconds(pin->Pad())) StampsInWholeMilliseconds(aligner);
      const HRESULT hr = pin->Link(aligner);
      if (FAILED(hr)) return hr;
    }
  }
  std::lock_guard<std::mutex> hold(lock_);
  for (Stream& stream : streams_) {
    if (stream.hold != 0) gst_pad_remove_probe(stream.pad.get(), stream.hold);
    stream.hold = 0;
  }
  return S_OK;
}

int SourceFilter::UndecodableStreams() {
  std::lock_guard<std::mutex> hold(lock_);
  return undecodable_;
}

bool SourceFilter::QueryDuration(gint64* nanoseconds) {
  if (length_ > 0) {
    *nanoseconds = length_;
    return true;
  }
  bool known = false;
  gint64 longest = 0;
  for (auto& pin : pins_) {
    gint64 duration = 0;
    if (gst_pad_query_duration(pin->Pad(), GST_FORMAT_TIME, &duration) && duration >= 0) {
      known = true;
      if (duration > longest) longest = duration;
    }
  }
  if (known) *nanoseconds = longest;
  return known;
}

bool SourceFilter::QuerySeekable() {
  for (auto& pin : pins_) {
    GstPtr<GstQuery> query(gst_query_new_seeking(GST_FORMAT_TIME));
    if (gst_pad_query(pin->Pad(), query.get())) {
      gboolean seekable = FALSE;
      gst_query_parse_seeking(query.get(), nullptr, &seekable, nullptr, nullptr);
      return seekable != FALSE;
    }
  }
  return false;
}

GstElement* SourceFilter::AddAligner(Pin::Kind kind) {
  FilterGraph* graph = Graph();
  if (graph == nullptr) return nullptr;
  GstElement* aligner = CreateFrameAligner(kind == Pin::Kind::Video ? AlignedStream::Video : AlignedStream::Audio);
  if (kind == Pin::Kind::Video) {
    GstPtr<GstPad> input(gst_element_get_static_pad(aligner, "sink"));
    DecodeIntoOwnMemory(input.get());
  }
  gst_bin_add(GST_BIN(graph->Pipeline()), aligner);
  gst_element_sync_state_with_parent(aligner);
  return aligner;
}

void SourceFilter::Discard(GstPad* pad) {
  FilterGraph* graph = Graph();
  if (graph == nullptr) return;
  GstElement* sink = gst_element_factory_make("fakesink", nullptr);
  if (sink == nullptr) return;
  g_object_set(sink, "sync", FALSE, "async", FALSE, "enable-last-sample", FALSE, nullptr);
  gst_bin_add(GST_BIN(graph->Pipeline()), sink);
  // Running before it is linked: a stopped sink would refuse the stream and
  // stop its decoder, and with it the demuxer that feeds the other streams.
  gst_element_sync_state_with_parent(sink);
  GstPtr<GstPad> sinkPad(gst_element_get_static_pad(sink, "sink"));
  gst_pad_link(pad, sinkPad.get());
}

void SourceFilter::OnPadAdded(GstElement*, GstPad* pad, gpointer self) {
  auto* source = static_cast<SourceFilter*>(self);
  {
    std::lock_guard<std::mutex> hold(source->lock_);
    if (!source->opened_) {
      Stream stream;
      stream.pad.reset(GST_PAD(gst_object_ref(pad)));
      stream.hold = gst_pad_add_probe(
          pad, static_cast<GstPadProbeType>(GST_PAD_PROBE_TYPE_BLOCK | GST_PAD_PROBE_TYPE_BUFFER |
                                            GST_PAD_PROBE_TYPE_BUFFER_LIST),
          &SourceFilter::OnHeldData, source, nullptr);
      source->streams_.push_back(std::move(stream));
      ++source->signsOfLife_;
      source->changed_.notify_all();
      return;
    }
  }
  // A stream that appears after the open (a new part of a chained file) has
  // no pin and no renderer: discard it so that it does not stall the others.
  source->Discard(pad);
}

void SourceFilter::OnNoMorePads(GstElement*, gpointer self) {
  auto* source = static_cast<SourceFilter*>(self);
  std::lock_guard<std::mutex> hold(source->lock_);
  source->noMorePads_ = true;
  ++source->signsOfLife_;
  source->changed_.notify_all();
}

void SourceFilter::OnElementAdded(GstBin*, GstBin*, GstElement* element, gpointer self) {
  auto* source = static_cast<SourceFilter*>(self);
  UseDecodingThreadsOf(element);
  SkipUnseenFramesOf(element);
  KeepProgramStreamPacketsQueued(element);
  std::lock_guard<std::mutex> hold(source->lock_);
  ++source->signsOfLife_;
  source->changed_.notify_all();
}

void SourceFilter::OnUnknownType(GstElement*, GstPad*, GstCaps*, gpointer self) {
  auto* source = static_cast<SourceFilter*>(self);
  std::lock_guard<std::mutex> hold(source->lock_);
  ++source->undecodable_;
}

GstPadProbeReturn SourceFilter::OnHeldData(GstPad* pad, GstPadProbeInfo* info, gpointer self) {
  auto* source = static_cast<SourceFilter*>(self);
  GstBuffer* buffer =
      (GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_BUFFER) != 0 ? GST_PAD_PROBE_INFO_BUFFER(info) : nullptr;
  if (buffer != nullptr && CarriesVideo(pad)) {
    const GstClockTime time = StreamTimeOn(pad, GST_BUFFER_PTS(buffer));
    std::lock_guard<std::mutex> hold(source->lock_);
    if (source->firstFrame_ == GST_CLOCK_TIME_NONE) {
      source->firstFrame_ = time;
      source->firstPts_ = GST_BUFFER_PTS(buffer);
      source->firstFramePad_.reset(GST_PAD(gst_object_ref(pad)));
    }
  }
  {
    std::lock_guard<std::mutex> hold(source->lock_);
    ++source->signsOfLife_;
  }
  source->changed_.notify_all();
  return GST_PAD_PROBE_OK;  // stays held until Activate removes the probe
}

void SourceFilter::OnBusError() {
  std::lock_guard<std::mutex> hold(lock_);
  failed_ = true;
  changed_.notify_all();
}

void SourceFilter::OnBusEnd() {
  std::lock_guard<std::mutex> hold(lock_);
  ended_ = true;
  changed_.notify_all();
}
