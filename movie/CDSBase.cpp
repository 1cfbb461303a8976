/*
 * Owns a filter graph from construction to destruction and ties its event interface to one window
 * at a time. Attaching and resetting both run ClearBase, which also wipes the path, sizes and
 * timing, so a movie's details last only if stored afterwards.
 */
#include "movie/CDSBase.h"

#include <cstring>

#include "movie/SafeRelease.h"
#include "platform/media/Com.h"

CDSBase::CDSBase() { CreateGraph(&graph); }

CDSBase::~CDSBase() {
  ClearBase();
  SafeRelease(graph);
}

HRESULT CDSBase::CreateGraph(IGraphBuilder** out) {
  *out = nullptr;
  return CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                          reinterpret_cast<void**>(out));
}

void CDSBase::ClearBase() {
  if (events != nullptr) {
    // Cancelled before the release because the graph can live on and would keep posting to the old
    // window.
    events->SetNotifyWindow(nullptr, 0, 0);
    SafeRelease(events);
  }
  notifyWindow = nullptr;
  std::memset(path, 0, sizeof path);
  frameRate = 0;
  duration = 0;
  windowWidth = 0;
  windowHeight = 0;
  nativeWidth = 0;
  nativeHeight = 0;
}

void CDSBase::ClearPath() { std::memset(path, 0, sizeof path); }

void CDSBase::RememberPath(const char* movie) {
  std::memset(path, 0, sizeof path);
  std::strncpy(path, movie, sizeof path - 1);
}

bool CDSBase::AttachWindow(HWND window) {
  if (graph == nullptr) return false;
  ClearBase();
  if (graph->QueryInterface(IID_IMediaEventEx, reinterpret_cast<void**>(&events)) == S_OK &&
      events->SetNotifyWindow(window, WM_APP + 1, 0) == S_OK) {
    notifyWindow = window;
    return true;
  }
  ClearBase();
  return false;
}

bool CDSBase::Reset() {
  // Saved first: ClearBase nulls notifyWindow, and AttachWindow needs the handle at the end.
  const HWND window = notifyWindow;
  ClearBase();
  if (graph == nullptr) return false;
  SafeRelease(graph);
  if (CreateGraph(&graph) != S_OK) {
    SafeRelease(graph);
    return false;
  }
  return AttachWindow(window);
}
