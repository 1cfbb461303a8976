/*
 * Finds the graph behind an interface by asking for its builder, and retires it only if it is a
 * FilterGraph.
 */
#include "platform/media/GraphRetirement.h"

#include "platform/media/FilterGraph.h"

HRESULT RetireGraph(IUnknown* graphOrPart) {
  if (graphOrPart == nullptr) return E_POINTER;
  IGraphBuilder* builder = nullptr;
  if (graphOrPart->QueryInterface(IID_IGraphBuilder, reinterpret_cast<void**>(&builder)) != S_OK) {
    return E_NOINTERFACE;
  }
  auto* graph = dynamic_cast<FilterGraph*>(builder);
  if (graph != nullptr) graph->Retire();
  // Released only after Retire, which needs the graph alive; from here the pointer is merely
  // compared with null.
  builder->Release();
  return graph != nullptr ? S_OK : E_NOINTERFACE;
}
