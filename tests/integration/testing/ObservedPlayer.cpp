#include "tests/integration/testing/ObservedPlayer.h"

#include <utility>

namespace {

// No movie posts more events than this at one moment. A drain that hands
// over more is a loop (a pipeline that fails at every start, reset and sought
// again within the drain): past the limit events are noted but no longer
// handed on, so that such a loop ends as a failed test instead of a hang.
constexpr int kEventsPerDrainLimit = 20;

// Notes each event, then hands it on to the pane.
class NotingCallback final : public GraphEventCallback {
 public:
  NotingCallback(GraphEventCallback* pane, std::vector<long>* codes) : pane_(pane), codes_(codes) {}
  void OnEvent(long code, LONG_PTR param1, LONG_PTR param2) override {
    codes_->push_back(code);
    if (pane_ != nullptr && ++handed_ <= kEventsPerDrainLimit) pane_->OnEvent(code, param1, param2);
  }

 private:
  GraphEventCallback* pane_;
  std::vector<long>* codes_;
  int handed_ = 0;
};

}  // namespace

ObservedPlayer::ObservedPlayer(std::unique_ptr<CDS> inner, std::vector<long>* codes)
    : inner_(std::move(inner)), codes_(codes) {}

bool ObservedPlayer::SetVideoSize(int width, int height) { return inner_->SetVideoSize(width, height); }

bool ObservedPlayer::Open(const char* path, int* width, int* height, double* fps, double* seconds) {
  return inner_->Open(path, width, height, fps, seconds);
}

bool ObservedPlayer::PrepareVideo(int width, int height) { return inner_->PrepareVideo(width, height); }
void ObservedPlayer::ClearPath() { inner_->ClearPath(); }
bool ObservedPlayer::Seek(double seconds) { return inner_->Seek(seconds); }
bool ObservedPlayer::Play() { return inner_->Play(); }
bool ObservedPlayer::Pause() { return inner_->Pause(); }
bool ObservedPlayer::Stop() { return inner_->Stop(); }
bool ObservedPlayer::SetVolume(int level) { return inner_->SetVolume(level); }
bool ObservedPlayer::GetPosition(double* seconds) { return inner_->GetPosition(seconds); }
bool ObservedPlayer::GetFramePosition(double* seconds) { return inner_->GetFramePosition(seconds); }
bool ObservedPlayer::AttachWindow(HWND window) { return inner_->AttachWindow(window); }
bool ObservedPlayer::Reset() { return inner_->Reset(); }
void ObservedPlayer::PaintVideo(HDC dc) { inner_->PaintVideo(dc); }
void ObservedPlayer::GetRendererName(char* out) { inner_->GetRendererName(out); }

HRESULT ObservedPlayer::DrainEvents(GraphEventCallback* callback) {
  if (callback == nullptr) return inner_->DrainEvents(nullptr);
  NotingCallback noting(callback, codes_);
  return inner_->DrainEvents(&noting);
}
