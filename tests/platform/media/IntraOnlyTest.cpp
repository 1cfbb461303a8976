// Which decoders take streams of key frames only: a seek starts at its
// position there, three frames or more before it everywhere else.
#include <gtest/gtest.h>

#include <gst/gst.h>

#include "platform/media/GstPtr.h"
#include "platform/media/GstRuntime.h"
#include "platform/media/IntraOnly.h"

namespace {

TEST(IntraOnly, OnlyDecodersOfKeyFrameFormatsCount) {
  StartGstRuntime();
  const struct {
    const char* factory;
    bool keyFramesOnly;
  } cases[] = {
      {"avdec_prores", true},      {"avdec_dnxhd", true},       {"jpegdec", true},
      {"avdec_dvvideo", true},     {"avdec_h264", false},       {"avdec_h265", false},
      {"avdec_mpeg2video", false}, {"avdec_vp9", false},        {"jpegenc", false},
      {"identity", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.factory);
    GstPtr<GstElement> element = AdoptElement(gst_element_factory_make(c.factory, nullptr));
    ASSERT_NE(nullptr, element);
    EXPECT_EQ(c.keyFramesOnly, DecodesKeyFramesOnly(element.get()));
  }
}

}  // namespace
