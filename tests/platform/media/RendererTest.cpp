// Video renderers: configuration that fails for a missing or unusable sink
// (so that the next renderer can be tried), connection to renderers already
// in the graph only, and the native size read upstream of the sink.
#include "platform/media/MediaProbe.h"
#include "tests/platform/media/testing/MediaTestSupport.h"

namespace media_test {
namespace {

// The install helpers return the result of the configuring calls, so that a test can expect them
// to fail, while creating the filter and querying its interfaces must succeed. The filter joins
// the graph before it is configured, so after a failure it is still there and the caller still
// holds it.
class RendererTest : public MediaTest {
 protected:
  // A VMR-9 installed windowless, as the windowless player does it.
  HRESULT InstallVmr9(IFilterGraph2* graph, Ref<IBaseFilter>* vmr) {
    *vmr = AddFilter(graph, CLSID_VideoMixingRenderer9, L"VMR-9");
    Ref<IVMRFilterConfig9> config;
    EXPECT_EQ(S_OK, vmr->As(IID_IVMRFilterConfig9, &config));
    HRESULT hr = config->SetRenderingMode(VMR9Mode_Windowless);
    if (FAILED(hr)) return hr;
    Ref<IVMRWindowlessControl9> control;
    EXPECT_EQ(S_OK, vmr->As(IID_IVMRWindowlessControl9, &control));
    hr = control->SetVideoClippingWindow(nullptr);
    if (FAILED(hr)) return hr;
    return control->SetAspectRatioMode(VMR9ARMode_LetterBox);
  }

  // Unlike the fixture's AddEvr, which expects success, this passes a failure of SetVideoWindow or
  // SetAspectRatioMode back to the test.
  HRESULT InstallEvr(IFilterGraph2* graph, Ref<IBaseFilter>* evr) {
    *evr = AddFilter(graph, CLSID_EnhancedVideoRenderer, L"EVR");
    Ref<IMFGetService> service;
    EXPECT_EQ(S_OK, evr->As(IID_IMFGetService, &service));
    Ref<IMFVideoDisplayControl> display;
    EXPECT_EQ(S_OK, service->GetService(MR_VIDEO_RENDER_SERVICE, IID_IMFVideoDisplayControl, display.OutVoid()));
    HRESULT hr = display->SetVideoWindow(nullptr);
    if (FAILED(hr)) return hr;
    return display->SetAspectRatioMode(MFVideoARMode_PreservePicture);
  }

