// A pin of one of the layer's filters. An output pin stands for one decoded
// stream of a source (a decoder's source pad); an input pin for a renderer's
// sink pad. Pins live as long as their filter and count references on it.
#pragma once

#include <gst/gst.h>

#include "platform/media/GraphInterfaces.h"
#include "platform/media/GstPtr.h"

class MediaFilter;

class Pin final : public IPin {
 public:
  enum class Kind { Video, Audio, Other };

  Pin(MediaFilter* owner, PIN_DIRECTION direction);
  ~Pin() override;

  HRESULT QueryInterface(REFIID iid, void** out) override;
  ULONG AddRef() override;
  ULONG Release() override;

  HRESULT ConnectedTo(IPin** peer) override;
  HRESULT ConnectionMediaType(AM_MEDIA_TYPE* type) override;
  HRESULT QueryDirection(PIN_DIRECTION* direction) override;

  // The layer's own pin behind an interface pointer, or null.
  static Pin* From(IPin* pin);

  MediaFilter* Owner() const { return owner_; }
  PIN_DIRECTION Direction() const { return direction_; }
  Pin* Peer() const { return peer_; }
  GstPad* Pad() const { return pad_.get(); }
  void SetPad(GstPad* pad);  // takes a reference

  // The caps of the stream through this pin (an output's own, an input's
  // peer's); null when not known. The caller owns the result.
  GstCaps* StreamCaps() const;
  // What an output pin carries, from its caps.
  Kind StreamKind() const;

  // Pairs an output pin with an input pin; both must be free and their
  // streams must fit. The pads themselves are linked by Link, once the
  // input's elements run: a pad linked to a stopped element refuses the data
  // a live decoder pushes into it, and a decoder refused once stays stopped.
  static HRESULT Connect(Pin* output, Pin* input);
  // Links the pads of a connected pin and its peer (when the graph starts),
  // through `middle` (an element with a "sink" and a "src" pad) when given.
  HRESULT Link(GstElement* middle = nullptr);
  // Unlinks the pin from its peer, if any.
  void Disconnect();

 private:
  MediaFilter* owner_;
  PIN_DIRECTION direction_;
  GstPtr<GstPad> pad_;
  Pin* peer_ = nullptr;
};
