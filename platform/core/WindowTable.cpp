/*
 * Owns every window record and hands out raw pointers to them by handle. Create and Erase bound a
 * record's life, and lookups in between go through the same map under one mutex. The lock covers
 * the map, not the use of a returned record, so a pointer must be dropped once Erase may have run.
 */
#include "platform/core/WindowTable.h"

WindowTable& WindowTable::Instance() {
  static WindowTable table;
  return table;
}

WindowRecord* WindowTable::Create() {
  auto record = std::make_unique<WindowRecord>();
  record->thread = std::this_thread::get_id();
  std::lock_guard<std::mutex> lock(mutex_);
  // Steps of 4 keep handles looking like aligned pointers in debuggers.
  const std::uintptr_t number = nextHandle_;
  // Handles run 0x10, 0x14, 0x18 and so on; the counter never steps back when a record is erased.
  nextHandle_ += 4;
  record->handle = reinterpret_cast<HWND>(number);
  WindowRecord* raw = record.get();
  records_.emplace(number, std::move(record));
  return raw;
}

void WindowTable::Erase(HWND handle) {
  std::unique_ptr<WindowRecord> gone;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = records_.find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == records_.end()) return;
    gone = std::move(it->second);
    records_.erase(it);
  }
  // The record dies outside the lock.
}

WindowRecord* WindowTable::Find(HWND handle) {
  if (handle == nullptr) return nullptr;
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = records_.find(reinterpret_cast<std::uintptr_t>(handle));
  if (it == records_.end()) return nullptr;
  return it->second.get();
}

// The id is copied out under the lock, so a caller on another thread never holds the record
// itself.
std::optional<std::thread::id> WindowTable::OwnerThread(HWND handle) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = records_.find(reinterpret_cast<std::uintptr_t>(handle));
  if (it == records_.end()) return std::nullopt;
  return it->second->thread;
}

std::vector<HWND> WindowTable::WindowsOfThisThread() {
  const auto self = std::this_thread::get_id();
  std::vector<HWND> result;
  std::lock_guard<std::mutex> lock(mutex_);
  // The map is sorted by number and numbers only grow, which gives creation order.
  for (auto& [number, record] : records_) {
    if (record->thread == self) result.push_back(record->handle);
  }
  return result;
}

WindowRecord* FindWindowRecord(HWND handle) { return WindowTable::Instance().Find(handle); }
