// Visiting every element inside a bin, at any depth.
#pragma once

#include <gst/gst.h>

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
