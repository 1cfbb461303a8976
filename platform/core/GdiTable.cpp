/*
 * Stores objects and live device contexts in maps keyed by handle number. The counter is raised
 * before use, so the first handle is 1 and a null handle matches nothing. Releasing a paint
 * context moves its record out of the live map and keeps a copy as the window's last paint.
 */
#include "platform/core/GdiTable.h"

#include <utility>

namespace {

std::uintptr_t Key(const void* handle) { return reinterpret_cast<std::uintptr_t>(handle); }

}  // namespace

GdiTable& GdiTable::Instance() {
  static GdiTable table;
  return table;
}

std::uintptr_t GdiTable::Add(GdiObject object) {
  const std::uintptr_t handle = ++lastHandle_;
  objects_.emplace(handle, std::move(object));
  return handle;
}

GdiObject* GdiTable::Find(const void* handle) {
  const auto it = objects_.find(Key(handle));
  return it == objects_.end() ? nullptr : &it->second;
}

bool GdiTable::Delete(const void* handle) {
  const auto it = objects_.find(Key(handle));
  if (it == objects_.end()) return false;
  // A shared object must stay, because shared_ goes on handing out its number.
  if (!it->second.shared) objects_.erase(it);
  return true;
}

std::uintptr_t GdiTable::AddDC(DCRecord record, DCPurpose purpose) {
  const std::uintptr_t handle = ++lastHandle_;
  dcs_.emplace(handle, LiveDC{std::move(record), purpose});
  return handle;
}

DCRecord* GdiTable::FindDC(const void* handle) {
  const auto it = dcs_.find(Key(handle));
  return it == dcs_.end() ? nullptr : &it->second.record;
}

DCRecord GdiTable::ReleaseDC(const void* handle) {
  const auto it = dcs_.find(Key(handle));
  if (it == dcs_.end()) return {};
  LiveDC dc = std::move(it->second);
  dcs_.erase(it);
  // Copied, not moved, because the same record is also returned to the caller. A later paint of
  // the window replaces the copy.
  if (dc.purpose == DCPurpose::Paint && dc.record.window != nullptr) lastPaints_[dc.record.window] = dc.record;
  return std::move(dc.record);
}

const DCRecord* GdiTable::LastPaint(HWND window) const {
  const auto it = lastPaints_.find(window);
  return it == lastPaints_.end() ? nullptr : &it->second;
}

void GdiTable::ForgetPaint(HWND window) { lastPaints_.erase(window); }
