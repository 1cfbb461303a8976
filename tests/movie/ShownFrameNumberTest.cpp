// The frame a seek shows, read from the number coded into the picture of the
// counter movies: a cue on a frame's start shows that frame, and every
// position shows the frame whose display interval holds it, by the file's own
// time stamps, in every container the open dialog offers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cue/Timecode.h"
#include "movie/MediaUnits.h"
#include "platform/media/MediaProbe.h"
#include "platform/media/TransportAsk.h"
#include "platform/media/UnseenFrameSkip.h"
#include "tests/movie/testing/PlayerTestSupport.h"
#include "tests/platform/media/testing/FrameCounter.h"

namespace player_test {
namespace {

class ShownFrameNumber : public PlayerTest {
 protected:
  void Open(const char* movie) {
    player_ = OpenWindowless(movie, &facts_);
    ASSERT_TRUE(player_->PrepareVideo(facts_.width, facts_.height));
  }

  // The number in the picture once the seek has its frame.
  int NumberAfterSeek(double seconds) {
    EXPECT_TRUE(player_->Seek(seconds)) << seconds;
    OAFilterState state = State_Stopped;
    EXPECT_EQ(S_OK, player_->Engine()->control->GetState(30'000, &state)) << "the seek has not finished";
    return ::ShownFrameNumber(player_->Engine()->graph);
  }

  std::unique_ptr<CDSWindowless> player_;
  MovieFacts facts_;
};

struct RateCase {
  const char* movie;
  int numerator;
  int denominator;
};

void PrintTo(const RateCase& c, std::ostream* os) { *os << c.movie; }

class CueOnAFrameStart : public ShownFrameNumber, public testing::WithParamInterface<RateCase> {};

// Cue times written as frame tokens (S2F15: 2 s and 15 frames) and as the
// start of frame k (k / rate): each shows frame k itself, in Matroska and
// WebM too, whose stamps are whole milliseconds (frame 2 at 29.97 fps starts
// at 66.733 ms and is stamped 67). Most of these
// starts are no whole number of 100-ns units (frame 1 at 29.97 fps starts at
// 33 366 666.7 ns), and 10.6 s is 10.5999999... in binary.
TEST_P(CueOnAFrameStart, ShowsThatFrame) {
  Open(GetParam().movie);
  const double rate = static_cast<double>(GetParam().numerator) / GetParam().denominator;
  ASSERT_EQ(rate, facts_.fps) << "the stream's own rate";
  const int whole = static_cast<int>(std::lround(rate));
  const int last = static_cast<int>(3 * rate) - 1;  // the movies last 3 s
  // Frame tokens of the first second, and after it where the rate is whole.
  for (int frame : {1, 2, 7, 13, 15, whole - 1}) {
    SCOPED_TRACE("F" + std::to_string(frame));
    EXPECT_EQ(frame, NumberAfterSeek(TimecodeSeconds(0, frame, facts_.fps)));
  }
  if (GetParam().denominator == 1) {
    for (int seconds : {1, 2}) {
      for (int frame : {0, 1, 15, whole - 1}) {
        SCOPED_TRACE("S" + std::to_string(seconds) + "F" + std::to_string(frame));
        EXPECT_EQ(seconds * whole + frame, NumberAfterSeek(TimecodeSeconds(seconds, frame, facts_.fps)));
      }
    }
  }
  for (int frame : {0, 31, 47, 53, 60, last}) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    EXPECT_EQ(frame, NumberAfterSeek(frame / facts_.fps));
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, CueOnAFrameStart,
                         testing::Values(RateCase{"counter24.mp4", 24, 1}, RateCase{"counter25.mp4", 25, 1},
                                         RateCase{"counter2997.mp4", 30000, 1001}, RateCase{"counter30.mp4", 30, 1},
                                         RateCase{"counter2997.mkv", 30000, 1001}, RateCase{"counter.webm", 30, 1}),
                         [](const testing::TestParamInfo<RateCase>& info) {
                           const std::string movie = info.param.movie;
                           const std::string name = movie.substr(0, movie.find('.'));
                           const std::string container = movie.substr(movie.find('.') + 1);
                           return container == "mp4" ? name : name + "_" + container;
                         });

// A seek far into a group of pictures leaves out the frames before it that
// nothing refers to, and still shows its own frame: every frame across the
// end of the first group (key frames every 48 frames, two B frames between
// the others), sought to from behind and from ahead.
TEST_F(ShownFrameNumber, LeavingOutTheFramesBeforeASeekKeepsItsFrame) {
  Open("counter25.mp4");
  const std::uint64_t skippedBefore = UnseenFramesSkipped();
  std::vector<int> visits;
  for (int frame = 30; frame <= 74; ++frame) visits.push_back(frame);
  for (int frame = 73; frame >= 30; frame -= 3) visits.push_back(frame);
  for (int frame : visits) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    EXPECT_EQ(frame, NumberAfterSeek(frame / facts_.fps));
  }
  EXPECT_GT(UnseenFramesSkipped(), skippedBefore) << "no frame was left out";
}

// A seek starts a frame and a half before its position. A frame shown longer
// than that (frame 10 of a movie whose header says 25 fps, shown from 0.40 to
// 0.60 s) still shows wherever in it a seek lands, under its own start and
// length, and the frame after it from its start.
TEST_F(ShownFrameNumber, AFrameLongerThanTheSeeksLeadShowsWholeWhereverItIsSought) {
  Open("counter-longframe.mkv");
  ASSERT_EQ(25.0, facts_.fps) << "the rate its header says";
  for (double seconds : {0.40, 0.43, 0.47, 0.48, 0.52, 0.5995}) {
    SCOPED_TRACE("at " + std::to_string(seconds));
    EXPECT_EQ(10, NumberAfterSeek(seconds));
    ShownFrame frame;
    ASSERT_EQ(S_OK, GetShownFrame(player_->Engine()->graph, &frame));
    EXPECT_NEAR(static_cast<double>(WindowlessTimeFromSeconds(0.40)), static_cast<double>(frame.start), 1.0);
    EXPECT_NEAR(static_cast<double>(WindowlessTimeFromSeconds(0.20)), static_cast<double>(frame.duration), 1.0);
  }
  EXPECT_EQ(11, NumberAfterSeek(0.60));
}

// Every frame of the MPEG-2 counter movies (a key frame every 12 frames, two
// B frames between the others, open groups of pictures), sought one after the
// other, and the last one at the movie's end. counter.mpg stamps only the
// frames that start one of its packets (none of its I and P frames), so the
// frames get their times from their place in the group; its last six frames
// lie past its demuxer's length, and as some groups have no stamp to go by,
// no frame is left out of decoding. Where every frame is stamped, the groups
// of pictures before a seek's frames are not decoded at all: the transport
// stream's demuxer reads from 2.5 s before the time asked for, and the program stream's is
// sought from further back than the lead once it has landed late. In every
// one, the frame shown after each frame is known as it enters the decoder, so
// the frame a seek shows goes to the screen without waiting for the next
// frame's decode. The transport stream's demuxer is asked for a later time
// once the groups' length is known, and none of those seeks lands late.
struct GroupsCase {
  const char* name;
  const char* movie;
  bool leavesGroupsOut;
  bool asksLater;
};

void PrintTo(const GroupsCase& c, std::ostream* os) { *os << c.name; }

class Mpeg2Frames : public ShownFrameNumber, public testing::WithParamInterface<GroupsCase> {};

TEST_P(Mpeg2Frames, EveryFrameShowsAndGroupsBeforeASeekAreLeftOut) {
  Open(GetParam().movie);
  const std::uint64_t leftOutBefore = UnseenFramesLeftOut();
  const std::uint64_t successorsBefore = MpegSuccessorsNoted();
  const std::uint64_t asksBefore = LaterTransportAsks();
  const std::uint64_t lateBefore = LaterTransportAsksLate();
  for (int frame = 0; frame < 100; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    EXPECT_EQ(frame, NumberAfterSeek(frame * 0.04 + 0.02));
  }
  EXPECT_EQ(99, NumberAfterSeek(facts_.seconds)) << "the movie's end";
  EXPECT_EQ(98, NumberAfterSeek(98 * 0.04));
  if (GetParam().leavesGroupsOut) {
    EXPECT_GT(UnseenFramesLeftOut(), leftOutBefore) << "no group was left out";
  }
  EXPECT_GT(MpegSuccessorsNoted(), successorsBefore) << "no frame's successor was known as it entered";
  if (GetParam().asksLater) {
    EXPECT_GT(LaterTransportAsks(), asksBefore + 90) << "seeks asked for their own time";
  } else {
    EXPECT_EQ(asksBefore, LaterTransportAsks()) << "no transport stream";
  }
  EXPECT_EQ(lateBefore, LaterTransportAsksLate());
}

INSTANTIATE_TEST_SUITE_P(Containers, Mpeg2Frames,
                         testing::Values(GroupsCase{"TransportStream", "counter.ts", true, true},
                                         GroupsCase{"ProgramStream", "counter.mpg", false, false},
                                         GroupsCase{"ProgramStreamStamped", "counter-cbr.mpg", true, false},
                                         GroupsCase{"ProgramStreamVariableRate", "counter-vbr.mpg", false, false}),
                         [](const testing::TestParamInfo<GroupsCase>& info) { return info.param.name; });

// A transport stream seek asked for a later time, as the groups seen so far
// allow (0.48 s in counter-longgroup.ts up to its key frame at 2.4 s), lands
// after the key frame it needs when a longer group follows (2.4 to 5.0 s): its
// first frame comes after the position, it is sought again from earlier and
// shows its own frame, and the graph's later seeks are asked for their own
// time.
TEST_F(ShownFrameNumber, ATransportSeekAskedLaterThatLandsLateShowsItsFrameAndAsksNoMore) {
  Open("counter-longgroup.ts");
  EXPECT_EQ(25, NumberAfterSeek(1.0));  // from the file's start: the short groups are seen
  const std::uint64_t asksBefore = LaterTransportAsks();
  const std::uint64_t lateBefore = LaterTransportAsksLate();
  EXPECT_EQ(55, NumberAfterSeek(2.2));
  EXPECT_EQ(asksBefore + 1, LaterTransportAsks()) << "asked for its own time";
  EXPECT_EQ(lateBefore, LaterTransportAsksLate());
  EXPECT_EQ(120, NumberAfterSeek(4.8));
  EXPECT_EQ(asksBefore + 2, LaterTransportAsks());
  EXPECT_EQ(lateBefore + 1, LaterTransportAsksLate()) << "it did not land late: the fixture proves nothing";
  EXPECT_EQ(75, NumberAfterSeek(3.0));
  EXPECT_EQ(140, NumberAfterSeek(5.6));
  EXPECT_EQ(asksBefore + 2, LaterTransportAsks()) << "asked later after one landed late";
}

// The first seek of a graph to a frame just before a group of pictures'
// key frame: the program stream's demuxer lands inside the group before, and
// the first whole group decoded is the next one. Its I frame carries no stamp
// and waits for one from its group; the parser's bit-rate tags between frames
// of counter-vbr.mpg sent it on to the decoder unstamped, the decoder gave it
// its decoding time (the frame sought), and the I frame three frames later
// was shown. Each case opens the movie afresh, as an operator's first cue.
TEST_F(ShownFrameNumber, AFirstSeekJustBeforeAGroupsKeyFrameShowsItsFrame) {
  for (int frame : {33, 57, 58, 59, 83}) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    Open("counter-vbr.mpg");
    EXPECT_EQ(frame, NumberAfterSeek(frame * 0.04));
    player_.reset();
  }
}

// MPEG-4 Part 2 in AVI, whose chunks carry their decoding times only: every
// frame of the second group of pictures, whose I frame is shown two places
// after it is decoded, sought to in a fresh graph and then back and forth.
TEST_F(ShownFrameNumber, Mpeg4InAviShowsEveryFrameOfALaterGroup) {
  Open("counter-mpeg4.avi");
  for (int frame : {50, 51, 52, 57, 98, 70, 49, 51, 3}) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    EXPECT_EQ(frame, NumberAfterSeek(frame * 0.04));
  }
}

// Frame starts on each movie's own timeline, in milliseconds, as the fixture
// script writes them.
struct TimelineCase {
  const char* name;
  const char* movie;
  std::vector<double> frameStarts;  // of the frames the test visits, and the one after each
};

std::vector<double> Every40Ms(int frames) {
  std::vector<double> starts;
  for (int n = 0; n <= frames; ++n) starts.push_back(40.0 * n);
  return starts;
}

// WebM at 30 fps: stamps rounded to whole milliseconds, 0, 33, 67, 100 ...
std::vector<double> WholeMilliseconds30(int frames) {
  std::vector<double> starts;
  for (int n = 0; n <= frames; ++n) starts.push_back(std::round(n * 100.0 / 3));
  return starts;
}

// Frames of 40, 40 and 60 ms in turn.
std::vector<double> VariableRate(int frames) {
  std::vector<double> starts;
  for (int n = 0; n <= frames; ++n) starts.push_back(40.0 * n + 20.0 * (n / 3));
  return starts;
}

void PrintTo(const TimelineCase& c, std::ostream* os) { *os << c.name; }

class EveryPosition : public ShownFrameNumber, public testing::WithParamInterface<TimelineCase> {};

// Position 0 is the first picture, whatever time the container starts its
// clock at; a position just after a frame's start, in its middle and just
// before the next frame's start shows that frame (0.6 ms before: in a stream
// stamped in whole milliseconds half a millisecond before a stamp counts as
// that frame's start). Frames visited in an
// order that goes back and forth across key frames.
TEST_P(EveryPosition, ShowsTheFrameWhoseIntervalHoldsIt) {
  Open(GetParam().movie);
  const std::vector<double>& starts = GetParam().frameStarts;
  const int frames = static_cast<int>(starts.size()) - 1;
  std::vector<int> visits;
  for (int step = 0; step < 12; ++step) visits.push_back((step * 37 + 5) % frames);
  visits.insert(visits.begin(), 0);
  for (int frame : visits) {
    const double start = starts[frame] / 1000.0;
    const double end = starts[frame + 1] / 1000.0;
    for (double seconds : {start, start + 0.0005, (start + end) / 2, end - 0.0006}) {
      SCOPED_TRACE("frame " + std::to_string(frame) + " at " + std::to_string(seconds));
      EXPECT_EQ(frame, NumberAfterSeek(seconds));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Containers, EveryPosition,
                         testing::Values(TimelineCase{"TransportStream", "counter.ts", Every40Ms(99)},
                                         TimelineCase{"ProgramStream", "counter.mpg", Every40Ms(99)},
                                         TimelineCase{"WebM", "counter.webm", WholeMilliseconds30(89)},
                                         TimelineCase{"WebMAltRef", "counter-altref.webm", WholeMilliseconds30(89)},
                                         TimelineCase{"Hevc", "counter-hevc.mp4", Every40Ms(99)},
                                         TimelineCase{"ProRes", "counter-prores.mov", Every40Ms(99)},
                                         TimelineCase{"MotionJpeg", "counter-mjpeg.avi", Every40Ms(99)},
                                         TimelineCase{"VariableRate", "counter-vfr.mp4", VariableRate(70)},
                                         TimelineCase{"MatroskaWithSound", "counter-sound.mkv", Every40Ms(73)}),
                         [](const testing::TestParamInfo<TimelineCase>& info) { return info.param.name; });

}  // namespace
}  // namespace player_test
