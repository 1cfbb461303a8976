// Wrapper objects for handles the caller does not own, as the framework's
// FromHandle gives them (CMenu::GetSubMenu, CWnd::GetMenu...).
//
// A wrapper is kept as long as the process runs, so a pointer to it never
// dangles: once its handle is destroyed, calls through it fail harmlessly
// like any call on a stale handle. Handles are never reused, so there is at
// most one wrapper per handle ever asked for; only long-lived handles (menus,
// fonts) are wrapped this way, never per-paint ones.
#pragma once

#include <memory>
#include <unordered_map>

template <typename Wrapper, typename Handle>
class TemporaryWrappers {
 public:
  TemporaryWrappers() = default;
  TemporaryWrappers(const TemporaryWrappers&) = delete;
  TemporaryWrappers& operator=(const TemporaryWrappers&) = delete;
  // The wrappers do not own their handles: detach before they go, or their
  // destructors would destroy what others own.
  ~TemporaryWrappers() {
    for (auto& entry : wrappers_) entry.second->Detach();
  }

  Wrapper* For(Handle handle) {
    if (handle == nullptr) return nullptr;
    std::unique_ptr<Wrapper>& slot = wrappers_[handle];
    if (!slot) {
      slot = std::make_unique<Wrapper>();
      slot->Attach(handle);
    }
    return slot.get();
  }

 private:
  std::unordered_map<Handle, std::unique_ptr<Wrapper>> wrappers_;
};
