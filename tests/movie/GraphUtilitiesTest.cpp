// The graph utilities on real graphs: adding filters by class, finding pins
// by connection and direction, and removing renderers nothing reached.
#include "movie/GraphUtilities.h"
#include "movie/SafeRelease.h"
#include "platform/media/Com.h"
#include "platform/media/RendererInterfaces.h"
#include "tests/movie/testing/PlayerTestSupport.h"
#include "tests/platform/media/testing/MediaTestSupport.h"

namespace player_test {
namespace {

using media_test::Ref;

// Each test gets a new empty graph, so the filters one test adds are never seen by another.
class GraphUtilities : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    // A fatal failure here makes gtest skip the test body, so the tests use graph_ without
    // checking it.
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IFilterGraph2,
                                     graph_.OutVoid()));
  }

  // The movie's source in the graph, its pins rendered to what is there.
  Ref<IBaseFilter> OpenSource(const char* movie) {
    Ref<IBaseFilter> source;
    const std::string path = MoviePath(movie);
    // Widens the path one char at a time without decoding it, so movie paths have to be plain
    // ASCII.
    const std::wstring wide(path.begin(), path.end());
    EXPECT_EQ(S_OK, graph_->AddSourceFilter(wide.c_str(), nullptr, source.Out()));
    return source;
  }

  // Offers each pin only to renderers already in the graph. With just a sound renderer there, the
  // audio of av25.mp4 connects and its video pin stays free, which is the mix of pins the tests
  // need.
  void RenderAll(IBaseFilter* source) {
    Ref<IEnumPins> pins;
    ASSERT_EQ(S_OK, source->EnumPins(pins.Out()));
    IPin* pin = nullptr;
    while (pins->Next(1, &pin, nullptr) == S_OK) {
      // The result is ignored on purpose: a pin that no existing renderer accepts is a normal
      // outcome here, not a test failure.
      graph_->RenderEx(pin, AM_RENDEREX_RENDERTOEXISTINGRENDERERS, nullptr);
      // Next hands out a reference with each pin, and this gives it back before pin is
      // overwritten.
      pin->Release();
    }
  }

  Ref<IFilterGraph2> graph_;
};

TEST_F(GraphUtilities, AddFilterByClsidHandsOutOneReferenceToAFilterInTheGraph) {
  Ref<IBaseFilter> sound;
  ASSERT_EQ(S_OK, AddFilterByClsid(graph_.get(), CLSID_DSoundRender, L"Audio Renderer", sound.Out()));
  ASSERT_TRUE(sound);
  EXPECT_EQ(S_OK, graph_->RemoveFilter(sound.get()));  // it was in the graph
  // Release returns the count that is left. Raising it from 1 to 2 first lets the test read the 1
  // without destroying the filter that sound still holds.
  sound->AddRef();
  EXPECT_EQ(1u, sound->Release());  // and the caller's is the only reference left
}

TEST_F(GraphUtilities, AddFilterByClsidFailsWithoutGraphOrOutOrForAnUnknownClass) {
  // A non-null marker that is never dereferenced; it shows that a failed call leaves null behind
  // rather than the caller's old value.
  IBaseFilter* filter = reinterpret_cast<IBaseFilter*>(0x1);
  EXPECT_EQ(E_POINTER, AddFilterByClsid(nullptr, CLSID_DSoundRender, L"x", &filter));
  EXPECT_EQ(E_POINTER, AddFilterByClsid(graph_.get(), CLSID_DSoundRender, L"x", nullptr));
  EXPECT_EQ(REGDB_E_CLASSNOTREG, AddFilterByClsid(graph_.get(), GUID_NULL, L"x", &filter));
  EXPECT_EQ(nullptr, filter);
}

