// FFmpeg's video decoders left to choose get FFmpeg's own thread count, and
// those of key frames only decode with slice threads; a choice made already
// stays.
#include <gtest/gtest.h>

#include <gst/gst.h>
#include <sched.h>

#include <algorithm>

#include "platform/media/DecoderThreads.h"
#include "platform/media/GstRuntime.h"

namespace {

// The start value of -1 remains if the property can't be read, so a failed read can't pass for 0,
// the value of a decoder left to choose.
gint MaxThreads(GstElement* element) {
  gint threads = -1;
  g_object_get(element, "max-threads", &threads, nullptr);
  return threads;
}

// Counts the processors in the calling thread's affinity mask, which can be fewer than the machine
// has.
gint UsableProcessors() {
  cpu_set_t usable;
  CPU_ZERO(&usable);
  EXPECT_EQ(0, sched_getaffinity(0, sizeof(usable), &usable));
  return CPU_COUNT(&usable);
}

TEST(DecoderThreads, FfmpegDecodersLeftToChooseTakeOneThreadMoreThanProcessors) {
  StartGstRuntime();
  // With 4 usable processors this is 5; from 15 upwards it stays at 16.
  const gint expected = std::min(UsableProcessors() + 1, 16);
  for (const char* factory : {"avdec_h264", "avdec_h265", "avdec_mpeg2video"}) {
    SCOPED_TRACE(factory);
    // The factory returns a floating reference; sinking it makes the test the owner, so the unref
    // at the end of the pass releases the decoder.
    auto* decoder = GST_ELEMENT(gst_object_ref_sink(gst_element_factory_make(factory, nullptr)));
    ASSERT_NE(nullptr, decoder);
    ASSERT_EQ(0, MaxThreads(decoder)) << "left to choose";
    UseDecodingThreadsOf(decoder);
    EXPECT_EQ(expected, MaxThreads(decoder));
    gst_object_unref(decoder);
  }
}

// Confined to some of the machine's processors (taskset, a container's CPU
// set), a decoder counts only those, as FFmpeg does.
TEST(DecoderThreads, OnlyTheProcessorsTheProgramMayRunOnCount) {
  cpu_set_t before;
  CPU_ZERO(&before);
  ASSERT_EQ(0, sched_getaffinity(0, sizeof(before), &before));
  // Takes the lowest processor in the current mask, as processor 0 may lie outside it and pinning
  // to it would then fail.
  int first = 0;
  while (first < CPU_SETSIZE && !CPU_ISSET(first, &before)) ++first;
  ASSERT_LT(first, CPU_SETSIZE);
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(0, sched_setaffinity(0, sizeof(one), &one));
  const gint confined = DecodingThreadCount();
  // Restores the mask before the result is checked, so that later tests on this thread don't stay
  // confined to one processor.
  ASSERT_EQ(0, sched_setaffinity(0, sizeof(before), &before));
  EXPECT_EQ(2, confined);
  // Counting again after the mask is back shows that the confined result of 2 was not kept.
  EXPECT_EQ(std::min(CPU_COUNT(&before) + 1, 16), DecodingThreadCount());
}

TEST(DecoderThreads, ACountAlreadyChosenStays) {
  StartGstRuntime();
  auto* chosen = GST_ELEMENT(gst_object_ref_sink(gst_element_factory_make("avdec_h264", nullptr)));
  ASSERT_NE(nullptr, chosen);
  // A computed count is at least 2 (one processor plus one), so 1 can only be the value set here.
  g_object_set(chosen, "max-threads", 1, nullptr);
  UseDecodingThreadsOf(chosen);
  EXPECT_EQ(1, MaxThreads(chosen));
  gst_object_unref(chosen);
}

guint ThreadMethods(GstElement* element) {
  // Matches none of the constants below, so an unread property fails the comparisons.
  guint methods = 0xFFFF;
  g_object_get(element, "thread-type", &methods, nullptr);
  return methods;
}

constexpr guint kAuto = 0;
constexpr guint kFrame = 1;
constexpr guint kSlice = 2;

TEST(DecoderThreads, DecodersOfKeyFramesOnlyDecodeWithSliceThreads) {
  StartGstRuntime();
  const struct {
    const char* factory;
    guint methods;
  } cases[] = {{"avdec_prores", kSlice}, {"avdec_dnxhd", kSlice}, {"avdec_h264", kAuto}, {"avdec_vp9", kAuto}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.factory);
    auto* decoder = GST_ELEMENT(gst_object_ref_sink(gst_element_factory_make(c.factory, nullptr)));
    ASSERT_NE(nullptr, decoder);
    ASSERT_EQ(kAuto, ThreadMethods(decoder)) << "left to choose";
    UseDecodingThreadsOf(decoder);
    EXPECT_EQ(c.methods, ThreadMethods(decoder));
    gst_object_unref(decoder);
  }
  // The loop shows this decoder moving to slice threads when left at kAuto, so kFrame remains here
  // only because it was set beforehand.
  auto* chosen = GST_ELEMENT(gst_object_ref_sink(gst_element_factory_make("avdec_prores", nullptr)));
  ASSERT_NE(nullptr, chosen);
  g_object_set(chosen, "thread-type", kFrame, nullptr);
  UseDecodingThreadsOf(chosen);
  EXPECT_EQ(kFrame, ThreadMethods(chosen)) << "a method chosen already stays";
  gst_object_unref(chosen);
}

}  // namespace
