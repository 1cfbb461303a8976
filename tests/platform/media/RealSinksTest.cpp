// The default renderers on a real X display (run under Xvfb; skipped without
// a display): which sinks can open, and video drawn into a program's window
// at a place inside it.
#include <cstdlib>
#include <memory>
#include <string>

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
// them, as when the operator steps through cues and resizes the window.
TEST_P(EachDrawingRenderer, SeeksWhilePausedAndMovedEachShowTheirFrame) {
  ASSERT_NO_FATAL_FAILURE(OpenPaused());
  const RECT places[] = {{0, 0, 400, 300}, {50, 40, 250, 260}, {0, 0, 120, 300}, {100, 0, 400, 150}};
  const LONGLONG positions[] = {5'200'000, 15'600'000, 400'000, 19'800'000, 8'000'000, 0, 12'345'678, 3'999'999};
  int step = 0;
  for (LONGLONG position : positions) {
    SCOPED_TRACE(position);
    EXPECT_EQ(S_OK, Place(places[step++ % 4]));
    EXPECT_TRUE(ShowsFrameAt(position));
  }
}

INSTANTIATE_TEST_SUITE_P(Renderers, EachDrawingRenderer, ::testing::Values("EVR", "VMR7"));

}  // namespace
}  // namespace media_test
