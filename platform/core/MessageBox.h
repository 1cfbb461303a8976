// Message boxes. The box runs modally in the backend; the owner's top-level
// window is disabled meanwhile (it takes no input), while its timers and
// posted messages keep being handled.
#pragma once

#include "platform/core/WinStructs.h"

constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_OKCANCEL = 0x00000001;
constexpr UINT MB_YESNOCANCEL = 0x00000003;
constexpr UINT MB_YESNO = 0x00000004;
constexpr UINT MB_ICONERROR = 0x00000010;
constexpr UINT MB_ICONSTOP = MB_ICONERROR;
constexpr UINT MB_ICONQUESTION = 0x00000020;
constexpr UINT MB_ICONWARNING = 0x00000030;
constexpr UINT MB_ICONEXCLAMATION = MB_ICONWARNING;
constexpr UINT MB_ICONINFORMATION = 0x00000040;

// Returns the button pressed (IDOK ...). A null caption reads "Error".
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
// The application's box: owned by the main window, captioned with the
// application's name (CWinApp).
int AfxMessageBox(LPCSTR text, UINT type = MB_OK, UINT helpId = 0);
