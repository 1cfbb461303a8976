/*
 * Builds an output element from text, then searches it for its overlay and last sample. Since the
 * element may be a lone sink or a bin, both searches try the element itself before looking inside
 * it.
 */
#include "platform/media/OutputElement.h"

#include <gst/video/videooverlay.h>

#include "platform/media/BinElements.h"

GstPtr<GstElement> CreateOutputElement(const std::string& description) {
  GError* error = nullptr;
  GstElement* element = nullptr;
  // "fakesink sync=true" goes the first way. "identity ! fakesink" goes the second, where TRUE
  // ghosts the unlinked sink pad of identity onto the bin.
  if (description.find('!') == std::string::npos) {
    element = gst_parse_launch_full(description.c_str(), nullptr, GST_PARSE_FLAG_FATAL_ERRORS, &error);
  } else {
    element = gst_parse_bin_from_description_full(description.c_str(), TRUE, nullptr,
                                                  GST_PARSE_FLAG_FATAL_ERRORS, &error);
  }
  GstPtr<GError> failure(error);
  // Both results have an owner before the test, so either return releases what it does not hand
  // out.
  GstPtr<GstElement> owned = AdoptElement(element);
  if (failure != nullptr) return nullptr;
  return owned;
}

void SetIfPresent(GstElement* element, const char* property, gboolean value) {
  if (element != nullptr && g_object_class_find_property(G_OBJECT_GET_CLASS(element), property) != nullptr) {
    g_object_set(element, property, value, nullptr);
  }
}

GstElement* FindOverlay(GstElement* element) {
  if (element == nullptr) return nullptr;
  // The added reference matches the one gst_bin_get_by_interface returns, so the caller releases
  // both alike.
  if (GST_IS_VIDEO_OVERLAY(element)) return GST_ELEMENT(gst_object_ref(element));
  if (GST_IS_BIN(element)) return gst_bin_get_by_interface(GST_BIN(element), GST_TYPE_VIDEO_OVERLAY);
  return nullptr;
}

namespace {

GstSample* ReadLastSample(GstElement* element) {
  if (g_object_class_find_property(G_OBJECT_GET_CLASS(element), "last-sample") == nullptr) return nullptr;
  GstSample* sample = nullptr;
  g_object_get(element, "last-sample", &sample, nullptr);
  return sample;
}

}  // namespace

GstSample* FindLastSample(GstElement* element) {
  if (element == nullptr) return nullptr;
  if (GstSample* sample = ReadLastSample(element)) return sample;
  if (!GST_IS_BIN(element)) return nullptr;
  GstSample* found = nullptr;
  VisitElementsIn(GST_BIN(element), [&found](GstElement* inner) {
    found = ReadLastSample(inner);
    // An inner element that has the property but no sample yet does not end the search.
    return found == nullptr;
  });
  return found;
}
