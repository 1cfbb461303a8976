// The VMR-9 windowless renderer ("VMR9").
#pragma once

#include "movie/VmrRenderer.h"

class VMR9 final : public VmrRenderer<Vmr9Traits> {
 public:
  VMR9() : VmrRenderer("VMR9") {}
};
