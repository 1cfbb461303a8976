// Visiting every element inside a bin, at any depth, and telling elements by
// the factory that made them.
#pragma once

#include <gst/gst.h>

#include <cstring>

// Calls `visit(GstElement*)` for each element inside `bin` and the bins in
// it, until `visit` returns false. A bin changed while being walked is walked
// as far as it got.
template <typename Visit>
void VisitElementsIn(GstBin* bin, Visit visit) {
  GstIterator* it = gst_bin_iterate_recurse(bin);
  GValue item = G_VALUE_INIT;
  bool goOn = true;
  while (goOn && gst_iterator_next(it, &item) == GST_ITERATOR_OK) {
    goOn = visit(GST_ELEMENT(g_value_get_object(&item)));
    g_value_reset(&item);
  }
  g_value_unset(&item);
  gst_iterator_free(it);
}

// Whether `element` was made by the factory named `factory` ("tsdemux").
inline bool MadeBy(GstElement* element, const char* factory) {
  GstElementFactory* made = element != nullptr ? gst_element_get_factory(element) : nullptr;
  return made != nullptr && std::strcmp(GST_OBJECT_NAME(made), factory) == 0;
}

// Whether `bin`, at any depth, holds an element made by that factory.
inline bool HoldsElementMadeBy(GstBin* bin, const char* factory) {
  bool found = false;
  VisitElementsIn(bin, [&found, factory](GstElement* element) {
    found = MadeBy(element, factory);
    return !found;
  });
  return found;
}
