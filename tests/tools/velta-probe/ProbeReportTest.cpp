// velta-probe's two printed forms of what it found out.
#include "tools/velta-probe/ProbeReport.h"

#include <gtest/gtest.h>

namespace {

// Two seeks, one with everything known and one that sets only its time and its cost. The second
// relies on the known flags being false by default.
ProbeResult Sample() {
  ProbeResult result;
  result.width = 320;
  result.height = 240;
  result.fps = 30.303030303030305;
  result.duration = 10.023;
  result.renderer = "EVR";
  result.audio = true;
  ProbeSeek shown;
  shown.t = 2;
  shown.positionKnown = true;
  shown.position = 2;
  shown.frameKnown = true;
  shown.framePts = 2;
  shown.frameDuration = 0.04;
  shown.ms = 12.25;
  ProbeSeek nothing;
  nothing.t = 12;
  nothing.ms = 650;
  result.seeks = {shown, nothing};
  return result;
}

// An unknown value stays in the object as null rather than being left out, so a reader finds the
// same keys in each seek.
TEST(ProbeReport, JsonHasEveryFieldWithNullForWhatIsUnknown) {
  EXPECT_EQ(
      "{\"width\": 320, \"height\": 240, \"fps\": 30.303030303, \"duration\": 10.023, \"renderer\": \"EVR\", "
      "\"audio\": true, \"seeks\": [{\"t\": 2, \"position\": 2, \"frame_pts\": 2, \"frame_duration\": 0.04, "
      "\"ms\": 12.25}, {\"t\": 12, \"position\": null, \"frame_pts\": null, \"frame_duration\": null, "
      "\"ms\": 650}]}\n",
      FormatProbeJson(Sample()));
}

TEST(ProbeReport, JsonEscapesTheRendererName) {
  ProbeResult result;
  result.renderer = "a\"b\\c\n";
  EXPECT_NE(std::string::npos, FormatProbeJson(result).find(R"("renderer": "a\"b\\c\u000a")"));
}

// Milliseconds get one decimal: 12.25 lies exactly between two tenths and prints as 12.2, while
// 650 prints as 650.0.
TEST(ProbeReport, TextHasOneFactPerLineAndOneLinePerSeek) {
  EXPECT_EQ(
      "width: 320\nheight: 240\nfps: 30.303030303\nduration: 10.023\nrenderer: EVR\naudio: yes\n"
      "seek 2: position 2, frame 2 + 0.04, 12.2 ms\n"
      "seek 12: position unknown, frame none, 650.0 ms\n",
      FormatProbeText(Sample()));
}

}  // namespace
