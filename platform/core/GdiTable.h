// The GDI objects and device contexts that exist, by handle number. One
// counter serves fonts, brushes, icons, bitmaps and device contexts, so a
// handle of one kind never finds an object of another; numbers are never
// handed out twice.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>

#include "platform/core/Gdi.h"

struct GdiObject {
  enum class Kind { Font, Brush, Icon, Bitmap };
  Kind kind = Kind::Brush;
  bool shared = false;  // stock objects, system colour brushes, resources: never deleted
  FontRecord font;
  BrushRecord brush;
  UINT resourceId = 0;
};

class GdiTable {
 public:
  static GdiTable& Instance();

  std::uintptr_t Add(GdiObject object);
  GdiObject* Find(const void* handle);
  // False for unknown handles; shared objects stay and count as done.
  bool Delete(const void* handle);

  // The one shared object made by `make` for `key` (a stock number, a system
  // colour, a resource id within its kind).
  template <typename Make>
  std::uintptr_t Shared(GdiObject::Kind kind, int key, Make make) {
    const auto it = shared_.find({kind, key});
    if (it != shared_.end()) return it->second;
    GdiObject object = make();
    object.kind = kind;
    object.shared = true;
    const std::uintptr_t handle = Add(std::move(object));
    shared_.emplace(std::make_pair(kind, key), handle);
    return handle;
  }

  std::uintptr_t AddDC(DCRecord record, DCPurpose purpose);
  DCRecord* FindDC(const void* handle);
  DCRecord ReleaseDC(const void* handle);
  const DCRecord* LastPaint(HWND window) const;
  void ForgetPaint(HWND window);

 private:
  struct LiveDC {
    DCRecord record;
    DCPurpose purpose = DCPurpose::Paint;
  };

  std::uintptr_t lastHandle_ = 0;
  std::unordered_map<std::uintptr_t, GdiObject> objects_;
  std::map<std::pair<GdiObject::Kind, int>, std::uintptr_t> shared_;
  std::unordered_map<std::uintptr_t, LiveDC> dcs_;
  std::unordered_map<HWND, DCRecord> lastPaints_;
};
