// Decodebin's queue after a program stream's demuxer keeps room for a frame's
// packets once decodebin has set its limits for playing; after a transport
// stream's demuxer it keeps decodebin's own five buffers.
#include <gtest/gtest.h>

#include <gst/gst.h>

#include <string>

#include "platform/media/BinElements.h"
#include "platform/media/GstRuntime.h"
#include "platform/media/ProgramStreamQueue.h"

namespace {

struct QueueCase {
  const char* movie;
  // Expected max-size-buffers of the multiqueue once the pipeline has prerolled.
  guint buffers;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case shows its movie name
// instead of the struct's raw bytes.
void PrintTo(const QueueCase& c, std::ostream* os) { *os << c.movie; }

class ProgramStreamQueue : public testing::TestWithParam<QueueCase> {};

void OnElementAdded(GstBin*, GstBin*, GstElement* element, gpointer) { KeepProgramStreamPacketsQueued(element); }

TEST_P(ProgramStreamQueue, HoldsAFramesPacketsAfterAProgramStreamOnly) {
  StartGstRuntime();
  const std::string uri = "file://" + std::string(VELTA_MOVIE_DIR) + "/" + GetParam().movie;
  GstElement* pipeline = gst_parse_launch(("uridecodebin name=source uri=" + uri + " ! fakesink").c_str(), nullptr);
  ASSERT_NE(nullptr, pipeline);
  GstElement* source = gst_bin_get_by_name(GST_BIN(pipeline), "source");
  ASSERT_NE(nullptr, source);
  // Connected before the pipeline leaves NULL: uridecodebin creates its inner elements while going
  // to PAUSED, and a later handler would miss the queue being added.
  g_signal_connect(source, "deep-element-added", G_CALLBACK(&OnElementAdded), nullptr);
  ASSERT_NE(GST_STATE_CHANGE_FAILURE, gst_element_set_state(pipeline, GST_STATE_PAUSED));
  // The change to PAUSED completes asynchronously, once fakesink holds a first buffer. Reading the
  // queue earlier could see limits from before decodebin's final setting. A timeout returns ASYNC
  // and fails here.
  ASSERT_EQ(GST_STATE_CHANGE_SUCCESS, gst_element_get_state(pipeline, nullptr, nullptr, 10 * GST_SECOND));
  guint buffers = 0;
  int queues = 0;
  VisitElementsIn(GST_BIN(source), [&buffers, &queues](GstElement* element) {
    if (!MadeBy(element, "multiqueue")) return true;
    ++queues;
    g_object_get(element, "max-size-buffers", &buffers, nullptr);
    return true;
  });
  // With several queues, buffers would hold only the last one's limit, so the count must be
  // exactly one.
  EXPECT_EQ(1, queues);
  EXPECT_EQ(GetParam().buffers, buffers);
  gst_object_unref(source);
  // An element must be in NULL before its last reference goes.
  gst_element_set_state(pipeline, GST_STATE_NULL);
  gst_object_unref(pipeline);
}

INSTANTIATE_TEST_SUITE_P(Demuxers, ProgramStreamQueue,
                         testing::Values(QueueCase{"counter-cbr.mpg", kProgramStreamPackets},
                                         QueueCase{"counter.ts", 5}));

}  // namespace
