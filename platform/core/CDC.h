// The framework's device context wrapper over a recording device context
// (Gdi.h). It does not end the device context it wraps: whoever made it
// does (EndPaint for a paint).
#pragma once

#include "platform/core/WinTypes.h"

class CBrush;

class CDC {
 public:
  CDC() = default;
  explicit CDC(HDC dc) : m_hDC(dc) {}
  virtual ~CDC() = default;
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  HDC GetSafeHdc() const { return m_hDC; }
  operator HDC() const { return m_hDC; }
  // Fails when the wrapper already holds a device context.
  BOOL Attach(HDC dc);
  HDC Detach();

  COLORREF SetBkColor(COLORREF color);
  COLORREF GetBkColor() const;
  COLORREF SetTextColor(COLORREF color);
  COLORREF GetTextColor() const;
  int SetBkMode(int mode);
  HGDIOBJ SelectObject(HGDIOBJ object);
  BOOL DrawIcon(int x, int y, HICON icon);
  void FillRect(const RECT* rect, CBrush* brush);

  HDC m_hDC = nullptr;
};
