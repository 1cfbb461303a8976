// Owning pointers for GStreamer objects.
#pragma once

#include <gst/gst.h>

#include <memory>

// One deleter serves all these types: overload resolution picks the release function that fits the
// pointer. No overload checks for null, as unique_ptr calls its deleter only for a pointer it
// holds.
struct GstUnref {
  void operator()(GstElement* p) const { gst_object_unref(p); }
  void operator()(GstPad* p) const { gst_object_unref(p); }
  void operator()(GstBus* p) const { gst_object_unref(p); }
  void operator()(GstElementFactory* p) const { gst_object_unref(p); }
  void operator()(GstCaps* p) const { gst_caps_unref(p); }
  void operator()(GstSample* p) const { gst_sample_unref(p); }
  void operator()(GstQuery* p) const { gst_query_unref(p); }
  void operator()(GError* p) const { g_error_free(p); }
  void operator()(gchar* p) const { g_free(p); }
};

template <class T>
using GstPtr = std::unique_ptr<T, GstUnref>;

// Takes ownership of an element whose reference may be floating.
inline GstPtr<GstElement> AdoptElement(GstElement* element) {
  // Turns a floating reference into an owned one. Otherwise a bin would later claim that same
  // reference, and this pointer would drop the bin's.
  if (element != nullptr) gst_object_ref_sink(element);
  return GstPtr<GstElement>(element);
}
