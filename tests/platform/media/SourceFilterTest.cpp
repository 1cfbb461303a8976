// Opening movie files: the source's pins, what they connect to, their media
// types, and files that cannot be opened.
#include "platform/media/MediaProbe.h"
#include "tests/platform/media/testing/MediaTestSupport.h"

namespace media_test {
namespace {

class SourceFilterTest : public MediaTest {};

// What a movie must report once opened: whether it has an audio stream beside the video, and the
// picture size and frame time found in the video renderer's media type.
struct MovieFacts {
  const char* file;
  bool audio;
  long width;
  long height;
  REFERENCE_TIME frame;  // AvgTimePerFrame, 100-ns units
};

// The frame time is 10,000,000 divided by the frame rate: 25 fps gives 400000. Comparison is
// exact, so a fraction must be dropped and not rounded; 333667 would fail for v2997.mp4.
const MovieFacts kMovies[] = {
    {"av25.mp4", true, 320, 240, 400000},      // 25 fps
    {"av25.avi", true, 320, 240, 400000},      // MJPEG at 25 fps
    {"v2997.mp4", false, 320, 240, 333666},    // 30000/1001 fps: 333666.67 cut
    {"portrait.mp4", false, 180, 320, 400000},
    {"slow.mp4", false, 320, 240, 20000000},   // one frame every 2 s
    {"longgop.mp4", true, 320, 240, 400000},
};

// GoogleTest finds this overload by the argument's type and names the movie in its messages;
// without it the struct would be printed as raw bytes.
void PrintTo(const MovieFacts& movie, std::ostream* out) { *out << movie.file; }

class EachMovie : public SourceFilterTest, public ::testing::WithParamInterface<MovieFacts> {};

TEST_P(EachMovie, OpensWithItsStreamsConnectedToTheRenderers) {
  const MovieFacts& movie = GetParam();
  Ref<IFilterGraph2> graph = NewGraph();
  Ref<IBaseFilter> evr = AddEvr(graph.get());
  Ref<IBaseFilter> sound = AddFilter(graph.get(), CLSID_DSoundRender, L"Audio Renderer");
  Ref<IBaseFilter> source;

  // The result counts rendered pins: the video, plus the audio where the movie has one.
  EXPECT_EQ(movie.audio ? 2 : 1, OpenAndRender(graph.get(), movie.file, &source));

  Ref<IPin> soundInput = FirstPin(sound.get());
  Ref<IPin> peer;
  // The sound renderer is added for every movie, so for a silent one its input must stay
  // unconnected.
  EXPECT_EQ(movie.audio ? S_OK : VFW_E_NOT_CONNECTED, soundInput->ConnectedTo(peer.Out()));
  AM_MEDIA_TYPE type{};
  ASSERT_EQ(S_OK, FirstPin(evr.get())->ConnectionMediaType(&type));
  EXPECT_EQ(MEDIATYPE_Video, type.majortype);
  ASSERT_EQ(FORMAT_VideoInfo, type.formattype);
  // Checked before the cast below, which needs a whole VIDEOINFOHEADER behind pbFormat. Equality
  // also means that nothing follows the header.
  ASSERT_EQ(sizeof(VIDEOINFOHEADER), type.cbFormat);
  const auto* info = reinterpret_cast<const VIDEOINFOHEADER*>(type.pbFormat);
  EXPECT_EQ(movie.frame, info->AvgTimePerFrame);
  EXPECT_EQ(movie.width, info->bmiHeader.biWidth);
  // The sign counts: a negative height, which marks a top-down picture, would not match.
  EXPECT_EQ(movie.height, info->bmiHeader.biHeight);
  // The format block belongs to the caller and info points into it, so info must not be read after
  // this call.
  FreeMediaType(type);
  EXPECT_EQ(nullptr, type.pbFormat);
}

INSTANTIATE_TEST_SUITE_P(Movies, EachMovie, ::testing::ValuesIn(kMovies),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so av25.mp4 becomes av25_mp4. The extension stays because
                           // av25.avi would otherwise get the same name.
                           std::string name = info.param.file;
                           for (char& c : name) {
                             if (c == '.') c = '_';
                           }
                           return name;
                         });

TEST_F(SourceFilterTest, OutputPinsAreOutputsAndUnconnectedUntilRendered) {
  Ref<IFilterGraph2> graph = NewGraph();
  Ref<IBaseFilter> source;
  ASSERT_EQ(S_OK, graph->AddSourceFilter(Movie("av25.mp4").c_str(), nullptr, source.Out()));
  Ref<IEnumPins> pins;
  ASSERT_EQ(S_OK, source->EnumPins(pins.Out()));
  // Plain pointers, because Next fills an array; each pin fetched carries a reference that the
  // loop releases.
  IPin* all[4] = {};
  ULONG fetched = 0;
  // Four pins are asked for and two exist, so Next hands out both and says S_FALSE for the
  // shortfall.
  EXPECT_EQ(S_FALSE, pins->Next(4, all, &fetched));
  ASSERT_EQ(2u, fetched);
  for (ULONG i = 0; i < fetched; ++i) {
    PIN_DIRECTION direction = PINDIR_INPUT;
    EXPECT_EQ(S_OK, all[i]->QueryDirection(&direction));
    EXPECT_EQ(PINDIR_OUTPUT, direction);
    IPin* peer = nullptr;
    EXPECT_EQ(VFW_E_NOT_CONNECTED, all[i]->ConnectedTo(&peer));
    EXPECT_EQ(nullptr, peer);
    AM_MEDIA_TYPE type{};
    EXPECT_EQ(VFW_E_NOT_CONNECTED, all[i]->ConnectionMediaType(&type));
    all[i]->Release();
  }
}

TEST_F(SourceFilterTest, EnumerationStartsAgainAfterReset) {
  Ref<IFilterGraph2> graph = NewGraph();
  Ref<IBaseFilter> source;
  ASSERT_EQ(S_OK, graph->AddSourceFilter(Movie("av25.mp4").c_str(), nullptr, source.Out()));
  Ref<IEnumPins> pins;
  ASSERT_EQ(S_OK, source->EnumPins(pins.Out()));
  // The source has exactly two pins: skipping both still succeeds and leaves the enumerator at its
  // end, where Next finds nothing.
  EXPECT_EQ(S_OK, pins->Skip(2));
  Ref<IPin> pin;
  // The count may be null because just one pin is asked for.
  EXPECT_EQ(S_FALSE, pins->Next(1, pin.Out(), nullptr));
  EXPECT_EQ(S_OK, pins->Reset());
  EXPECT_EQ(S_OK, pins->Next(1, pin.Out(), nullptr));
  EXPECT_TRUE(pin);
}

// One file that must not open. The flag splits the cases by how the refusal comes about, since a
// timeout is acceptable for some of them only.
struct UnopenableCase {
  const char* file;
  // Whether the open learns at once why the file cannot be opened (an error,
  // or the data ending). For files cut inside their header the demuxer's
  // error does not reach the graph (decodebin drops an error raised while it
  // starts a new element): those are refused by the open's deadline.
  bool refusedAtOnce;
};

void PrintTo(const UnopenableCase& c, std::ostream* out) { *out << c.file; }

class UnopenableFile : public SourceFilterTest, public ::testing::WithParamInterface<UnopenableCase> {};

TEST_P(UnopenableFile, FailsWithAnErrorAndLeavesNoSource) {
  Ref<IFilterGraph2> graph = NewGraph();
  Ref<IBaseFilter> source;
  const HRESULT hr = graph->AddSourceFilter(Movie(GetParam().file).c_str(), nullptr, source.Out());
  EXPECT_TRUE(FAILED(hr)) << std::hex << hr;
  if (GetParam().refusedAtOnce) {
    // Refused for what the file is, as soon as that is known: not by the
    // deadline kept for a source that says nothing at all.
    EXPECT_NE(VFW_E_TIMEOUT, hr);
  }
  EXPECT_FALSE(source);
  // The graph is still usable: a good file opens in it afterwards.
  EXPECT_EQ(S_OK, graph->AddSourceFilter(Movie("v2997.mp4").c_str(), nullptr, source.Out()));
}

INSTANTIATE_TEST_SUITE_P(DamagedOrMissing, UnopenableFile,
                         ::testing::Values(UnopenableCase{"truncated.mp4", false}, UnopenableCase{"garbage.mp4", true},
                                           UnopenableCase{"missing.mp4", true}, UnopenableCase{"cut1k.mp4", false},
                                           UnopenableCase{"cut1k.mov", false}, UnopenableCase{"cut1k.mkv", false},
                                           UnopenableCase{"cut100.mp4", false}, UnopenableCase{"cut100.mov", false},
                                           UnopenableCase{"cut100.mkv", false}),
                         [](const ::testing::TestParamInfo<UnopenableCase>& info) {
                           // The cut files share their stems, so the extension is kept to tell
                           // cut1k_mp4 from cut1k_mov and cut1k_mkv.
                           std::string name = info.param.file;
                           for (char& c : name) {
                             if (c == '.') c = '_';
                           }
                           return name;
                         });

TEST_F(SourceFilterTest, FileDamagedInTheMiddleOpensAndSeeksIntoTheDamage) {
  Ref<IFilterGraph2> graph = NewGraph();
  Ref<IBaseFilter> evr = AddEvr(graph.get());
  Ref<IBaseFilter> source;
  ASSERT_EQ(1, OpenAndRender(graph.get(), "midgarbage.avi", &source));
  Ref<IMediaSeeking> seeking;
  ASSERT_EQ(S_OK, graph.As(IID_IMediaSeeking, &seeking));
  // In 100-ns units, so this is 2 s into the movie.
  LONGLONG middle = 20'000'000;
  EXPECT_EQ(S_OK, seeking->SetPositions(&middle, AM_SEEKING_AbsolutePositioning, nullptr,
                                        AM_SEEKING_NoPositioning));
  Ref<IMediaControl> control;
  ASSERT_EQ(S_OK, graph.As(IID_IMediaControl, &control));
  OAFilterState state = -1;
  // Any state will do; what is asked is that the graph reports no error after the seek, within a
  // wait of at most 5000 ms.
  EXPECT_TRUE(SUCCEEDED(control->GetState(5000, &state)));
}

TEST_F(SourceFilterTest, SecondSourceInOneGraphIsRefused) {
  Ref<IFilterGraph2> graph = NewGraph();
  Ref<IBaseFilter> first;
  Ref<IBaseFilter> second;
  ASSERT_EQ(S_OK, graph->AddSourceFilter(Movie("v2997.mp4").c_str(), nullptr, first.Out()));
  // The second movie opens well in a graph of its own, so the refusal is due to the first source.
  EXPECT_EQ(VFW_E_WRONG_STATE, graph->AddSourceFilter(Movie("av25.mp4").c_str(), nullptr, second.Out()));
}

}  // namespace
}  // namespace media_test
