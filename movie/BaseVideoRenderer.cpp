/*
 * Stores the renderer's name at construction and releases its filter at destruction.
 */
#include "movie/BaseVideoRenderer.h"

#include <cstdio>

#include "movie/SafeRelease.h"

BaseVideoRenderer::BaseVideoRenderer(const char* shortName) {
  // Names beyond 255 bytes are cut, still terminated.
  std::snprintf(name, sizeof name, "%s", shortName);
}

BaseVideoRenderer::~BaseVideoRenderer() { SafeRelease(filter); }
