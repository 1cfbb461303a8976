// The audio renderer's volume: attenuation in hundredths of a decibel.
#include "platform/media/MediaProbe.h"
#include "platform/media/Volume.h"
#include "tests/platform/media/testing/MediaTestSupport.h"

namespace media_test {
namespace {

struct Level {
  long attenuation;
  double amplitude;
};

// The amplitude is 10 to the power attenuation / 2000: -600 gives 10^-0.3, about 0.501. The last
// level leaves that curve, which would still give 0.00001 there.
const Level kLevels[] = {
    {0, 1.0},
    {-600, 0.501187},   // 6 dB down: half the amplitude
    {-2000, 0.1},       // 20 dB down
    {-5000, 0.0031623},
    {-9999, 1.0012e-5},
    {-10000, 0.0},      // silence, not merely very quiet
};

void PrintTo(const Level& level, std::ostream* out) { *out << level.attenuation; }

class VolumeTest : public MediaTest {};

class EachLevel : public VolumeTest, public ::testing::WithParamInterface<Level> {};

TEST_P(EachLevel, AttenuationBecomesTheAmplitudeOfTheOutput) {
  Ref<IFilterGraph2> graph = NewGraph();
  Ref<IBaseFilter> sound = AddFilter(graph.get(), CLSID_DSoundRender, L"Audio Renderer");
  Ref<IBasicAudio> audio;
  ASSERT_EQ(S_OK, graph.As(IID_IBasicAudio, &audio));

  ASSERT_EQ(S_OK, audio->put_Volume(GetParam().attenuation));

  double amplitude = -1;
  ASSERT_EQ(S_OK, GetOutputAmplitude(graph.get(), &amplitude));
  // The relative part allows for the table's rounded values. For silence only 1e-12 is left, so a
  // merely quiet 0.00001 fails.
  EXPECT_NEAR(GetParam().amplitude, amplitude, GetParam().amplitude * 1e-4 + 1e-12);
  // Starts at a value outside the valid range, so a call that leaves it unwritten is noticed.
  long volume = 1;
  EXPECT_EQ(S_OK, audio->get_Volume(&volume));
  EXPECT_EQ(GetParam().attenuation, volume);
}

INSTANTIATE_TEST_SUITE_P(Levels, EachLevel, ::testing::ValuesIn(kLevels));

TEST(VolumeMath, SilenceIsExactlyZero) { EXPECT_EQ(0.0, AmplitudeFromAttenuation(kSilence)); }

TEST_F(VolumeTest, AttenuationOutsideTheRangeIsRefused) {
  Ref<IBaseFilter> sound;
  ASSERT_EQ(S_OK, CoCreateInstance(CLSID_DSoundRender, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                   sound.OutVoid()));
  Ref<IBasicAudio> audio;
  ASSERT_EQ(S_OK, sound.As(IID_IBasicAudio, &audio));
  EXPECT_EQ(E_INVALIDARG, audio->put_Volume(1));
  EXPECT_EQ(E_INVALIDARG, audio->put_Volume(-10001));
  long volume = 1;
  EXPECT_EQ(S_OK, audio->get_Volume(&volume));
  // Neither refused value was stored: the volume is still the initial 0, full loudness.
  EXPECT_EQ(0, volume);
}

TEST_F(VolumeTest, VolumeSetBeforeOpeningAppliesToThePlayingStream) {
  Ref<IFilterGraph2> graph = NewGraph();
  Ref<IBaseFilter> sound = AddFilter(graph.get(), CLSID_DSoundRender, L"Audio Renderer");
  Ref<IBasicAudio> audio;
  ASSERT_EQ(S_OK, sound.As(IID_IBasicAudio, &audio));
  // Set while the renderer has no stream; connecting one afterwards must not bring back full
  // volume.
  ASSERT_EQ(S_OK, audio->put_Volume(-2000));
  Ref<IBaseFilter> source;
  ASSERT_EQ(1, OpenAndRender(graph.get(), "av25.mp4", &source));  // the audio stream
  double amplitude = -1;
  // Asked of the filter here and of the graph in EachLevel; both are accepted.
  ASSERT_EQ(S_OK, GetOutputAmplitude(sound.get(), &amplitude));
  EXPECT_NEAR(0.1, amplitude, 1e-9);
}

TEST_F(VolumeTest, GraphWithoutAnAudioRendererHasNoVolume) {
  Ref<IFilterGraph2> graph = NewGraph();
  Ref<IBasicAudio> audio;
  ASSERT_EQ(S_OK, graph.As(IID_IBasicAudio, &audio));
  // The graph offers IBasicAudio regardless, so the lack of a renderer shows only when the volume
  // is set.
  EXPECT_EQ(E_NOTIMPL, audio->put_Volume(0));
}

}  // namespace
}  // namespace media_test
