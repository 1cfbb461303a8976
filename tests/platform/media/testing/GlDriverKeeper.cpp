// Keeps Mesa's GL driver loaded while the drawing tests run.
//
// Every GL sink opens its own display connection, and Mesa loads its driver
// for a connection and unloads it when the last one closes. The software
// driver leaves two small blocks behind each time it is unloaded; by the time
// the leak check runs their code is gone, so their stacks cannot be named and
// no suppression can match them. A GL sink held open from the start of the
// run keeps the driver loaded, so that probing a renderer and then drawing
// with it does not unload and reload it. It is never released: the process
// ends with it.
#include <gst/gst.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/media/GstRuntime.h"

namespace media_test {
namespace {

class GlDriverKeeper : public ::testing::Environment {
 public:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) return;
    StartGstRuntime();
    GstElement* sink = gst_element_factory_make("glimagesink", nullptr);
    if (sink == nullptr) return;
    if (gst_element_set_state(sink, GST_STATE_READY) == GST_STATE_CHANGE_FAILURE) {
      gst_element_set_state(sink, GST_STATE_NULL);
      gst_object_unref(gst_object_ref_sink(sink));
      return;
    }
    held_ = GST_ELEMENT(gst_object_ref_sink(sink));
  }

 private:
  GstElement* held_ = nullptr;
};

[[maybe_unused]] ::testing::Environment* const keeper = ::testing::AddGlobalTestEnvironment(new GlDriverKeeper);

}  // namespace
}  // namespace media_test
