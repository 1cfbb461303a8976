/*
 * Pairs BeginPaint with EndPaint by scope, skipping EndPaint when there is no device context.
 */
#include "platform/core/CPaintDC.h"

#include "platform/core/CWnd.h"
#include "platform/core/Paint.h"

CPaintDC::CPaintDC(CWnd* wnd) : hwnd_(wnd != nullptr ? wnd->m_hWnd : nullptr) {
  m_hDC = BeginPaint(hwnd_, &m_ps);
}

CPaintDC::~CPaintDC() {
  if (m_hDC != nullptr) EndPaint(hwnd_, &m_ps);
  m_hDC = nullptr;
}
