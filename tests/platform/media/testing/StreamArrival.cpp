#include "tests/platform/media/testing/StreamArrival.h"

#include <gst/gst.h>

#include <condition_variable>
#include <mutex>
#include <vector>

#include "platform/media/Pin.h"
#include "tests/platform/media/testing/MediaTestSupport.h"

namespace media_test {

struct StreamArrival::State {
  struct Watch {
    GstPad* pad;     // one reference
    gulong id = 0;   // 0 once it has seen data or been removed
  };

  std::mutex lock;
  std::condition_variable arrived;
  std::vector<Watch> watches;
  std::size_t pending = 0;

  // Runs where the graph holds the data (a blocking probe that blocks
  // nothing itself: the graph's own hold keeps the data waiting).
  static GstPadProbeReturn OnData(GstPad* pad, GstPadProbeInfo*, gpointer user) {
    State& state = **static_cast<std::shared_ptr<State>*>(user);
    std::lock_guard<std::mutex> hold(state.lock);
    for (Watch& watch : state.watches) {
      if (watch.pad == pad && watch.id != 0) {
        watch.id = 0;
        --state.pending;
        state.arrived.notify_all();
      }
    }
    return GST_PAD_PROBE_REMOVE;
  }

  static void Forget(gpointer user) { delete static_cast<std::shared_ptr<State>*>(user); }
};

StreamArrival::StreamArrival(IBaseFilter* source) : state_(std::make_shared<State>()) {
  Ref<IEnumPins> pins;
  source->EnumPins(pins.Out());
  // The lock makes a first arrival wait until every watch is in place.
  std::lock_guard<std::mutex> hold(state_->lock);
  IPin* pin = nullptr;
  while (pins->Next(1, &pin, nullptr) == S_OK) {
    state_->watches.push_back(State::Watch{GST_PAD(gst_object_ref(Pin::From(pin)->Pad()))});
    pin->Release();
  }
  state_->pending = state_->watches.size();
  for (State::Watch& watch : state_->watches) {
    watch.id = gst_pad_add_probe(
        watch.pad,
        static_cast<GstPadProbeType>(GST_PAD_PROBE_TYPE_BLOCK | GST_PAD_PROBE_TYPE_BUFFER |
                                     GST_PAD_PROBE_TYPE_BUFFER_LIST),
        &State::OnData, new std::shared_ptr<State>(state_), &State::Forget);
  }
}

StreamArrival::~StreamArrival() {
  std::lock_guard<std::mutex> hold(state_->lock);
  for (State::Watch& watch : state_->watches) {
    if (watch.id != 0) gst_pad_remove_probe(watch.pad, watch.id);
    watch.id = 0;
    gst_object_unref(watch.pad);
  }
}

bool StreamArrival::WaitForAll(std::chrono::milliseconds limit) {
  std::unique_lock<std::mutex> hold(state_->lock);
  return state_->arrived.wait_for(hold, limit, [this] { return state_->pending == 0; });
}

}  // namespace media_test
