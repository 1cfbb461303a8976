#include "platform/media/GraphSeeking.h"

#include <algorithm>
#include <utility>

#include "platform/media/FilterGraph.h"
#include "platform/media/FirstPreroll.h"
#include "platform/media/FrameAligner.h"
#include "platform/media/SourceFilter.h"
#include "platform/media/StreamFacts.h"
#include "platform/media/VideoRendererFilter.h"

namespace {

// How far before the position a seek starts, so that the decoder hands on
// the frame that holds it whole: a frame and a half at the stream's rate (a
// frame shown for a field more, as film carried at 29.97 fps has them, stays
// whole too), a quarter of a second when it has no rate, and a tenth of a
// second when its rate is no frame rate: a variable-rate MP4 with a
// millisecond time scale reports 1000 fps, and a lead of its "frames" (a few
// ms) fell short of its real 40 to 60 ms frames every time. Every frame of
// the lead is decoded in full: with three frames, as before, an MPEG-2 seek
// decoded two B frames more than it needed (a seek took about a sixth less
// with a frame and a half). A frame that began before the lead reaches (one
// of 200 ms in a movie whose header says 25 fps) reaches the decoder as one
// that ends before the segment: no frame at or before the position comes,
// and the frame aligner seeks again from earlier, as for a demuxer that
// lands late.
//
// A movie of key frames only (ProRes, DNxHD, Motion JPEG) is sought with no
// lead at all: its aligner knows (FrameAligner.h).
constexpr gint64 kLeadWithoutRate = GST_SECOND / 4;
constexpr guint64 kLeadHalfFrames = 3;
constexpr guint64 kMostFrameRate = 240;
constexpr gint64 kLeadWithoutFrameRate = GST_SECOND / 10;

}  // namespace

GraphSeeking::GraphSeeking(FilterGraph* graph) : TearOff(graph) {}

HRESULT GraphSeeking::GetCapabilities(DWORD* capabilities) {
  if (capabilities == nullptr) return E_POINTER;
  *capabilities = 0;
  SourceFilter* source = owner()->Source();
  if (source == nullptr) return E_UNEXPECTED;
  *capabilities = AM_SEEKING_CanGetCurrentPos | AM_SEEKING_CanGetDuration;
  if (source->QuerySeekable()) {
    *capabilities |= AM_SEEKING_CanSeekAbsolute | AM_SEEKING_CanSeekForwards | AM_SEEKING_CanSeekBackwards |
                     AM_SEEKING_CanGetStopPos;
  }
  return S_OK;
}

HRESULT GraphSeeking::GetDuration(LONGLONG* duration) {
  if (duration == nullptr) return E_POINTER;
  *duration = 0;
  SourceFilter* source = owner()->Source();
  if (source == nullptr) return E_UNEXPECTED;
  gint64 nanoseconds = 0;
  if (!source->QueryDuration(&nanoseconds)) return E_FAIL;
  *duration = ToReferenceTime(nanoseconds);
  return S_OK;
}

HRESULT GraphSeeking::GetCurrentPosition(LONGLONG* current) {
  if (current == nullptr) return E_POINTER;
  *current = Position();
  return S_OK;
}

HRESULT GraphSeeking::GetPositions(LONGLONG* current, LONGLONG* stop) {
  if (current != nullptr) *current = Position();
  if (stop != nullptr) {
    if (stop_ >= 0) {
      *stop = stop_;
    } else if (FAILED(GetDuration(stop))) {
      *stop = 0;
    }
  }
  return S_OK;
}

HRESULT GraphSeeking::SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop, DWORD stopFlags) {
  const DWORD currentKind = currentFlags & AM_SEEKING_PositioningBitsMask;
  const DWORD stopKind = stopFlags & AM_SEEKING_PositioningBitsMask;
  if ((currentKind != AM_SEEKING_NoPositioning && current == nullptr) ||
      (stopKind != AM_SEEKING_NoPositioning && stop == nullptr)) {
    return E_POINTER;
  }
  if (stopKind == AM_SEEKING_RelativePositioning || currentKind > AM_SEEKING_RelativePositioning ||
      stopKind > AM_SEEKING_RelativePositioning) {
    return E_INVALIDARG;
  }
  if (owner()->Source() == nullptr) return E_UNEXPECTED;

  REFERENCE_TIME target = Position();
  if (currentKind == AM_SEEKING_AbsolutePositioning) target = *current;
  if (currentKind == AM_SEEKING_RelativePositioning) target += *current;
  target = Clamped(target);
  if (stopKind == AM_SEEKING_AbsolutePositioning) stop_ = *stop;

  HRESULT hr = owner()->Activate();
  if (FAILED(hr)) return hr;
  const bool standsThere = target == cue_ && (atCue_ || owner()->Events().Failed());
  if (currentKind == AM_SEEKING_NoPositioning || stopKind != AM_SEEKING_NoPositioning || !standsThere) {
    const GstSeekType stopType = stopKind == AM_SEEKING_AbsolutePositioning ? GST_SEEK_TYPE_SET : GST_SEEK_TYPE_NONE;
    hr = SeekPipeline(currentKind == AM_SEEKING_NoPositioning ? -1 : target, stopType);
    if (FAILED(hr)) return hr;
  }
  if (current != nullptr) *current = target;
  return S_OK;
}

