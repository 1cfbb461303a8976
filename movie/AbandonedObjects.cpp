#include "movie/AbandonedObjects.h"

#include <mutex>
#include <vector>

#include "platform/media/GraphRetirement.h"
#include "platform/media/Unknown.h"

namespace {

struct Abandoned {
  std::mutex lock;
  std::vector<IUnknown*> objects;
};

// Allocated once and never deleted: no destructor may run at exit, or the
// objects would lose their last holder.
Abandoned& TheAbandoned() {
  static Abandoned* abandoned = new Abandoned();
  return *abandoned;
}

}  // namespace

void AbandonUntilExit(IUnknown* object) {
  if (object == nullptr) return;
  RetireGraph(object);
  Abandoned& abandoned = TheAbandoned();
  std::lock_guard<std::mutex> hold(abandoned.lock);
  abandoned.objects.push_back(object);
}

std::size_t AbandonedObjectCount() {
  Abandoned& abandoned = TheAbandoned();
  std::lock_guard<std::mutex> hold(abandoned.lock);
  return abandoned.objects.size();
}

IUnknown* AbandonedObject(std::size_t index) {
  Abandoned& abandoned = TheAbandoned();
  std::lock_guard<std::mutex> hold(abandoned.lock);
  return index < abandoned.objects.size() ? abandoned.objects[index] : nullptr;
}
