// The graph player's choice of windowless video renderer: an ordered table of
// candidates, each tried quietly; one that fails to install is dropped and the
// next is tried. Free selection prefers EVR, then VMR-9, then VMR-7.
#include <memory>
#include <new>

#include "movie/EVR.h"
#include "movie/GraphPlayer.h"
#include "movie/RendererSelection.h"
#include "movie/VMR7.h"
#include "movie/VMR9.h"

namespace {

struct RendererCandidate {
  BaseVideoRenderer* (*make)();  // null when the allocation fails
  int forcedBy;                  // the RendererMode that allows only this one
  bool disarmsKeepGraph;         // creating it clears the keep-graph arming
};

template <class Renderer>
BaseVideoRenderer* Make() {
  return new (std::nothrow) Renderer();
}

constexpr int kFreeSelection = 0;

constexpr RendererCandidate kCandidates[] = {
    {&Make<EVR>, 4, true},
    {&Make<VMR9>, 3, true},
    {&Make<VMR7>, 2, false},
};

static_assert(sizeof kCandidates / sizeof kCandidates[0] == kRendererCandidateCount);

bool Allows(int mode, const RendererCandidate& candidate) {
  return mode == kFreeSelection || mode == candidate.forcedBy;
}

}  // namespace

HRESULT GraphPlayer::CreateVideoRenderer() {
  HRESULT result = E_FAIL;  // the answer when no candidate is allowed
  installedCandidate = -1;
  for (int index = firstCandidate; index < kRendererCandidateCount; ++index) {
    const RendererCandidate& candidate = kCandidates[index];
    if (!Allows(RendererMode, candidate)) continue;
    std::unique_ptr<BaseVideoRenderer> wrapper(candidate.make());
    if (candidate.disarmsKeepGraph) keepGraphArmed = false;  // also when the allocation failed
    if (!wrapper) return E_OUTOFMEMORY;
    result = wrapper->Install(graph, videoWindow);
    if (SUCCEEDED(result)) {
      videoRenderer = std::move(wrapper);
      installedCandidate = index;
      return result;
    }
  }
  return result;
}
