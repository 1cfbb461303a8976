/*
 * Turns a stream's caps into plain numbers, replacing a missing or unusable frame rate or pixel
 * aspect with a fixed fallback, and derives a frame's length from them.
 */
#include "platform/media/StreamFacts.h"

#include <cstring>

bool ReadVideoFacts(const GstCaps* caps, VideoFacts* facts) {
  if (caps == nullptr || gst_caps_get_size(caps) == 0) return false;
  const GstStructure* s = gst_caps_get_structure(caps, 0);
  if (!g_str_has_prefix(gst_structure_get_name(s), "video/")) return false;
  // Filled apart from `*facts`, so a false return leaves the caller's value untouched.
  VideoFacts f;
  if (!gst_structure_get_int(s, "width", &f.width) || !gst_structure_get_int(s, "height", &f.height)) {
    return false;
  }
  if (!gst_structure_get_fraction(s, "framerate", &f.rateNumerator, &f.rateDenominator) ||
      f.rateNumerator <= 0 || f.rateDenominator <= 0) {
    f.rateNumerator = 0;
    f.rateDenominator = 1;
  }
  if (!gst_structure_get_fraction(s, "pixel-aspect-ratio", &f.aspectNumerator, &f.aspectDenominator) ||
      f.aspectNumerator <= 0 || f.aspectDenominator <= 0) {
    f.aspectNumerator = 1;
    f.aspectDenominator = 1;
  }
  *facts = f;
  return true;
}

REFERENCE_TIME FrameDuration(const VideoFacts& facts) {
  if (facts.rateNumerator <= 0) return 0;
  // The 64-bit constant keeps the product from overflowing an int: 24000/1001 gives 10,010,000,000
  // / 24000 = 417083.
  return static_cast<REFERENCE_TIME>(10'000'000LL * facts.rateDenominator / facts.rateNumerator);
}
