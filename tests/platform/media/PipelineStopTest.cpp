// Stopping pipelines whose streaming thread is stuck: the caller gets its
// thread back after the bound, and what the stuck thread uses stays alive.
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>

#include "platform/media/FilterGraph.h"
#include "platform/media/GstPtr.h"
#include "platform/media/PipelineStop.h"
#include "tests/platform/media/testing/MediaTestSupport.h"

namespace media_test {
namespace {

// Generous: only a caller that never gets its thread back fails on it.
constexpr auto kDeadlock = std::chrono::seconds(60);

// Holds every streaming thread that reaches the pad until Release.
class StuckPad {
 public:
  explicit StuckPad(GstPad* pad) {
    gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, &StuckPad::Hold, this, nullptr);
  }
  ~StuckPad() { Release(); }
  bool WaitUntilHolding() {
    std::unique_lock<std::mutex> hold(lock_);
    return changed_.wait_for(hold, kDeadlock, [&] { return holding_; });
  }
  void Release() {
    std::lock_guard<std::mutex> hold(lock_);
    released_ = true;
    changed_.notify_all();
  }

 private:
  static GstPadProbeReturn Hold(GstPad*, GstPadProbeInfo*, gpointer data) {
    auto* self = static_cast<StuckPad*>(data);
    std::unique_lock<std::mutex> hold(self->lock_);
    self->holding_ = true;
    self->changed_.notify_all();
    self->changed_.wait(hold, [&] { return self->released_; });
    return GST_PAD_PROBE_OK;
  }

