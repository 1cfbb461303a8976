/*
 * Forwards drawing calls to the Gdi functions with the held handle. Colors, mode and selected
 * objects live in the device context, not in the wrapper, so two wrappers on one handle see the
 * same state.
 */
#include "platform/core/CDC.h"

#include <utility>

#include "platform/core/CBrush.h"
#include "platform/core/Gdi.h"

BOOL CDC::Attach(HDC dc) {
  if (m_hDC != nullptr || dc == nullptr) return FALSE;
  m_hDC = dc;
  return TRUE;
}

// Empties the wrapper without ending the device context, so Attach can be used again.
HDC CDC::Detach() { return std::exchange(m_hDC, nullptr); }

COLORREF CDC::SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }

COLORREF CDC::GetBkColor() const { return ::GetBkColor(m_hDC); }

COLORREF CDC::SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }

COLORREF CDC::GetTextColor() const { return ::GetTextColor(m_hDC); }

int CDC::SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }

HGDIOBJ CDC::SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }

BOOL CDC::DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }

void CDC::FillRect(const RECT* rect, CBrush* brush) {
  ::FillRect(m_hDC, rect, brush != nullptr ? static_cast<HBRUSH>(*brush) : nullptr);
}
