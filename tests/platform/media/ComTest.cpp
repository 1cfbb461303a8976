// Creating media objects and asking them for their interfaces.
#include "platform/media/Com.h"
#include "tests/platform/media/testing/MediaTestSupport.h"

namespace media_test {
namespace {

TEST(ComStart, CreationBeforeInitialisationFails) {
  // A non-null start value, so that the check for null below proves the failed call cleared the
  // pointer.
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(CO_E_NOTINITIALIZED,
            CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder, &object));
  EXPECT_EQ(nullptr, object);
}

TEST(ComStart, InitialisationCountsUpAndDown) {
  EXPECT_EQ(S_OK, CoInitializeEx(nullptr, COINIT_MULTITHREADED));
  EXPECT_EQ(S_FALSE, CoInitializeEx(nullptr, COINIT_MULTITHREADED));
  // S_FALSE still counts as a start, so two starts and one stop leave the count at one, and the
  // creation below must work. The second stop brings it back to zero.
  CoUninitialize();
  Ref<IGraphBuilder> graph;
  EXPECT_EQ(S_OK, CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                   graph.OutVoid()));
  CoUninitialize();
}

class ComTest : public MediaTest {};

TEST_F(ComTest, UnknownClassIsNotRegistered) {
  Ref<IUnknown> object;
  // An interface id serves as the class id here: it is a well-formed GUID, but no class is
  // registered under it.
  EXPECT_EQ(REGDB_E_CLASSNOTREG,
            CoCreateInstance(IID_IPin, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, object.OutVoid()));
}

TEST_F(ComTest, OuterObjectIsRefused) {
  Ref<IFilterGraph2> outer = NewGraph();
  Ref<IUnknown> object;
  // Asks for IUnknown, the one interface COM allows when an outer object is given, so the refusal
  // is about the outer object and not about the interface.
  EXPECT_EQ(CLASS_E_NOAGGREGATION,
            CoCreateInstance(CLSID_FilterGraph, outer.get(), CLSCTX_INPROC_SERVER, IID_IUnknown, object.OutVoid()));
}

TEST_F(ComTest, GraphAnswersEveryPlayerInterfaceAsOneObject) {
  Ref<IFilterGraph2> graph = NewGraph();
  Ref<IUnknown> identity;
  // COM identifies an object by its IUnknown pointer. Pointers to its other interfaces may differ
  // from each other, so each part is asked for IUnknown again and those pointers are compared.
  ASSERT_EQ(S_OK, graph.As(IID_IUnknown, &identity));
  for (const IID& iid : {IID_IGraphBuilder, IID_IFilterGraph2, IID_IMediaControl, IID_IMediaEventEx,
                         IID_IMediaSeeking, IID_IBasicAudio, IID_IBasicVideo, IID_IVideoWindow}) {
    Ref<IUnknown> part;
    ASSERT_EQ(S_OK, graph.As(iid, &part));
    Ref<IUnknown> partIdentity;
    ASSERT_EQ(S_OK, part.As(IID_IUnknown, &partIdentity));
    EXPECT_EQ(identity.get(), partIdentity.get());
  }
  Ref<IUnknown> none;
  EXPECT_EQ(E_NOINTERFACE, graph.As(IID_IPin, &none));
  EXPECT_FALSE(none);
}

TEST_F(ComTest, InterfacesKeepTheirObjectAlive) {
  IMediaControl* control = nullptr;
  {
    Ref<IFilterGraph2> graph = NewGraph();
    // QueryInterface hands out a reference of its own, kept here in a raw pointer. When the block
    // ends the graph's Ref lets go, and control must hold the only reference left. The test has to
    // release it by hand.
    ASSERT_EQ(S_OK, graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control)));
  }
  OAFilterState state = -1;
  EXPECT_EQ(S_OK, control->GetState(0, &state));  // the graph is still there
  // Release returns the remaining count, so a reference leaked anywhere in the graph would show up
  // here as a number above 0.
  EXPECT_EQ(0u, control->Release());              // and goes with the last reference
}

