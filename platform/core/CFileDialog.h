// CFileDialog: the open (or save) file dialog, run modally by the backend.
// The filter is in the framework's "text|patterns||" form (FileFilter.h).
#pragma once

#include <string>

#include "platform/core/WinStructs.h"

class CWnd;

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_EXPLORER = 0x00080000;

// The part of the dialog's settings callers may change before DoModal.
struct OPENFILENAME {
  DWORD Flags = 0;
};

class CFileDialog {
 public:
  // vistaStyle is accepted for the framework's signature; the look is the backend's.
  explicit CFileDialog(BOOL openFileDialog, LPCSTR defaultExtension = nullptr, LPCSTR fileName = nullptr,
                       DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR filter = nullptr,
                       CWnd* parent = nullptr, DWORD size = 0, BOOL vistaStyle = TRUE);
  virtual ~CFileDialog() = default;

  // IDOK with the chosen path, or IDCANCEL.
  virtual INT_PTR DoModal();
  // The full path chosen (empty before an OK).
  std::string GetPathName() const { return path_; }
  // The chosen file's name with its extension, its extension, its name alone.
  std::string GetFileName() const;
  std::string GetFileExt() const;
  std::string GetFileTitle() const;

  OPENFILENAME m_ofn;

 private:
  bool open_;
  std::string defaultExtension_;
  std::string initialFile_;
  std::string filter_;
  CWnd* parent_;
  std::string path_;
};
