#include "platform/media/GroupLengths.h"

void GroupLengths::KeyFrameEntered(GstClockTime start) {
  if (!GST_CLOCK_TIME_IS_VALID(start)) {
    previous_ = GST_CLOCK_TIME_NONE;  // no stamp: the run is broken
    return;
  }
  // Stamps that go backwards are no run of one stream in decoding order.
  if (GST_CLOCK_TIME_IS_VALID(previous_) && start > previous_) {
    const GstClockTime length = start - previous_;
    const GstClockTime longest = longest_.load();
    if (!GST_CLOCK_TIME_IS_VALID(longest) || length > longest) longest_ = length;
  }
  previous_ = start;
}
