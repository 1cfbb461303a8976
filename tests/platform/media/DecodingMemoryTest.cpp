// The decoder's allocation query, answered by a renderer that offers buffers
// of its own: past the element right after the decoder it comes back without
// them, and with what the renderer can read (frames with padded rows).
#include <gtest/gtest.h>

#include <gst/gst.h>
#include <gst/video/video.h>

#include "platform/media/DecodingMemory.h"
#include "platform/media/GstPtr.h"
#include "platform/media/GstRuntime.h"

namespace {

struct Answer {
  guint pools = 0;
  bool paddedRows = false;
};

// Asks as a decoder does, at the input of `first`, linked to a renderer
// that offers its buffers (fakevideosink does, as the GL renderer does).
Answer AskForAllocation(bool ownMemory) {
  GstElement* pipeline = gst_pipeline_new(nullptr);
  GstElement* first = gst_element_factory_make("identity", nullptr);
  GstElement* renderer = gst_element_factory_make("fakevideosink", nullptr);
  EXPECT_NE(nullptr, renderer);
  gst_bin_add_many(GST_BIN(pipeline), first, renderer, nullptr);
  EXPECT_TRUE(gst_element_link(first, renderer));
  GstPtr<GstPad> input(gst_element_get_static_pad(first, "sink"));
  if (ownMemory) DecodeIntoOwnMemory(input.get());
  gst_element_set_state(pipeline, GST_STATE_PAUSED);
  GstPtr<GstCaps> caps(gst_caps_from_string("video/x-raw,format=I420,width=1920,height=1080,framerate=25/1"));
  gst_pad_send_event(input.get(), gst_event_new_stream_start("decoded"));
  gst_pad_send_event(input.get(), gst_event_new_caps(caps.get()));
  GstPtr<GstQuery> query(gst_query_new_allocation(caps.get(), TRUE));
  Answer answer;
  EXPECT_TRUE(gst_pad_query(input.get(), query.get()));
  answer.pools = gst_query_get_n_allocation_pools(query.get());
  answer.paddedRows = gst_query_find_allocation_meta(query.get(), GST_VIDEO_META_API_TYPE, nullptr) != FALSE;
  gst_element_set_state(pipeline, GST_STATE_NULL);
  gst_object_unref(pipeline);
  return answer;
}

TEST(DecodingMemory, TheRenderersBuffersAreTakenOutOfItsAnswerAndWhatItReadsStays) {
  StartGstRuntime();
  const Answer offered = AskForAllocation(false);
  ASSERT_GT(offered.pools, 0u) << "the renderer offers no buffers of its own: nothing to take out";
  ASSERT_TRUE(offered.paddedRows);
  const Answer own = AskForAllocation(true);
  EXPECT_EQ(0u, own.pools);
  EXPECT_TRUE(own.paddedRows);
}

}  // namespace
