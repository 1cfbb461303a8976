// What the media tests share: the generated movie files, an owning interface
// pointer, a fixture that starts the runtime with test sinks, and a recorder
// of posted notifications.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/media/Com.h"
#include "platform/media/GraphInterfaces.h"
#include "platform/media/MediaSettings.h"
#include "platform/media/RendererInterfaces.h"

namespace media_test {

// A movie made by tests/fixtures/make-movies.sh.
inline std::wstring Movie(const char* name) {
  const std::string path = std::string(VELTA_MOVIE_DIR) + "/" + name;
  return std::wstring(path.begin(), path.end());
}

// Owns one reference.
template <class T>
class Ref {
 public:
  Ref() = default;
  ~Ref() { Reset(); }
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  Ref(Ref&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  Ref& operator=(Ref&& other) noexcept {
    if (this != &other) {
      Reset();
      p_ = std::exchange(other.p_, nullptr);
    }
    return *this;
  }
  T* operator->() const { return p_; }
  T* get() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  T** Out() {
    Reset();
    return &p_;
  }
  void** OutVoid() { return reinterpret_cast<void**>(Out()); }
  void Reset() {
    if (p_ != nullptr) p_->Release();
    p_ = nullptr;
  }
  // Another interface of the same object.
  template <class U>
  HRESULT As(REFIID iid, Ref<U>* out) const {
    return p_->QueryInterface(iid, out->OutVoid());
  }

 private:
  T* p_ = nullptr;
};

// Every test starts the runtime with the renderers mapped to sinks that need
// no display and no sound device.
class MediaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    for (MediaOutput output : {MediaOutput::EVR, MediaOutput::VMR9, MediaOutput::VMR7, MediaOutput::Legacy,
                               MediaOutput::Audio}) {
      SetMediaOutputElement(output, "fakesink sync=false");
    }
  }
  void TearDown() override {
    ResetMediaOutputElements();
    SetNotifyPoster(nullptr);
    CoUninitialize();
  }

  // A new empty graph.
  Ref<IFilterGraph2> NewGraph() {
    Ref<IFilterGraph2> graph;
    EXPECT_EQ(S_OK, CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IFilterGraph2,
                                     graph.OutVoid()));
    return graph;
  }

  // A filter of the class added to the graph.
  Ref<IBaseFilter> AddFilter(IFilterGraph2* graph, REFCLSID clsid, const wchar_t* name) {
    Ref<IBaseFilter> filter;
    EXPECT_EQ(S_OK, CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter, filter.OutVoid()));
    EXPECT_EQ(S_OK, graph->AddFilter(filter.get(), name));
    return filter;
  }

  // An EVR configured for a window, as the windowless player installs it.
  Ref<IBaseFilter> AddEvr(IFilterGraph2* graph) {
    Ref<IBaseFilter> evr = AddFilter(graph, CLSID_EnhancedVideoRenderer, L"EVR");
    Ref<IMFGetService> service;
    EXPECT_EQ(S_OK, evr.As(IID_IMFGetService, &service));
    Ref<IMFVideoDisplayControl> display;
    EXPECT_EQ(S_OK, service->GetService(MR_VIDEO_RENDER_SERVICE, IID_IMFVideoDisplayControl, display.OutVoid()));
    EXPECT_EQ(S_OK, display->SetVideoWindow(nullptr));
    return evr;
  }

  // The file's source added and every pin rendered to the renderers present.
  // Returns the number of pins that rendered.
  int OpenAndRender(IFilterGraph2* graph, const char* movie, Ref<IBaseFilter>* source) {
    EXPECT_EQ(S_OK, graph->AddSourceFilter(Movie(movie).c_str(), nullptr, source->Out()));
    if (!*source) return 0;
    Ref<IEnumPins> pins;
    EXPECT_EQ(S_OK, (*source)->EnumPins(pins.Out()));
    int rendered = 0;
    IPin* pin = nullptr;
    while (pins->Next(1, &pin, nullptr) == S_OK) {
      if (SUCCEEDED(graph->RenderEx(pin, AM_RENDEREX_RENDERTOEXISTINGRENDERERS, nullptr))) ++rendered;
      pin->Release();
    }
    return rendered;
  }
};

// The filter's first pin.
inline Ref<IPin> FirstPin(IBaseFilter* filter) {
  Ref<IEnumPins> pins;
  filter->EnumPins(pins.Out());
  Ref<IPin> pin;
  pins->Next(1, pin.Out(), nullptr);
  return pin;
}

// Records what a graph posts, from whichever thread posts it.
struct Post {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
std::vector<Post> TakePosts();
BOOL RecordPost(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace media_test
