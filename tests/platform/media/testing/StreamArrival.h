// Watches a source filter's output pins for the first data of each stream
// that reaches them, where a graph that has not started yet holds it. Lets a
// test wait until the streams are ready at the source before it starts the
// graph, however long the decoders take.
#pragma once

#include <chrono>
#include <memory>

class IBaseFilter;

namespace media_test {

class StreamArrival {
 public:
  // Starts watching every output pin of the source.
  explicit StreamArrival(IBaseFilter* source);
  ~StreamArrival();
  StreamArrival(const StreamArrival&) = delete;
  StreamArrival& operator=(const StreamArrival&) = delete;

  // True once data has reached every pin; false when the time ran out first.
  bool WaitForAll(std::chrono::milliseconds limit);

 private:
  struct State;
  std::shared_ptr<State> state_;  // shared with the watches on the pads
};

}  // namespace media_test
