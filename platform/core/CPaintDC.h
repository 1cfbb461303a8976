// CPaintDC: BeginPaint in the constructor, EndPaint in the destructor.
#pragma once

#include "platform/core/CDC.h"
#include "platform/core/WinStructs.h"

class CWnd;

class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* wnd);
  ~CPaintDC() override;

  PAINTSTRUCT m_ps;

 private:
  HWND hwnd_ = nullptr;
};
