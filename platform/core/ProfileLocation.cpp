/*
 * Works out folder and file paths as plain strings, and neither creates nor checks them on disk.
 * An XDG variable wins over HOME, which wins over the password entry, and a candidate that is not
 * absolute is passed over. An empty string stands for failure and is handed up as it is, so
 * callers must test for it.
 */
#include "platform/core/ProfileLocation.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace {

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

std::string HomeFromPasswordDatabase() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when it knows no limit, hence the fixed size.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry {};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return {};
  // pw_dir points into the local buffer, so it is returned as a copy.
  return IsAbsolute(found->pw_dir) ? found->pw_dir : std::string();
}

bool IsFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

// The XDG folder named by `variable` when it is absolute, else `fallback`
// under the home folder.
std::string XdgFolder(const char* variable, const char* fallback) {
  const char* xdg = std::getenv(variable);
  if (IsAbsolute(xdg)) return xdg;
  const char* home = std::getenv("HOME");
  const std::string homeFolder = IsAbsolute(home) ? std::string(home) : HomeFromPasswordDatabase();
  if (homeFolder.empty()) return {};
  return homeFolder + fallback;
}

}  // namespace

std::string ConfigHomeFolder() { return XdgFolder("XDG_CONFIG_HOME", "/.config"); }

std::string StateHomeFolder() { return XdgFolder("XDG_STATE_HOME", "/.local/state"); }

std::string ProfileFilePath(const std::string& registryKey, const std::string& appName) {
  if (!IsFileName(registryKey) || !IsFileName(appName)) return {};
  const std::string home = ConfigHomeFolder();
  if (home.empty()) return {};
  return home + "/" + registryKey + "/" + appName + ".ini";
}
