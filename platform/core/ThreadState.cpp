/*
 * Gives each thread its own state and lets other threads find its queue by thread id. The shared
 * map holds weak pointers under a mutex, so being listed there does not keep a queue alive.
 */
#include "platform/core/ThreadState.h"

#include <map>
#include <mutex>

namespace {

struct Registry {
  std::mutex mutex;
  std::map<std::thread::id, std::weak_ptr<MessageQueue>> queues;
};

Registry& Queues() {
  static Registry registry;
  return registry;
}

}  // namespace

ThreadState::ThreadState() : queue(std::make_shared<MessageQueue>()) {
  Registry& registry = Queues();
  std::lock_guard<std::mutex> lock(registry.mutex);
  registry.queues[std::this_thread::get_id()] = queue;
}

ThreadState::~ThreadState() {
  Registry& registry = Queues();
  std::lock_guard<std::mutex> lock(registry.mutex);
  // The thread_local state is destroyed on its own thread, so this id matches the one registered.
  registry.queues.erase(std::this_thread::get_id());
}

ThreadState& ThisThread() {
  thread_local ThreadState state;
  return state;
}

std::shared_ptr<MessageQueue> QueueOfThread(std::thread::id thread) {
  Registry& registry = Queues();
  std::lock_guard<std::mutex> lock(registry.mutex);
  auto it = registry.queues.find(thread);
  if (it == registry.queues.end()) return nullptr;
  // The caller gets shared ownership, so the queue outlives its thread while in use.
  return it->second.lock();
}
