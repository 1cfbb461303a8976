// The framework's base of CFont and CBrush: one GDI object handle, deleted
// with the wrapper unless detached first.
#pragma once

#include "platform/core/WinTypes.h"

class CGdiObject {
 public:
  CGdiObject() = default;
  virtual ~CGdiObject();
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;

  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  operator HGDIOBJ() const { return m_hObject; }

  // Fails when the wrapper already holds an object or `object` is null.
  BOOL Attach(HGDIOBJ object);
  HGDIOBJ Detach();
  // Deletes the held object; FALSE when there is none.
  BOOL DeleteObject();

  HGDIOBJ m_hObject = nullptr;
};
