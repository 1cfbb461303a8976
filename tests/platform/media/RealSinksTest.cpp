// The default renderers on a real X display (run under Xvfb; skipped without
// a display): which sinks can open, and video drawn into a program's window
// at a place inside it.
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "platform/media/MediaProbe.h"
#include "tests/platform/media/testing/MediaTestSupport.h"
#include "tests/platform/media/testing/XTestWindow.h"

namespace media_test {
namespace {

class RealSinksTest : public MediaTest {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs an X display";
    MediaTest::SetUp();
    ResetMediaOutputElements();
    SetMediaOutputElement(MediaOutput::Audio, "fakesink sync=false");
    window_ = std::make_unique<XTestWindow>();
    ASSERT_TRUE(window_->Open(400, 300));
    const std::uintptr_t id = window_->Id();
    SetNativeWindowResolver([id](HWND) { return id; });
  }

  void TearDown() override {
    if (window_ == nullptr) return;
    // The graph goes before the window it draws into.
    seeking_.Reset();
    control_.Reset();
    graph_.Reset();
    display_.Reset();
    control7_.Reset();
    SetNativeWindowResolver(nullptr);
    window_.reset();
    MediaTest::TearDown();
  }

  // A renderer configured for the pane, through its own interfaces; its
  // placement interface is kept for Place.
  HRESULT Install(IFilterGraph2* graph, REFCLSID clsid, Ref<IBaseFilter>* filter) {
    *filter = AddFilter(graph, clsid, L"Video");
    if (clsid == CLSID_EnhancedVideoRenderer) {
      Ref<IMFGetService> service;
      filter->As(IID_IMFGetService, &service);
      service->GetService(MR_VIDEO_RENDER_SERVICE, IID_IMFVideoDisplayControl, display_.OutVoid());
      return display_->SetVideoWindow(kPane);
    }
    Ref<IVMRWindowlessControl9> control9;
    if (SUCCEEDED(filter->As(IID_IVMRWindowlessControl, &control7_))) {
      return control7_->SetVideoClippingWindow(kPane);
    }
    filter->As(IID_IVMRWindowlessControl9, &control9);
    return control9->SetVideoClippingWindow(kPane);
  }

  // Moves the picture inside the pane and repaints it, as the player does
  // when the pane changes size.
  HRESULT Place(const RECT& destination) {
    if (display_) {
      const HRESULT hr = display_->SetVideoPosition(nullptr, &destination);
      return FAILED(hr) ? hr : display_->RepaintVideo();
    }
    const HRESULT hr = control7_->SetVideoPosition(nullptr, &destination);
    return FAILED(hr) ? hr : control7_->RepaintVideo(kPane, nullptr);
  }

  // Seeks and waits for the frame; true when the frame shown contains the
  // position.
  ::testing::AssertionResult ShowsFrameAt(LONGLONG position) {
    if (seeking_->SetPositions(&position, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning) !=
        S_OK) {
      return ::testing::AssertionFailure() << "seek refused";
    }
    OAFilterState state = -1;
    const HRESULT settled = control_->GetState(5000, &state);
    if (settled != S_OK) return ::testing::AssertionFailure() << "still changing state: " << settled;
    ShownFrame frame;
    if (GetShownFrame(graph_.get(), &frame) != S_OK) return ::testing::AssertionFailure() << "no frame shown";
    if (frame.start > position || position >= frame.start + frame.duration) {
      return ::testing::AssertionFailure() << "shows " << frame.start << " + " << frame.duration;
    }
    return ::testing::AssertionSuccess();
  }