  // Asks the filter's first pin only, which is enough for a renderer with a single input. The
  // peer's reference is released when the Ref goes out of scope.
  static bool IsConnected(IBaseFilter* filter) {
    Ref<IPin> peer;
    return FirstPin(filter)->ConnectedTo(peer.Out()) == S_OK;
  }
};

TEST_F(RendererTest, MissingSinkFailsConfigurationAndTheNextRendererTakesTheVideo) {
  // Only the EVR's element is replaced; the VMR-9 keeps the fakesink from SetUp and can take over.
  SetMediaOutputElement(MediaOutput::EVR, "nosuchvideosink");
  Ref<IFilterGraph2> graph = NewGraph();
  Ref<IBaseFilter> evr;
  EXPECT_TRUE(FAILED(InstallEvr(graph.get(), &evr)));
  Ref<IBaseFilter> vmr9;
  ASSERT_EQ(S_OK, InstallVmr9(graph.get(), &vmr9));

  Ref<IBaseFilter> source;
  // The movie has one video stream, so a count of 1 means that the video found a renderer although
  // the unusable EVR was added first.
  EXPECT_EQ(1, OpenAndRender(graph.get(), "v2997.mp4", &source));

  EXPECT_TRUE(IsConnected(vmr9.get()));
  EXPECT_FALSE(IsConnected(evr.get()));  // left in the graph, unconnected
  EXPECT_EQ(S_OK, graph->RemoveFilter(evr.get()));
}

TEST_F(RendererTest, SinkThatCannotOpenItsDisplayFailsConfiguration) {
  // Here the element's name is a real one, but the display it is told to use cannot be opened.
  // Configuration has to report that as well, not just an element that cannot be created.
  SetMediaOutputElement(MediaOutput::VMR9, "ximagesink display=nohost:77");
  Ref<IFilterGraph2> graph = NewGraph();
  Ref<IBaseFilter> vmr9;
  EXPECT_TRUE(FAILED(InstallVmr9(graph.get(), &vmr9)));
}

TEST_F(RendererTest, OnlyTheWindowlessModeIsOffered) {
  Ref<IBaseFilter> vmr7;
  ASSERT_EQ(S_OK, CoCreateInstance(CLSID_VideoMixingRenderer, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                   vmr7.OutVoid()));
  Ref<IVMRFilterConfig> config;
  ASSERT_EQ(S_OK, vmr7.As(IID_IVMRFilterConfig, &config));
  // The refusal must leave the filter usable: the windowless mode is accepted right after it.
  EXPECT_EQ(E_INVALIDARG, config->SetRenderingMode(1));
  EXPECT_EQ(S_OK, config->SetRenderingMode(VMRMode_Windowless));
}

TEST_F(RendererTest, VideoPinWithoutAVideoRendererInTheGraphIsNotRendered) {
  Ref<IFilterGraph2> graph = NewGraph();
  Ref<IBaseFilter> sound = AddFilter(graph.get(), CLSID_DSoundRender, L"Audio Renderer");
  Ref<IBaseFilter> source;
  // The movie has a video and an audio pin. OpenAndRender restricts RenderEx to renderers already
  // in the graph, so the video pin fails and is not counted.
  EXPECT_EQ(1, OpenAndRender(graph.get(), "av25.mp4", &source));  // only the audio
  Ref<IBasicVideo> video;
  ASSERT_EQ(S_OK, graph.As(IID_IBasicVideo, &video));
  long width = 0;
  long height = 0;
  EXPECT_EQ(VFW_E_NOT_CONNECTED, video->GetVideoSize(&width, &height));
  EXPECT_TRUE(IsConnected(sound.get()));
}

TEST_F(RendererTest, RenderingAPinWithNoRendererForItFailsWithCannotRender) {
  Ref<IFilterGraph2> graph = NewGraph();
  Ref<IBaseFilter> source;
  ASSERT_EQ(S_OK, graph->AddSourceFilter(Movie("v2997.mp4").c_str(), nullptr, source.Out()));
  // The flag forbids adding a renderer, and the graph holds nothing but the source, so the pin has
  // nowhere to go.
  EXPECT_EQ(VFW_E_CANNOT_RENDER,
            graph->RenderEx(FirstPin(source.get()).get(), AM_RENDEREX_RENDERTOEXISTINGRENDERERS, nullptr));
}

TEST_F(RendererTest, AudioOnlyMovieLeavesTheVideoRendererUnconnected) {
  Ref<IFilterGraph2> graph = NewGraph();
  Ref<IBaseFilter> evr;
  // The EVR is configured and ready before the file opens, so it stays unconnected for want of a
  // video stream, not because its sink failed.
  ASSERT_EQ(S_OK, InstallEvr(graph.get(), &evr));
  Ref<IBaseFilter> sound = AddFilter(graph.get(), CLSID_DSoundRender, L"Audio Renderer");
  Ref<IBaseFilter> source;
  EXPECT_EQ(1, OpenAndRender(graph.get(), "audio.m4a", &source));

  EXPECT_FALSE(IsConnected(evr.get()));
  EXPECT_TRUE(IsConnected(sound.get()));
  Ref<IMFGetService> service;
  ASSERT_EQ(S_OK, evr.As(IID_IMFGetService, &service));
  Ref<IMFVideoDisplayControl> display;
  ASSERT_EQ(S_OK, service->GetService(MR_VIDEO_RENDER_SERVICE, IID_IMFVideoDisplayControl, display.OutVoid()));
  SIZE size;
  SIZE aspect;
  // The size belongs to the connected stream, so without a connection there is an error and no
  // size to read.
  EXPECT_EQ(VFW_E_NOT_CONNECTED, display->GetNativeVideoSize(&size, &aspect));
  EXPECT_EQ(S_OK, graph->RemoveFilter(evr.get()));
}

TEST_F(RendererTest, ConnectedPinCannotBeRenderedTwice) {
  Ref<IFilterGraph2> graph = NewGraph();
  Ref<IBaseFilter> evr;
  ASSERT_EQ(S_OK, InstallEvr(graph.get(), &evr));
  Ref<IBaseFilter> source;
  ASSERT_EQ(1, OpenAndRender(graph.get(), "v2997.mp4", &source));
  // The EVR is still in the graph, but the pin's existing connection decides the result: it is
  // reported as such and not as VFW_E_CANNOT_RENDER.
  EXPECT_EQ(VFW_E_ALREADY_CONNECTED,
            graph->RenderEx(FirstPin(source.get()).get(), AM_RENDEREX_RENDERTOEXISTINGRENDERERS, nullptr));
}

TEST_F(RendererTest, NativeSizeIsTheStreamsOwnForEveryRenderer) {
  Ref<IFilterGraph2> graph = NewGraph();
  Ref<IBaseFilter> vmr9;
  ASSERT_EQ(S_OK, InstallVmr9(graph.get(), &vmr9));
  Ref<IBaseFilter> source;
  // A movie taller than it is wide shows up a swap of width and height.
  ASSERT_EQ(1, OpenAndRender(graph.get(), "portrait.mp4", &source));
  Ref<IVMRWindowlessControl9> control;
  ASSERT_EQ(S_OK, vmr9.As(IID_IVMRWindowlessControl9, &control));
  long width = 0;
  long height = 0;
  long aspectWidth = 0;
  long aspectHeight = 0;
  ASSERT_EQ(S_OK, control->GetNativeVideoSize(&width, &height, &aspectWidth, &aspectHeight));
  EXPECT_EQ(180, width);
  EXPECT_EQ(320, height);
  // With height 320 and width 180, the two products hold only for an aspect of exactly 180 by 320.
  // The reduced ratio 9:16 would give 9 * 320 = 2880 instead of 57600.
  EXPECT_EQ(180 * 320, aspectWidth * height);  // square pixels
  EXPECT_EQ(180 * 320, aspectHeight * width);
}

TEST_F(RendererTest, PlacementAndPaintingAreAcceptedBeforeAndWhilePlaying) {
  Ref<IFilterGraph2> graph = NewGraph();
  Ref<IBaseFilter> vmr9;
  ASSERT_EQ(S_OK, InstallVmr9(graph.get(), &vmr9));
  Ref<IVMRWindowlessControl9> control;
  ASSERT_EQ(S_OK, vmr9.As(IID_IVMRWindowlessControl9, &control));
  const RECT place{0, 0, 320, 180};
  // No source is open yet, so the renderer has to accept a place before it has any video to put
  // there.
  EXPECT_EQ(S_OK, control->SetVideoPosition(nullptr, &place));
  Ref<IBaseFilter> source;
  ASSERT_EQ(1, OpenAndRender(graph.get(), "v2997.mp4", &source));
  Ref<IMediaControl> media;
  ASSERT_EQ(S_OK, graph.As(IID_IMediaControl, &media));
  ASSERT_TRUE(SUCCEEDED(media->Pause()));
  const RECT moved{10, 10, 200, 100};
  EXPECT_EQ(S_OK, control->SetVideoPosition(nullptr, &moved));
  EXPECT_EQ(S_OK, control->RepaintVideo(nullptr, nullptr));
  EXPECT_EQ(S_OK, control->DisplayModeChanged());
  const RECT inverted{10, 10, 0, 0};
  // Right and bottom (0) lie before left and top (10), which would make the width and height -10.
  EXPECT_EQ(E_INVALIDARG, control->SetVideoPosition(nullptr, &inverted));
}

}  // namespace
}  // namespace media_test