void GraphSeeking::LeaveCue() {
  if (owner()->Events().Failed() && cue_ >= 0) SeekPipeline(cue_, GST_SEEK_TYPE_NONE);
  atCue_ = false;
}

// target -1: the start stays. A seek to a position alone goes through the
// frame aligners; one that sets the stop is passed on as it is.
HRESULT GraphSeeking::SeekPipeline(REFERENCE_TIME target, GstSeekType stopType) {
  // A failed graph will not preroll: its seek starts it again at once.
  if (owner()->Events().Failed()) owner()->Preroll().Abandon();
  owner()->Events().Rearm();  // a failure from here on is a new one
  ++pipelineSeeks_;
  FirstPreroll::Seek seek;
  if (target >= 0 && stopType == GST_SEEK_TYPE_NONE) {
    // Positions are on the movie's own timeline: 0 is its first picture.
    const GstClockTime first = owner()->Source()->FirstFrameTime();
    // A position cut to coarser units than 100 ns may lie up to one of them
    // before the frame it names.
    const gint64 cut = resolution_ > 1 ? ToNanoseconds(resolution_ - 1) : 0;
    const auto position = static_cast<GstClockTime>(SeekTargetNanoseconds(target) + cut) + first;
    seek = [position, lead = Lead(), first](GstElement* pipeline) {
      return SeekAligned(pipeline, position, lead, first);
    };
  } else {
    const gint64 stopAt = stopType == GST_SEEK_TYPE_SET ? ToNanoseconds(stop_) : GST_CLOCK_TIME_NONE;
    const GstSeekType startType = target < 0 ? GST_SEEK_TYPE_NONE : GST_SEEK_TYPE_SET;
    const gint64 start = target < 0 ? 0 : SeekTargetNanoseconds(target);
    seek = [startType, start, stopType, stopAt](GstElement* pipeline) {
      const auto flags = static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE);
      return gst_element_seek(pipeline, 1.0, GST_FORMAT_TIME, flags, startType, start, stopType, stopAt) != FALSE;
    };
  }
  // Until the pipeline's first preroll the seek is kept, and goes out then.
  const bool sent = owner()->Preroll().SendOrKeep(owner()->Pipeline(), std::move(seek));
  if (!sent) {
    atCue_ = false;
    return E_FAIL;
  }
  if (target >= 0) {
    lastPosition_ = target;
    cue_ = target;
    atCue_ = true;
  }
  return S_OK;
}

// Positions lie within the movie: a seek past the end, or a demuxer that
// counts on past it, stays at the duration.
REFERENCE_TIME GraphSeeking::Clamped(REFERENCE_TIME position) {
  LONGLONG duration = 0;
  if (position > 0 && SUCCEEDED(GetDuration(&duration)) && duration > 0) return std::min(position, duration);
  return std::max<REFERENCE_TIME>(position, 0);
}

GstClockTime GraphSeeking::Lead() {
  VideoRendererFilter* renderer = owner()->ConnectedVideoRenderer();
  VideoFacts facts;
  if (renderer == nullptr || FAILED(renderer->NativeSize(&facts)) || facts.rateNumerator <= 0) return kLeadWithoutRate;
  const auto numerator = static_cast<guint64>(facts.rateNumerator);
  const auto denominator = static_cast<guint64>(std::max(facts.rateDenominator, 1));
  if (numerator > kMostFrameRate * denominator) return kLeadWithoutFrameRate;
  return gst_util_uint64_scale(kLeadHalfFrames * GST_SECOND, denominator, 2 * numerator);
}

REFERENCE_TIME GraphSeeking::Position() {
  // The pipeline still stands where it was before the seek that waits.
  if (owner()->Preroll().SeekPending()) return lastPosition_;
  // Standing at a seek's position (or on its way there) the position is the
  // one sought to, as the seek's frame is that position's. The pipeline's own
  // can lie before it: where the frame aligner had to start decoding again
  // from earlier, as at the very end (a seek to a 10 s movie's end shows its
  // last frame, and the pipeline stood at 9.88 s).
  if (atCue_) {
    lastPosition_ = cue_;
    return lastPosition_;
  }
  gint64 nanoseconds = 0;
  if (owner()->IsActive() &&
      gst_element_query_position(owner()->Pipeline(), GST_FORMAT_TIME, &nanoseconds) && nanoseconds >= 0) {
    const auto first = static_cast<gint64>(owner()->Source()->FirstFrameTime());
    lastPosition_ = Clamped(PositionFromSeekTarget(std::max<gint64>(nanoseconds - first, 0)));
  }
  return lastPosition_;
}
