/*
 * Judges a decoder by its factory's class text and the caps on its sink pad template, so the
 * answer doesn't depend on the stream being played.
 */
#include "platform/media/IntraOnly.h"

#include <cstring>

namespace {

constexpr const char* kKeyFramesOnly[] = {
    "video/x-prores", "video/x-dnxhd", "image/jpeg", "video/x-dv", "image/png", "video/x-huffyuv",
};

// Compares the whole media type name, so a longer name that merely starts like a listed one does
// not match.
bool KeyFramesOnly(const char* format) {
  for (const char* known : kKeyFramesOnly) {
    if (std::strcmp(format, known) == 0) return true;
  }
  return false;
}

}  // namespace

bool DecodesKeyFramesOnly(GstElement* element) {
  GstElementFactory* factory = gst_element_get_factory(element);
  if (factory == nullptr) return false;
  const gchar* klass = gst_element_factory_get_metadata(factory, GST_ELEMENT_METADATA_KLASS);
  // GStreamer's own JPEG decoder, which decodes Motion JPEG, calls itself an image decoder.
  if (klass == nullptr || std::strstr(klass, "Decoder") == nullptr ||
      (std::strstr(klass, "Video") == nullptr && std::strstr(klass, "Image") == nullptr)) {
    return false;
  }
  GstPad* input = gst_element_get_static_pad(element, "sink");
  if (input == nullptr) return false;
  GstCaps* formats = gst_pad_get_pad_template_caps(input);
  gst_object_unref(input);
  // Caps that accept anything prove nothing, and empty caps would pass the loop unchecked, so both
  // give false. A template with image/jpeg and video/x-h264 stops at the second entry and gives
  // false.
  bool keyFramesOnly = formats != nullptr && !gst_caps_is_any(formats) && gst_caps_get_size(formats) > 0;
  for (guint i = 0; keyFramesOnly && i < gst_caps_get_size(formats); ++i) {
    keyFramesOnly = KeyFramesOnly(gst_structure_get_name(gst_caps_get_structure(formats, i)));
  }
  if (formats != nullptr) gst_caps_unref(formats);
  return keyFramesOnly;
}
