// CWinApp: the one application object. InitInstance does the program's
// start (and may run its main dialog modally); Run runs the message loop
// until WM_QUIT; ExitInstance ends it. RunApplication ties the three
// together as the framework's entry does: when InitInstance returns FALSE,
// the loop is skipped and ExitInstance follows at once.
//
// Settings: SetRegistryKey opens the settings store for the key and the
// executable's name (ProfileStore.h); before it the profile calls give their
// defaults and writes fail. Writes between BeginProfileBatch and
// CommitProfileBatch reach the file together, in one replacement.
#pragma once

#include <memory>
#include <string>

#include "platform/core/ProfileFile.h"
#include "platform/core/WinStructs.h"

class CWnd;
class ProfileStore;

class CWinApp {
 public:
  // appName: the application's title; nullptr uses the executable's name.
  explicit CWinApp(LPCSTR appName = nullptr);
  virtual ~CWinApp();
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  virtual BOOL InitInstance();
  virtual int Run();
  virtual int ExitInstance();

  void SetRegistryKey(LPCSTR key);
  UINT GetProfileInt(LPCSTR section, LPCSTR entry, int defaultValue);
  BOOL WriteProfileInt(LPCSTR section, LPCSTR entry, int value);
  std::string GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR defaultValue = nullptr);
  BOOL WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR value);
  void BeginProfileBatch();
  BOOL CommitProfileBatch();
  // The settings file's path (empty before SetRegistryKey or when there is
  // no place for it); why the last write failed; whether the file can be
  // read (false with `why` when it exists but cannot be).
  std::string ProfilePath() const;
  std::string ProfileProblem() const;
  bool ProfileReadable(std::string* why) const;
  // Tests stop a settings write at one of its steps (ProfileFile.h).
  void SetProfileWriteHookForTesting(ProfileWriteHook hook);

  // The executable's file name without folder and extension; taken from the
  // running program at construction (tests may set another).
  void SetExeName(const std::string& name);
  std::string AppName() const;

  CWnd* m_pMainWnd = nullptr;
  LPCSTR m_pszExeName = nullptr;      // points into the object
  LPCSTR m_pszAppName = nullptr;
  LPCSTR m_pszRegistryKey = nullptr;

 private:
  std::string exeName_;
  std::string appName_;
  std::string registryKey_;
  std::unique_ptr<ProfileStore> profile_;
  int exitCode_ = 0;
};

// The application object (the one constructed last), or nullptr.
CWinApp* AfxGetApp();
// InitInstance; then Run when it returned TRUE, else ExitInstance.
int RunApplication(CWinApp& app);
