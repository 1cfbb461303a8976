/*
 * Joins an output pin and an input pin in two steps. Connect checks that their pads could link and
 * records each pin as the other's peer; Link later links the GStreamer pads, directly or through
 * an element between them. Disconnect undoes both steps. The peer pointers are set and cleared on
 * both pins together, so either end can be asked to link, disconnect or describe the stream.
 */
#include "platform/media/Pin.h"

#include "platform/media/MediaFilter.h"
#include "platform/media/MediaTypeFromCaps.h"

Pin::Pin(MediaFilter* owner, PIN_DIRECTION direction) : owner_(owner), direction_(direction) {}

Pin::~Pin() = default;

Pin* Pin::From(IPin* pin) { return dynamic_cast<Pin*>(pin); }

HRESULT Pin::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (iid == IID_IUnknown || iid == IID_IPin) return HandOut<IPin>(this, out);
  return E_NOINTERFACE;
}

// A pin has no count of its own: a reference to it keeps its whole filter alive. The peer pointers
// hold no reference.
ULONG Pin::AddRef() { return owner_->AddRef(); }

ULONG Pin::Release() { return owner_->Release(); }

HRESULT Pin::ConnectedTo(IPin** peer) {
  if (peer == nullptr) return E_POINTER;
  *peer = nullptr;
  if (peer_ == nullptr) return VFW_E_NOT_CONNECTED;
  peer_->AddRef();
  *peer = peer_;
  return S_OK;
}

HRESULT Pin::ConnectionMediaType(AM_MEDIA_TYPE* type) {
  if (type == nullptr) return E_POINTER;
  *type = AM_MEDIA_TYPE{};
  if (peer_ == nullptr) return VFW_E_NOT_CONNECTED;
  GstPtr<GstCaps> caps(StreamCaps());
  // A connected pin whose output has no caps yet gets E_UNEXPECTED here.
  return FillMediaType(caps.get(), type);
}

HRESULT Pin::QueryDirection(PIN_DIRECTION* direction) {
  if (direction == nullptr) return E_POINTER;
  *direction = direction_;
  return S_OK;
}

void Pin::SetPad(GstPad* pad) {
  // The new reference is taken before the old one is dropped, so setting the same pad again cannot
  // free it.
  if (pad != nullptr) gst_object_ref(pad);
  pad_.reset(pad);
}

GstCaps* Pin::StreamCaps() const {
  // Caps are read on the output side whichever pin is asked. An unconnected input has no such side
  // and yields null, which StreamKind reports as Other.
  const Pin* output = direction_ == PINDIR_OUTPUT ? this : peer_;
  if (output == nullptr || output->pad_ == nullptr) return nullptr;
  return gst_pad_get_current_caps(output->pad_.get());
}

Pin::Kind Pin::StreamKind() const {
  GstPtr<GstCaps> caps(StreamCaps());
  if (caps == nullptr || gst_caps_get_size(caps.get()) == 0) return Kind::Other;
  const char* name = gst_structure_get_name(gst_caps_get_structure(caps.get(), 0));
  if (g_str_has_prefix(name, "video/")) return Kind::Video;
  if (g_str_has_prefix(name, "audio/")) return Kind::Audio;
  return Kind::Other;
}

HRESULT Pin::Connect(Pin* output, Pin* input) {
  if (output == nullptr || input == nullptr) return E_POINTER;
  if (output->direction_ != PINDIR_OUTPUT || input->direction_ != PINDIR_INPUT) return E_INVALIDARG;
  if (output->peer_ != nullptr || input->peer_ != nullptr) return VFW_E_ALREADY_CONNECTED;
  if (output->pad_ == nullptr || input->pad_ == nullptr) return E_UNEXPECTED;
  // Only a test; the pads stay unlinked until Link.
  if (!gst_pad_can_link(output->pad_.get(), input->pad_.get())) return VFW_E_CANNOT_RENDER;
  output->peer_ = input;
  input->peer_ = output;
  return S_OK;
}

HRESULT Pin::Link(GstElement* middle) {
  if (peer_ == nullptr) return VFW_E_NOT_CONNECTED;
  Pin* output = direction_ == PINDIR_OUTPUT ? this : peer_;
  Pin* input = direction_ == PINDIR_OUTPUT ? peer_ : this;
  // A repeated call succeeds without change, and its middle element is ignored.
  if (gst_pad_is_linked(output->pad_.get())) return S_OK;
  if (middle == nullptr) {
    if (GST_PAD_LINK_FAILED(gst_pad_link(output->pad_.get(), input->pad_.get()))) return VFW_E_CANNOT_RENDER;
    return S_OK;
  }
  GstPtr<GstPad> middleIn(gst_element_get_static_pad(middle, "sink"));
  GstPtr<GstPad> middleOut(gst_element_get_static_pad(middle, "src"));
  if (middleIn == nullptr || middleOut == nullptr) return E_INVALIDARG;
  // Downstream first, so that nothing reaches an open end.
  if (GST_PAD_LINK_FAILED(gst_pad_link(middleOut.get(), input->pad_.get())) ||
      GST_PAD_LINK_FAILED(gst_pad_link(output->pad_.get(), middleIn.get()))) {
    return VFW_E_CANNOT_RENDER;
  }
  return S_OK;
}

namespace {

void UnlinkFromPeer(GstPad* pad) {
  if (pad == nullptr) return;
  GstPtr<GstPad> peer(gst_pad_get_peer(pad));
  if (peer == nullptr) return;
  // gst_pad_unlink takes the source pad first, so the pad's direction decides the order.
  if (GST_PAD_IS_SRC(pad)) {
    gst_pad_unlink(pad, peer.get());
  } else {
    gst_pad_unlink(peer.get(), pad);
  }
}

}  // namespace

void Pin::Disconnect() {
  if (peer_ == nullptr) return;
  Pin* output = direction_ == PINDIR_OUTPUT ? this : peer_;
  Pin* input = direction_ == PINDIR_OUTPUT ? peer_ : this;
  // Each from whatever it is linked to: an element may sit between them.
  UnlinkFromPeer(output->pad_.get());
  // After a direct link the first call has already parted the two, and this one finds no peer.
  // With an element between them, this call frees its far side.
  UnlinkFromPeer(input->pad_.get());
  output->peer_ = nullptr;
  input->peer_ = nullptr;
}
