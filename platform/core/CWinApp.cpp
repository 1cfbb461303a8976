/*
 * Holds the application object, its message loop and its settings. The constructor registers the
 * object for AfxGetApp and names it after the executable. RunApplication then calls InitInstance,
 * Run and ExitInstance in turn. Settings calls go to a profile store that exists only once
 * SetRegistryKey has run.
 */
#include "platform/core/CWinApp.h"

#include <unistd.h>

#include <climits>

#include "platform/core/MessageLoop.h"
#include "platform/core/ProfileStore.h"
#include "platform/core/WinMessages.h"

namespace {

CWinApp* theApp = nullptr;

// The directory is cut off before the extension, so "/opt/v1.2/tool.bin" gives "tool". A dot in
// first place is kept, or ".tool" would end up empty.
std::string RunningExeName() {
  char path[PATH_MAX] = {};
  // readlink writes no terminator, so the string below is built from the returned length.
  const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (length <= 0) return "velta";
  std::string name(path, static_cast<std::size_t>(length));
  const std::size_t slash = name.find_last_of('/');
  if (slash != std::string::npos) name.erase(0, slash + 1);
  const std::size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

}  // namespace

CWinApp::CWinApp(LPCSTR appName) {
  theApp = this;
  if (appName != nullptr) appName_ = appName;
  // Comes after appName_ is set, since it also works out m_pszAppName.
  SetExeName(RunningExeName());
}

CWinApp::~CWinApp() {
  // A later application object may have taken the place; it must stay registered.
  if (theApp == this) theApp = nullptr;
}

void CWinApp::SetExeName(const std::string& name) {
  exeName_ = name;
  // These pointers look into the member strings and go stale when a string changes, so they are
  // set again here.
  m_pszExeName = exeName_.c_str();
  m_pszAppName = appName_.empty() ? m_pszExeName : appName_.c_str();
}

std::string CWinApp::AppName() const { return appName_.empty() ? exeName_ : appName_; }

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::Run() {
  MSG msg;
  // GetMessage returns 0 for WM_QUIT, which leaves the quit code in msg.wParam for use after the
  // loop.
  while (GetMessage(&msg, nullptr, 0, 0)) {
    // A message handled here, such as a dialog key, must not be dispatched as well.
    if (!PreTranslateThroughParents(&msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  exitCode_ = static_cast<int>(msg.wParam);
  return ExitInstance();
}

int CWinApp::ExitInstance() { return exitCode_; }

void CWinApp::SetRegistryKey(LPCSTR key) {
  registryKey_ = key != nullptr ? key : "";
  m_pszRegistryKey = registryKey_.c_str();
  // A second call replaces the store. SetExeName does not rebuild it, so set the name first.
  profile_ = std::make_unique<ProfileStore>(registryKey_, exeName_);
}

UINT CWinApp::GetProfileInt(LPCSTR section, LPCSTR entry, int defaultValue) {
  if (!profile_) return static_cast<UINT>(defaultValue);
  return profile_->GetProfileInt(section, entry, defaultValue);
}

BOOL CWinApp::WriteProfileInt(LPCSTR section, LPCSTR entry, int value) {
  return profile_ && profile_->WriteProfileInt(section, entry, value) ? TRUE : FALSE;
}

std::string CWinApp::GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR defaultValue) {
  // A std::string can't be built from a null pointer, so a null default becomes empty text.
  if (!profile_) return defaultValue != nullptr ? defaultValue : "";
  return profile_->GetProfileString(section, entry, defaultValue);
}

BOOL CWinApp::WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR value) {
  return profile_ && profile_->WriteProfileString(section, entry, value) ? TRUE : FALSE;
}

void CWinApp::BeginProfileBatch() {
  if (profile_) profile_->BeginBatch();
}

BOOL CWinApp::CommitProfileBatch() { return profile_ && profile_->CommitBatch() ? TRUE : FALSE; }

std::string CWinApp::ProfilePath() const { return profile_ ? profile_->FilePath() : std::string(); }

std::string CWinApp::ProfileProblem() const {
  if (!profile_) return "no settings key was set";
  return profile_->LastProblem();
}

bool CWinApp::ProfileReadable(std::string* why) const {
  // With no store there is nothing that could fail to be read; why is left untouched.
  if (!profile_) return true;
  return profile_->Probe(why) != ProfileReadResult::Failed;
}

void CWinApp::SetProfileWriteHookForTesting(ProfileWriteHook hook) {
  if (profile_) profile_->SetWriteHookForTesting(std::move(hook));
}

CWinApp* AfxGetApp() { return theApp; }

int RunApplication(CWinApp& app) {
  // When startup fails the loop never runs, but ExitInstance still does and supplies the exit
  // code.
  if (!app.InitInstance()) return app.ExitInstance();
  return app.Run();
}
