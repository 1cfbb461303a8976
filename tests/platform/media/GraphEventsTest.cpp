// Events of a playing graph: queued from the streaming threads, announced by a
// posted message, taken on the caller's thread.
#include <cstring>

#include "platform/core/ControlProcs.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/Window.h"
#include "platform/core/headless/HeadlessBackend.h"
#include "platform/media/FilterGraph.h"
#include "tests/platform/media/testing/MediaTestSupport.h"

namespace media_test {
namespace {

constexpr UINT kGraphNotify = WM_APP + 1;
HWND const kPane = reinterpret_cast<HWND>(0x5A1E);

class GraphEventsTest : public MediaTest {
 protected:
  void SetUp() override {
    MediaTest::SetUp();
    SetNotifyPoster(&RecordPost);
    TakePosts();
  }

  void Open(const char* movie) {
    graph_ = NewGraph();
    evr_ = AddEvr(graph_.get());
    sound_ = AddFilter(graph_.get(), CLSID_DSoundRender, L"Audio Renderer");
    Ref<IBaseFilter> source;
    ASSERT_LT(0, OpenAndRender(graph_.get(), movie, &source));
    ASSERT_EQ(S_OK, graph_.As(IID_IMediaControl, &control_));
    ASSERT_EQ(S_OK, graph_.As(IID_IMediaEventEx, &events_));
    ASSERT_EQ(S_OK, graph_.As(IID_IMediaSeeking, &seeking_));
  }

  // The next event, waiting for it as long as a short movie plays.
  long NextEvent() {
    long code = 0;
    LONG_PTR param1 = 0;
    LONG_PTR param2 = 0;
    const HRESULT hr = events_->GetEvent(&code, &param1, &param2, 20000);
    EXPECT_EQ(S_OK, hr);
    EXPECT_EQ(S_OK, events_->FreeEventParams(code, param1, param2));
    return SUCCEEDED(hr) ? code : 0;
  }

  bool QueueIsEmpty() {
    long code = 0;
    LONG_PTR param1 = 0;
    LONG_PTR param2 = 0;
    return events_->GetEvent(&code, &param1, &param2, 0) == E_ABORT;
  }

