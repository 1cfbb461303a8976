/*
 * Holds back the latest seek until the first preroll is over, then sends it from GStreamer's
 * thread pool. SendOrKeep stores a seek while prerolling or sending is set, Done hands the stored
 * one to SendKept, and waiters sleep on sent until nothing is kept or sending. One lock guards
 * this state and is not held while a seek runs.
 */
#include "platform/media/FirstPreroll.h"

#include <chrono>
#include <utility>

FirstPreroll::FirstPreroll() : state_(std::make_shared<State>()) {}

void FirstPreroll::Start() {
  std::lock_guard<std::mutex> hold(state_->lock);
  state_->prerolling = true;
}

void FirstPreroll::Done(GstElement* pipeline) {
  std::lock_guard<std::mutex> hold(state_->lock);
  if (!state_->prerolling) return;
  state_->prerolling = false;
  if (!state_->kept || state_->sending) return;
  state_->sending = true;
  gst_element_call_async(pipeline, &FirstPreroll::SendKept, new std::shared_ptr<State>(state_),
                         [](gpointer data) { delete static_cast<std::shared_ptr<State>*>(data); });
}

void FirstPreroll::Abandon() {
  std::lock_guard<std::mutex> hold(state_->lock);
  state_->prerolling = false;
  // A job already running is left to finish: it finds nothing kept, clears sending and wakes the
  // waiters itself.
  state_->kept = nullptr;
  state_->sent.notify_all();
}

bool FirstPreroll::SendOrKeep(GstElement* pipeline, Seek seek) {
  {
    std::lock_guard<std::mutex> hold(state_->lock);
    state_->refused = false;
    if (state_->prerolling || state_->sending) {
      state_->kept = std::move(seek);
      return true;
    }
  }
  return seek(pipeline);
}

bool FirstPreroll::SeekPending() const {
  std::lock_guard<std::mutex> hold(state_->lock);
  return state_->kept != nullptr || state_->sending;
}

bool FirstPreroll::WaitSeekSent(long waitMs) const {
  std::unique_lock<std::mutex> hold(state_->lock);
  const auto sent = [this] { return state_->kept == nullptr && !state_->sending; };
  if (waitMs < 0) {
    state_->sent.wait(hold, sent);
    return true;
  }
  return state_->sent.wait_for(hold, std::chrono::milliseconds(waitMs), sent);
}

bool FirstPreroll::KeptSeekRefused() const {
  std::lock_guard<std::mutex> hold(state_->lock);
  return state_->refused;
}

// Sends the kept seek, and any kept while it went out, in their order.
void FirstPreroll::SendKept(GstElement* pipeline, gpointer data) {
  State& state = **static_cast<std::shared_ptr<State>*>(data);
  for (;;) {
    Seek seek;
    {
      std::lock_guard<std::mutex> hold(state.lock);
      if (!state.kept) {
        state.sending = false;
        state.sent.notify_all();
        return;
      }
      seek = std::move(state.kept);
      state.kept = nullptr;
    }
    // While this runs sending stays true, so a newer seek is kept and the next round sends it: if
    // A is on its way and B, then C are asked for, only C follows.
    const bool sent = seek(pipeline);
    std::lock_guard<std::mutex> hold(state.lock);
    state.refused = !sent;
  }
}