TEST_F(GraphUtilities, FindPinTellsConnectedFromFreeInputs) {
  Ref<IBaseFilter> sound;
  ASSERT_EQ(S_OK, AddFilterByClsid(graph_.get(), CLSID_DSoundRender, L"Audio Renderer", sound.Out()));
  Ref<IPin> pin;
  // The second argument asks for connected (true) or free (false) pins. Nothing is rendered yet,
  // so the input exists but only counts as free.
  EXPECT_EQ(VFW_E_NOT_FOUND, FindPin(sound.get(), true, PINDIR_INPUT, pin.Out()));
  EXPECT_FALSE(pin);
  EXPECT_EQ(S_OK, FindPin(sound.get(), false, PINDIR_INPUT, pin.Out()));
  EXPECT_TRUE(pin);

  Ref<IBaseFilter> source = OpenSource("av25.mp4");
  RenderAll(source.get());
  EXPECT_EQ(S_OK, FindPin(sound.get(), true, PINDIR_INPUT, pin.Out()));
  EXPECT_EQ(VFW_E_NOT_FOUND, FindPin(sound.get(), false, PINDIR_OUTPUT, pin.Out()));
  // The source has outputs only; the video one stays free without a video renderer.
  EXPECT_EQ(S_OK, FindPin(source.get(), false, PINDIR_OUTPUT, pin.Out()));
  // The audio output, which RenderAll joined to the sound renderer.
  EXPECT_EQ(S_OK, FindPin(source.get(), true, PINDIR_OUTPUT, pin.Out()));
  EXPECT_EQ(VFW_E_NOT_FOUND, FindPin(source.get(), false, PINDIR_INPUT, pin.Out()));
}

TEST_F(GraphUtilities, PinMatchesChecksStateThenDirection) {
  Ref<IBaseFilter> sound;
  ASSERT_EQ(S_OK, AddFilterByClsid(graph_.get(), CLSID_DSoundRender, L"Audio Renderer", sound.Out()));
  Ref<IPin> input = media_test::FirstPin(sound.get());
  bool match = true;
  EXPECT_EQ(S_OK, PinMatches(input.get(), false, PINDIR_INPUT, &match));
  EXPECT_TRUE(match);
  // A pin that does not match is an answer, not an error: the call returns S_OK and the flag
  // carries the result. Here the state fits and the direction does not; the next call has it the
  // other way round.
  EXPECT_EQ(S_OK, PinMatches(input.get(), false, PINDIR_OUTPUT, &match));
  EXPECT_FALSE(match);
  EXPECT_EQ(S_OK, PinMatches(input.get(), true, PINDIR_INPUT, &match));
  EXPECT_FALSE(match);
  EXPECT_EQ(E_POINTER, PinMatches(nullptr, false, PINDIR_INPUT, &match));
}

TEST_F(GraphUtilities, RemoveIfUnconnectedKeepsARendererThatGotAStream) {
  Ref<IBaseFilter> sound;
  ASSERT_EQ(S_OK, AddFilterByClsid(graph_.get(), CLSID_DSoundRender, L"Audio Renderer", sound.Out()));
  Ref<IBaseFilter> source = OpenSource("av25.mp4");
  RenderAll(source.get());
  // Starts as the opposite of the expected result, so the check below passes only if the call
  // wrote the flag.
  bool removed = true;
  EXPECT_EQ(S_OK, RemoveIfUnconnected(sound.get(), graph_.get(), &removed));
  EXPECT_FALSE(removed);
}

TEST_F(GraphUtilities, RemoveIfUnconnectedTakesOutARendererNothingReached) {
  Ref<IBaseFilter> sound;
  ASSERT_EQ(S_OK, AddFilterByClsid(graph_.get(), CLSID_DSoundRender, L"Audio Renderer", sound.Out()));
  // This movie must offer nothing the sound renderer accepts; with an audio stream the renderer
  // would be connected and kept.
  Ref<IBaseFilter> source = OpenSource("v2997.mp4");
  RenderAll(source.get());
  bool removed = false;
  EXPECT_EQ(S_OK, RemoveIfUnconnected(sound.get(), graph_.get(), &removed));
  EXPECT_TRUE(removed);
  EXPECT_EQ(E_INVALIDARG, graph_->RemoveFilter(sound.get()));  // no longer in the graph
}

TEST_F(GraphUtilities, RemoveIfUnconnectedReportsAFailedRemovalAndLeavesTheFlag) {
  Ref<IBaseFilter> sound;
  // Created directly, so its input is free and it qualifies for removal, but the graph does not
  // know it and the removal itself fails.
  ASSERT_EQ(S_OK, CoCreateInstance(CLSID_DSoundRender, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                   sound.OutVoid()));  // never added to the graph
  bool removed = false;
  EXPECT_TRUE(FAILED(RemoveIfUnconnected(sound.get(), graph_.get(), &removed)));
  EXPECT_FALSE(removed);
}

}  // namespace
}  // namespace player_test
