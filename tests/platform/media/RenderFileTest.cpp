// The automatic graph of the windowed player: RenderFile with its own video
// renderer, reached through IBasicVideo and IVideoWindow.
#include <unistd.h>

#include <filesystem>

#include "platform/media/MediaProbe.h"
#include "tests/platform/media/testing/MediaTestSupport.h"

namespace media_test {
namespace {

// Uses the fixture's fakesink outputs, so these tests need neither a display nor a sound device; a
// test that wants another sink sets it before it calls RenderFile.
class RenderFileTest : public MediaTest {};

TEST_F(RenderFileTest, BuildsACompleteGraphWithTheVideoFacts) {
  Ref<IFilterGraph2> graph = NewGraph();
  EXPECT_EQ(S_OK, graph->RenderFile(Movie("v2997.mp4").c_str(), nullptr));
  Ref<IBasicVideo> video;
  ASSERT_EQ(S_OK, graph.As(IID_IBasicVideo, &video));
  long width = 0;
  long height = 0;
  EXPECT_EQ(S_OK, video->GetVideoSize(&width, &height));
  EXPECT_EQ(320, width);
  EXPECT_EQ(240, height);
  REFTIME frame = 0;
  EXPECT_EQ(S_OK, video->get_AvgTimePerFrame(&frame));
  // REFTIME is in seconds. The fraction is compared almost to the last bit, so a value rebuilt
  // from whole 100-ns units (333666, or 0.0333666 s) would fail.
  EXPECT_DOUBLE_EQ(1001.0 / 30000.0, frame);
}

TEST_F(RenderFileTest, MovieWithAudioPlaysBothStreams) {
  Ref<IFilterGraph2> graph = NewGraph();
  EXPECT_EQ(S_OK, graph->RenderFile(Movie("av25.avi").c_str(), nullptr));
  Ref<IBasicAudio> audio;
  ASSERT_EQ(S_OK, graph.As(IID_IBasicAudio, &audio));
  // A graph without an audio renderer answers E_NOTIMPL here, so S_OK shows that RenderFile put
  // one in.
  EXPECT_EQ(S_OK, audio->put_Volume(-600));
  Ref<IMediaControl> control;
  ASSERT_EQ(S_OK, graph.As(IID_IMediaControl, &control));
  // Pausing may finish later and return S_FALSE, hence SUCCEEDED; GetState then waits up to 5000
  // ms for it.
  EXPECT_TRUE(SUCCEEDED(control->Pause()));
  OAFilterState state = -1;
  EXPECT_EQ(S_OK, control->GetState(5000, &state));  // the first frame has come
  ShownFrame frame;
  EXPECT_EQ(S_OK, GetShownFrame(graph.get(), &frame));
}

TEST_F(RenderFileTest, VideoWindowTakesItsOwnerAndPlace) {
  Ref<IFilterGraph2> graph = NewGraph();
  ASSERT_EQ(S_OK, graph->RenderFile(Movie("portrait.mp4").c_str(), nullptr));
  Ref<IVideoWindow> window;
  ASSERT_EQ(S_OK, graph.As(IID_IVideoWindow, &window));
  EXPECT_EQ(S_OK, window->put_Owner(reinterpret_cast<HWND>(0x77)));
  EXPECT_EQ(S_OK, window->put_WindowStyle(0x44000000));
  EXPECT_EQ(S_OK, window->SetWindowPosition(0, 0, 640, 360));
  EXPECT_EQ(S_OK, window->put_Visible(OATRUE));
  EXPECT_EQ(E_INVALIDARG, window->SetWindowPosition(0, 0, -1, 10));
}

TEST_F(RenderFileTest, AudioOnlyMovieHasNoVideo) {
  Ref<IFilterGraph2> graph = NewGraph();
  EXPECT_EQ(S_OK, graph->RenderFile(Movie("audio.m4a").c_str(), nullptr));
  Ref<IBasicVideo> video;
  ASSERT_EQ(S_OK, graph.As(IID_IBasicVideo, &video));
  long width = 0;
  long height = 0;
  // The graph hands out the interface even without video; the failure comes from the call on it.
  EXPECT_TRUE(FAILED(video->GetVideoSize(&width, &height)));
  Ref<IVideoWindow> window;
  ASSERT_EQ(S_OK, graph.As(IID_IVideoWindow, &window));
  EXPECT_EQ(E_NOINTERFACE, window->put_Owner(nullptr));
}

TEST_F(RenderFileTest, MovieWhoseVideoCannotBeShownRendersPartly) {
  SetMediaOutputElement(MediaOutput::Legacy, "nosuchvideosink");
  Ref<IFilterGraph2> graph = NewGraph();
  // This is a success code, so a plain SUCCEEDED check could not tell it from a complete render.
  EXPECT_EQ(VFW_S_PARTIAL_RENDER, graph->RenderFile(Movie("av25.mp4").c_str(), nullptr));
}

TEST_F(RenderFileTest, DamagedMovieFails) {
  Ref<IFilterGraph2> graph = NewGraph();
  EXPECT_TRUE(FAILED(graph->RenderFile(Movie("truncated.mp4").c_str(), nullptr)));
}

TEST_F(RenderFileTest, PathWithCharactersBeyondAsciiOpens) {
  namespace fs = std::filesystem;
  std::error_code error;
  // The process id keeps test runs that go on at the same time out of each other's directory.
  const std::string dir = fs::temp_directory_path(error).string() + "/velta-media-" + std::to_string(getpid());
  fs::create_directories(dir, error);
  fs::copy_file(std::string(VELTA_MOVIE_DIR) + "/v2997.mp4", fs::u8path(dir + "/F\u00eflm \u20ac.mp4"),
                fs::copy_options::overwrite_existing, error);
  // Every call above sets error anew, so this judges the copy, which also fails if the directory
  // is not there.
  ASSERT_FALSE(error) << error.message();

  Ref<IFilterGraph2> graph = NewGraph();
  // Widening byte by byte holds for ASCII only, so the special characters come from a wide literal
  // instead of the narrow path.
  const std::wstring path = std::wstring(dir.begin(), dir.end()) + L"/F\u00eflm \u20ac.mp4";
  EXPECT_EQ(S_OK, graph->RenderFile(path.c_str(), nullptr));
  fs::remove_all(dir, error);
}

}  // namespace
}  // namespace media_test
