/*
 * Clears each pointer after releasing it, so a second call on the same type does nothing.
 */
#include "platform/media/MediaTypes.h"

#include <cstdlib>

#include "platform/media/Unknown.h"

void FreeMediaType(AM_MEDIA_TYPE& type) {
  std::free(type.pbFormat);
  type.pbFormat = nullptr;
  type.cbFormat = 0;
  if (type.pUnk != nullptr) {
    type.pUnk->Release();
    type.pUnk = nullptr;
  }
}
