// The VMR-7 windowless renderer ("VMR7").
#pragma once

#include "movie/VmrRenderer.h"

class VMR7 final : public VmrRenderer<Vmr7Traits> {
 public:
  VMR7() : VmrRenderer("VMR7") {}
};