  std::mutex lock_;
  std::condition_variable changed_;
  bool holding_ = false;
  bool released_ = false;
};

GstState CurrentState(GstElement* element) {
  GstState state = GST_STATE_VOID_PENDING;
  gst_element_get_state(element, &state, nullptr, 0);
  return state;
}

class PipelineStopTest : public MediaTest {};

std::unique_ptr<StuckPad> keptStuckPad;

TEST_F(PipelineStopTest, AHealthyPipelineStopsWithinTheBound) {
  GstPtr<GstElement> pipeline = AdoptElement(gst_parse_launch("videotestsrc ! fakesink sync=false", nullptr));
  ASSERT_NE(nullptr, pipeline.get());
  ASSERT_NE(GST_STATE_CHANGE_FAILURE, gst_element_set_state(pipeline.get(), GST_STATE_PLAYING));
  gst_element_get_state(pipeline.get(), nullptr, nullptr, GST_CLOCK_TIME_NONE);

  EXPECT_TRUE(StopElementWithin(pipeline.get(), kPipelineStopBound));
  EXPECT_EQ(GST_STATE_NULL, CurrentState(pipeline.get()));
}

// An output that cannot start (a file sink whose folder is missing, as a
// sound output whose device is gone) stays in NULL while the rest of the
// pipeline plays. On the way down every element passes READY, which that one
// cannot reach: the stop must still take the whole pipeline to NULL, not leave
// it paused with its streaming threads running.
TEST_F(PipelineStopTest, APipelineWithAnOutputThatCannotStartStopsAllTheSame) {
  GstPtr<GstElement> pipeline = AdoptElement(gst_parse_launch("videotestsrc ! fakesink sync=false", nullptr));
  ASSERT_NE(nullptr, pipeline.get());
  ASSERT_NE(GST_STATE_CHANGE_FAILURE, gst_element_set_state(pipeline.get(), GST_STATE_PAUSED));
  gst_element_get_state(pipeline.get(), nullptr, nullptr, 5 * GST_SECOND);
  GstElement* output = gst_parse_bin_from_description("filesink location=/nonexistent/velta/out.raw", FALSE, nullptr);
  ASSERT_NE(nullptr, output);
  gst_bin_add(GST_BIN(pipeline.get()), output);
  ASSERT_FALSE(gst_element_sync_state_with_parent(output)) << "the output cannot start";
  ASSERT_EQ(GST_STATE_PAUSED, CurrentState(pipeline.get()));

  EXPECT_TRUE(StopElementWithin(pipeline.get(), kPipelineStopBound));
  EXPECT_EQ(GST_STATE_NULL, CurrentState(pipeline.get()));
  GstIterator* it = gst_bin_iterate_recurse(GST_BIN(pipeline.get()));
  GValue item = G_VALUE_INIT;
  while (gst_iterator_next(it, &item) == GST_ITERATOR_OK) {
    GstElement* element = GST_ELEMENT(g_value_get_object(&item));
    EXPECT_EQ(GST_STATE_NULL, CurrentState(element)) << GST_OBJECT_NAME(element);
    EXPECT_FALSE(gst_element_is_locked_state(element)) << GST_OBJECT_NAME(element) << " left locked";
    g_value_reset(&item);
  }
  g_value_unset(&item);
  gst_iterator_free(it);
}

TEST_F(PipelineStopTest, AStuckThreadGivesTheCallerBackAndTheStopCompletesLater) {
  GstPtr<GstElement> pipeline =
      AdoptElement(gst_parse_launch("videotestsrc ! fakesink name=sink sync=false", nullptr));
  ASSERT_NE(nullptr, pipeline.get());
  GstPtr<GstElement> sink(gst_bin_get_by_name(GST_BIN(pipeline.get()), "sink"));
  GstPtr<GstPad> pad(gst_element_get_static_pad(sink.get(), "sink"));
  StuckPad stuck(pad.get());
  gst_element_set_state(pipeline.get(), GST_STATE_PLAYING);
  ASSERT_TRUE(stuck.WaitUntilHolding());

  std::promise<void> lateStop;
  std::future<void> lateStopped = lateStop.get_future();
  EXPECT_FALSE(StopElementWithin(pipeline.get(), std::chrono::milliseconds(100), [&] { lateStop.set_value(); }));

  // Only now can the stop finish, and the late work runs after it.
  stuck.Release();
  ASSERT_EQ(std::future_status::ready, lateStopped.wait_for(kDeadlock));
  EXPECT_EQ(GST_STATE_NULL, CurrentState(pipeline.get()));
}

// The graph's last release with its renderer's thread stuck: the caller goes
// on after the bound, and the graph (whose filters that thread runs in) stays.
TEST_F(PipelineStopTest, ReleasingAGraphWithAStuckRendererReturns) {
  SetMediaOutputElement(MediaOutput::EVR, "fakesink name=stuck sync=false");
  Ref<IFilterGraph2> graph = NewGraph();
  Ref<IBaseFilter> evr = AddEvr(graph.get());
  Ref<IBaseFilter> source;
  ASSERT_TRUE(OpenAndRender(graph.get(), "av25.mp4", &source) >= 1);
  auto* filterGraph = dynamic_cast<FilterGraph*>(static_cast<IGraphBuilder*>(graph.get()));
  ASSERT_NE(nullptr, filterGraph);
  // The renderer joins the pipeline when the graph starts: held from its
  // first buffer on.
  std::unique_ptr<StuckPad> stuck;
  const auto holdRenderer = [](GstBin*, GstBin*, GstElement* element, gpointer data) {
    GstPtr<gchar> name(gst_object_get_name(GST_OBJECT(element)));
    if (g_strcmp0(name.get(), "stuck") != 0) return;
    GstPtr<GstPad> pad(gst_element_get_static_pad(element, "sink"));
    *static_cast<std::unique_ptr<StuckPad>*>(data) = std::make_unique<StuckPad>(pad.get());
  };
  g_signal_connect(filterGraph->Pipeline(), "deep-element-added",
                   G_CALLBACK(+holdRenderer), &stuck);
  Ref<IMediaControl> control;
  ASSERT_EQ(S_OK, graph.As(IID_IMediaControl, &control));
  control->Pause();
  ASSERT_NE(nullptr, stuck.get());
  ASSERT_TRUE(stuck->WaitUntilHolding());
  control.Reset();
  evr.Reset();
  source.Reset();

  std::future<void> released = std::async(std::launch::async, [&] { graph.Reset(); });
  const bool returned = released.wait_for(kDeadlock) == std::future_status::ready;
  EXPECT_TRUE(returned) << "the last release waited for the stuck thread";
  // The kept graph's stop can end now; it stays alive for good.
  stuck->Release();
  released.wait();
  keptStuckPad = std::move(stuck);  // its probe stays on the kept graph's pipeline
}

}  // namespace
}  // namespace media_test