// One renderer class with interfaces it must answer and interfaces it must refuse. The name also
// becomes the test's suffix, so it has to be unique and made of characters allowed in a test name.
struct RendererInterfaces {
  const char* name;
  CLSID clsid;
  std::vector<IID> answered;
  std::vector<IID> refused;
};

// GoogleTest finds this by its name and argument types and uses it to print the parameter in its
// output, in place of a dump of the struct's bytes.
void PrintTo(const RendererInterfaces& renderer, std::ostream* out) { *out << renderer.name; }

class EachRenderer : public ComTest, public ::testing::WithParamInterface<RendererInterfaces> {};

// The refused lists draw mainly on what the sibling renderers answer. VMR7 answers
// IID_IVMRFilterConfig and VMR9 must refuse it, while IID_IVMRWindowlessControl9 is the other way
// round. This catches a renderer created as the wrong kind.
TEST_P(EachRenderer, AnswersItsOwnControlInterfacesOnly) {
  Ref<IBaseFilter> filter;
  ASSERT_EQ(S_OK, CoCreateInstance(GetParam().clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                   filter.OutVoid()));
  for (const IID& iid : GetParam().answered) {
    Ref<IUnknown> part;
    EXPECT_EQ(S_OK, filter.As(iid, &part));
  }
  for (const IID& iid : GetParam().refused) {
    Ref<IUnknown> part;
    EXPECT_EQ(E_NOINTERFACE, filter.As(iid, &part));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Renderers, EachRenderer,
    ::testing::Values(
        RendererInterfaces{"EVR", CLSID_EnhancedVideoRenderer, {IID_IMFGetService},
                           {IID_IVMRFilterConfig9, IID_IVMRWindowlessControl, IID_IBasicAudio}},
        RendererInterfaces{"VMR9", CLSID_VideoMixingRenderer9, {IID_IVMRFilterConfig9, IID_IVMRWindowlessControl9},
                           {IID_IVMRFilterConfig, IID_IMFGetService}},
        RendererInterfaces{"VMR7", CLSID_VideoMixingRenderer, {IID_IVMRFilterConfig, IID_IVMRWindowlessControl},
                           {IID_IVMRWindowlessControl9, IID_IMFGetService}},
        RendererInterfaces{"DSound", CLSID_DSoundRender, {IID_IBasicAudio},
                           {IID_IVMRFilterConfig, IID_IMFGetService}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComTest, DisplayControlIsOnlyBehindTheRenderService) {
  Ref<IBaseFilter> evr;
  ASSERT_EQ(S_OK, CoCreateInstance(CLSID_EnhancedVideoRenderer, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                   evr.OutVoid()));
  Ref<IMFGetService> service;
  ASSERT_EQ(S_OK, evr.As(IID_IMFGetService, &service));
  Ref<IUnknown> display;
  // Both calls ask for the same interface and differ only in the service id, so this failure can
  // only come from the service. A class id stands in for a service the renderer does not offer.
  EXPECT_EQ(MF_E_UNSUPPORTED_SERVICE, service->GetService(CLSID_FilterGraph, IID_IMFVideoDisplayControl,
                                                          display.OutVoid()));
  EXPECT_EQ(S_OK, service->GetService(MR_VIDEO_RENDER_SERVICE, IID_IMFVideoDisplayControl, display.OutVoid()));
}

TEST_F(ComTest, FilterJoinsOneGraphOnly) {
  Ref<IFilterGraph2> first = NewGraph();
  Ref<IFilterGraph2> second = NewGraph();
  Ref<IBaseFilter> sound = AddFilter(first.get(), CLSID_DSoundRender, L"Audio Renderer");
  // The second graph must refuse both to add and to remove a filter that belongs to the first. The
  // removal from the first then succeeds, which shows that the refused calls left the filter where
  // it was, and only after that may the second graph take it.
  EXPECT_EQ(E_INVALIDARG, second->AddFilter(sound.get(), L"Audio Renderer"));
  EXPECT_EQ(E_INVALIDARG, second->RemoveFilter(sound.get()));
  EXPECT_EQ(S_OK, first->RemoveFilter(sound.get()));
  EXPECT_EQ(S_OK, second->AddFilter(sound.get(), L"Audio Renderer"));
}

}  // namespace
}  // namespace media_test