  Ref<IFilterGraph2> graph_;
  Ref<IBaseFilter> evr_;
  Ref<IBaseFilter> sound_;
  Ref<IMediaControl> control_;
  Ref<IMediaEventEx> events_;
  Ref<IMediaSeeking> seeking_;
};

TEST_F(GraphEventsTest, EmptyQueueAnswersAtOnceWithAbort) {
  Open("av25.mp4");
  EXPECT_TRUE(QueueIsEmpty());
}

TEST_F(GraphEventsTest, EndOfStreamIsQueuedAsCompleteAndPostedToTheWindow) {
  Open("av25.mp4");
  ASSERT_EQ(S_OK, events_->SetNotifyWindow(kPane, kGraphNotify, 0));
  ASSERT_TRUE(SUCCEEDED(control_->Run()));

  EXPECT_EQ(EC_COMPLETE, NextEvent());
  EXPECT_TRUE(QueueIsEmpty());
  const std::vector<Post> posts = TakePosts();
  ASSERT_EQ(1u, posts.size());
  EXPECT_EQ(kPane, posts[0].window);
  EXPECT_EQ(kGraphNotify, posts[0].message);
  EXPECT_EQ(0u, posts[0].wParam);
  EXPECT_EQ(0, posts[0].lParam);
}

TEST_F(GraphEventsTest, PostCarriesTheInstanceData) {
  Open("v2997.mp4");
  ASSERT_EQ(S_OK, events_->SetNotifyWindow(kPane, kGraphNotify, 77));
  ASSERT_TRUE(SUCCEEDED(control_->Run()));
  EXPECT_EQ(EC_COMPLETE, NextEvent());
  const std::vector<Post> posts = TakePosts();
  ASSERT_EQ(1u, posts.size());
  EXPECT_EQ(77, posts[0].lParam);
}

TEST_F(GraphEventsTest, WithoutAWindowEventsAreQueuedButNotPosted) {
  Open("av25.mp4");
  ASSERT_EQ(S_OK, events_->SetNotifyWindow(kPane, kGraphNotify, 0));
  ASSERT_EQ(S_OK, events_->SetNotifyWindow(nullptr, 0, 0));
  ASSERT_TRUE(SUCCEEDED(control_->Run()));
  EXPECT_EQ(EC_COMPLETE, NextEvent());
  EXPECT_TRUE(TakePosts().empty());
}

TEST_F(GraphEventsTest, ErrorWhileStreamingIsQueuedAsErrorAbort) {
  // The audio output fails after a few buffers, on a streaming thread.
  SetMediaOutputElement(MediaOutput::Audio, "identity error-after=5 ! fakesink sync=false");
  Open("av25.mp4");
  ASSERT_EQ(S_OK, events_->SetNotifyWindow(kPane, kGraphNotify, 0));
  control_->Run();
  EXPECT_EQ(EC_ERRORABORT, NextEvent());
  EXPECT_FALSE(TakePosts().empty());
}

TEST_F(GraphEventsTest, OutputThatCannotStartFailsTheStateChangeWithAnErrorEvent) {
  SetMediaOutputElement(MediaOutput::Audio, "filesink location=/nonexistent/velta/out.raw");
  Open("av25.mp4");
  const HRESULT hr = control_->Pause();
  OAFilterState state = -1;
  EXPECT_TRUE(FAILED(hr) || FAILED(control_->GetState(5000, &state)));
  EXPECT_EQ(EC_ERRORABORT, NextEvent());
}

TEST_F(GraphEventsTest, WithoutASoundDeviceTheMoviePlaysToItsEndWithoutAnError) {
  // The real default output: on a machine without sound it falls back to a
  // silent clocked sink and warns, which is no error.
  SetMediaOutputElement(MediaOutput::Audio, "autoaudiosink");
  SetMediaOutputElement(MediaOutput::EVR, "fakesink sync=true");
  Open("av25.mp4");
  LONGLONG nearEnd = 38'000'000;
  ASSERT_EQ(S_OK, seeking_->SetPositions(&nearEnd, AM_SEEKING_AbsolutePositioning, nullptr,
                                         AM_SEEKING_NoPositioning));
  ASSERT_TRUE(SUCCEEDED(control_->Run()));
  EXPECT_EQ(EC_COMPLETE, NextEvent());
}

TEST_F(GraphEventsTest, EndOfStreamReachesAWindowThroughTheCoreQueue) {
  SetNotifyPoster(nullptr);  // the core's own PostMessage
  HeadlessBackend backend;
  RegisterWindowClass("MediaTestPane", &DefWindowProc);
  const HWND pane = CreateWindowEx(0, "MediaTestPane", "", 0, 0, 0, 320, 240, nullptr, 0);
  ASSERT_NE(nullptr, pane);
  Open("v2997.mp4");
  ASSERT_EQ(S_OK, events_->SetNotifyWindow(pane, kGraphNotify, 0));
  ASSERT_TRUE(SUCCEEDED(control_->Run()));

  EXPECT_EQ(EC_COMPLETE, NextEvent());
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, pane, kGraphNotify, kGraphNotify, PM_REMOVE));
  EXPECT_EQ(pane, msg.hwnd);
  EXPECT_EQ(0u, msg.wParam);
  EXPECT_EQ(0, msg.lParam);
  EXPECT_FALSE(PeekMessage(&msg, pane, kGraphNotify, kGraphNotify, PM_REMOVE));
  events_->SetNotifyWindow(nullptr, 0, 0);
  DestroyWindow(pane);
}

TEST_F(GraphEventsTest, EndOfStreamComesAgainAfterASeekBack) {
  Open("v2997.mp4");
  ASSERT_TRUE(SUCCEEDED(control_->Run()));
  EXPECT_EQ(EC_COMPLETE, NextEvent());
  LONGLONG start = 0;
  ASSERT_EQ(S_OK, seeking_->SetPositions(&start, AM_SEEKING_AbsolutePositioning, nullptr,
                                         AM_SEEKING_NoPositioning));
  EXPECT_EQ(EC_COMPLETE, NextEvent());
}