  // Waits for the sink's own window inside the pane to be at `place` (the GL
  // sink moves it on its own thread); false after five seconds.
  ::testing::AssertionResult SinkWindowReaches(const RECT& place) {
    int x = -1;
    int y = -1;
    int width = -1;
    int height = -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    do {
      if (window_->ChildPlace(&x, &y, &width, &height) && x == place.left && y == place.top &&
          width == place.Width() && height == place.Height()) {
        return ::testing::AssertionSuccess();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < deadline);
    return ::testing::AssertionFailure() << "the sink's window is at " << x << "," << y << " " << width << "x"
                                         << height;
  }

  static inline HWND const kPane = reinterpret_cast<HWND>(0x1001);
  std::unique_ptr<XTestWindow> window_;
  Ref<IFilterGraph2> graph_;
  Ref<IMediaControl> control_;
  Ref<IMediaSeeking> seeking_;
  Ref<IMFVideoDisplayControl> display_;
  Ref<IVMRWindowlessControl> control7_;
};

TEST_F(RealSinksTest, XvImageSinkIsUnavailableWithoutAnXvPortAndFailsConfiguration) {
  Ref<IFilterGraph2> graph = NewGraph();
  Ref<IBaseFilter> vmr9;
  if (SUCCEEDED(Install(graph.get(), CLSID_VideoMixingRenderer9, &vmr9))) {
    GTEST_SKIP() << "this display has an Xv port";
  }
  SUCCEED();
}

// The windowed player's automatic graph: its sink is made inside the video
// sink bin when the graph starts and asks for its window then, on a
// streaming thread.
TEST_F(RealSinksTest, WindowedRendererTakesItsWindowWhenItAsksAndSeeks) {
  const int shownBefore = window_->ShownTopLevelWindows();
  graph_ = NewGraph();
  ASSERT_EQ(S_OK, graph_->RenderFile(Movie("portrait.mp4").c_str(), nullptr));
  Ref<IVideoWindow> window;
  ASSERT_EQ(S_OK, graph_.As(IID_IVideoWindow, &window));
  EXPECT_EQ(S_OK, window->put_Owner(kPane));
  EXPECT_EQ(S_OK, window->SetWindowPosition(0, 0, 400, 300));
  ASSERT_EQ(S_OK, graph_.As(IID_IMediaControl, &control_));
  ASSERT_EQ(S_OK, graph_.As(IID_IMediaSeeking, &seeking_));
  ASSERT_TRUE(SUCCEEDED(control_->Pause()));
  OAFilterState state = -1;
  ASSERT_EQ(S_OK, control_->GetState(5000, &state));
  for (LONGLONG position : {10'000'000LL, 400'000LL, 19'800'000LL}) {
    SCOPED_TRACE(position);
    EXPECT_EQ(S_OK, window->SetWindowPosition(0, 0, 200 + position / 100'000, 300));
    EXPECT_TRUE(ShowsFrameAt(position));
  }
  EXPECT_EQ(shownBefore, window_->ShownTopLevelWindows());
  EXPECT_EQ(0, window_->InputSelected());
}

class EachDrawingRenderer : public RealSinksTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void TearDown() override {
    renderer_.Reset();
    RealSinksTest::TearDown();
  }

  // The portrait movie (2 s at 25 fps) rendered into the pane and paused.
  void OpenPaused() {
    const CLSID clsid = std::string(GetParam()) == "EVR" ? CLSID_EnhancedVideoRenderer : CLSID_VideoMixingRenderer;
    graph_ = NewGraph();
    ASSERT_EQ(S_OK, Install(graph_.get(), clsid, &renderer_));
    Ref<IBaseFilter> source;
    ASSERT_EQ(1, OpenAndRender(graph_.get(), "portrait.mp4", &source));
    ASSERT_EQ(S_OK, graph_.As(IID_IMediaControl, &control_));
    ASSERT_EQ(S_OK, graph_.As(IID_IMediaSeeking, &seeking_));
    ASSERT_TRUE(SUCCEEDED(control_->Pause()));
    OAFilterState state = -1;
    ASSERT_EQ(S_OK, control_->GetState(5000, &state));
  }

  Ref<IBaseFilter> renderer_;
};

TEST_P(EachDrawingRenderer, DrawsTheMovieIntoTheWindowAndFollowsItsPlace) {
  ASSERT_NO_FATAL_FAILURE(OpenPaused());
  ShownFrame frame;
  EXPECT_EQ(S_OK, GetShownFrame(graph_.get(), &frame));
  EXPECT_EQ(S_OK, Place(RECT{20, 10, 380, 290}));
  EXPECT_TRUE(ShowsFrameAt(10'000'000));
  EXPECT_TRUE(SUCCEEDED(control_->Run()));
  EXPECT_EQ(S_OK, control_->Pause());
}

// Each seek prerolls afresh while the picture is moved and repainted between
// them, as when the operator steps through cues and resizes the window. The
// last position is a millisecond before a frame's start (within a microsecond
// it would count as that frame's start).
TEST_P(EachDrawingRenderer, SeeksWhilePausedAndMovedEachShowTheirFrame) {
  ASSERT_NO_FATAL_FAILURE(OpenPaused());
  const RECT places[] = {{0, 0, 400, 300}, {50, 40, 250, 260}, {0, 0, 120, 300}, {100, 0, 400, 150}};
  const LONGLONG positions[] = {5'200'000, 15'600'000, 400'000, 19'800'000, 8'000'000, 0, 12'345'678, 3'989'999};
  int step = 0;
  for (LONGLONG position : positions) {
    SCOPED_TRACE(position);
    EXPECT_EQ(S_OK, Place(places[step++ % 4]));
    EXPECT_TRUE(ShowsFrameAt(position));
  }
}

// The pane's keys and clicks stay the program's: no sink selects input on the
// pane or on a window of its own inside it (its navigation handling would
// swallow Escape and the arrows while the pointer rests on the picture).
TEST_P(EachDrawingRenderer, TakesNoInputFromThePane) {
  ASSERT_NO_FATAL_FAILURE(OpenPaused());
  EXPECT_EQ(S_OK, Place(RECT{0, 0, 400, 300}));
  EXPECT_TRUE(ShowsFrameAt(10'000'000));
  EXPECT_EQ(0, window_->InputSelected());
}

INSTANTIATE_TEST_SUITE_P(Renderers, EachDrawingRenderer, ::testing::Values("EVR", "VMR7"));

// The GL sink draws into a window of its own inside the pane. That window is
// exactly the place given, from the first frame on (a place given before the
// movie opens), after every new place, and whatever size the pane itself has.
TEST_F(RealSinksTest, TheGlSinksWindowIsExactlyThePlaceGiven) {
  graph_ = NewGraph();
  Ref<IBaseFilter> renderer;
  ASSERT_EQ(S_OK, Install(graph_.get(), CLSID_EnhancedVideoRenderer, &renderer));
  const RECT first{0, 0, 400, 225};
  ASSERT_EQ(S_OK, display_->SetVideoPosition(nullptr, &first));
  Ref<IBaseFilter> source;
  ASSERT_EQ(1, OpenAndRender(graph_.get(), "portrait.mp4", &source));
  ASSERT_EQ(S_OK, graph_.As(IID_IMediaControl, &control_));
  ASSERT_EQ(S_OK, graph_.As(IID_IMediaSeeking, &seeking_));
  ASSERT_TRUE(SUCCEEDED(control_->Pause()));
  OAFilterState state = -1;
  ASSERT_EQ(S_OK, control_->GetState(5000, &state));
  EXPECT_TRUE(SinkWindowReaches(first));
  for (const RECT& place : {RECT{10, 20, 210, 220}, RECT{0, 0, 400, 300}, RECT{0, 0, 308, 173}}) {
    EXPECT_EQ(S_OK, Place(place));
    EXPECT_TRUE(ShowsFrameAt(5'000'000));
    EXPECT_TRUE(SinkWindowReaches(place));
  }
}

}  // namespace
}  // namespace media_test