// Every element that sees a failure reports it (the sink, then the demuxer
// whose stream it refused); the graph tells it once, with what failed, and a
// failure after the graph was started again is a new one.
TEST_F(GraphEventsTest, AFailureIsQueuedOnceWithItsDescriptionUntilTheGraphStartsAgain) {
  Open("av25.mp4");
  auto* graph = dynamic_cast<FilterGraph*>(graph_.get());
  ASSERT_NE(graph, nullptr);
  // Prerolled first, as the players have it before they seek: a flushing
  // seek into a pipeline still on its way to PAUSED can fail for real.
  ASSERT_TRUE(SUCCEEDED(control_->Pause()));
  OAFilterState state = -1;
  ASSERT_EQ(S_OK, control_->GetState(20000, &state));
  graph->Events().QueueFailure(E_FAIL, "Output gone.");
  graph->Events().QueueFailure(E_FAIL, "Internal data stream error.");
  long code = 0;
  LONG_PTR param1 = 0;
  LONG_PTR param2 = 0;
  ASSERT_EQ(S_OK, events_->GetEvent(&code, &param1, &param2, 0));
  EXPECT_EQ(EC_ERRORABORT, code);
  EXPECT_EQ(E_FAIL, static_cast<HRESULT>(param1));
  ASSERT_NE(0, param2);
  EXPECT_STREQ("Output gone.", reinterpret_cast<const char*>(param2));
  EXPECT_EQ(S_OK, events_->FreeEventParams(code, param1, param2));
  EXPECT_TRUE(QueueIsEmpty());

  LONGLONG position = 10'000'000;  // started again elsewhere
  ASSERT_EQ(S_OK, seeking_->SetPositions(&position, AM_SEEKING_AbsolutePositioning, nullptr,
                                         AM_SEEKING_NoPositioning));
  graph->Events().QueueFailure(E_FAIL, "Output gone again.");
  ASSERT_EQ(S_OK, events_->GetEvent(&code, &param1, &param2, 0));
  EXPECT_EQ(EC_ERRORABORT, code);
  EXPECT_STREQ("Output gone again.", reinterpret_cast<const char*>(param2));
}

TEST_F(GraphEventsTest, AnOutputThatRefusesEveryPictureFailsOnceWithTheReason) {
  SetMediaOutputElement(MediaOutput::EVR, "capsfilter name=gate ! fakesink");
  Open("av25.mp4");
  ASSERT_TRUE(SUCCEEDED(control_->Pause()));
  OAFilterState state = -1;
  ASSERT_EQ(S_OK, control_->GetState(20000, &state));
  // From now on the output takes no picture any decoder can give.
  GstElement* gate = gst_bin_get_by_name(GST_BIN(dynamic_cast<FilterGraph*>(graph_.get())->Pipeline()), "gate");
  ASSERT_NE(gate, nullptr);
  GstCaps* impossible = gst_caps_from_string("image/jpeg");
  g_object_set(gate, "caps", impossible, nullptr);
  gst_caps_unref(impossible);
  gst_object_unref(gate);
  LONGLONG position = 20'000'000;
  ASSERT_EQ(S_OK, seeking_->SetPositions(&position, AM_SEEKING_AbsolutePositioning, nullptr,
                                         AM_SEEKING_NoPositioning));

  long code = 0;
  LONG_PTR param1 = 0;
  LONG_PTR param2 = 0;
  ASSERT_EQ(S_OK, events_->GetEvent(&code, &param1, &param2, 20000));
  EXPECT_EQ(EC_ERRORABORT, code);
  ASSERT_NE(0, param2);
  EXPECT_NE(nullptr, std::strstr(reinterpret_cast<const char*>(param2), "not-negotiated"))
      << reinterpret_cast<const char*>(param2);
  // Nothing waits on the failed graph, and a seek to where it failed leaves
  // it alone: no new failure.
  EXPECT_NE(S_OK, control_->GetState(20000, &state));
  ASSERT_EQ(S_OK, seeking_->SetPositions(&position, AM_SEEKING_AbsolutePositioning, nullptr,
                                         AM_SEEKING_NoPositioning));
  EXPECT_EQ(E_ABORT, events_->GetEvent(&code, &param1, &param2, 500));
}

}  // namespace
}  // namespace media_test
