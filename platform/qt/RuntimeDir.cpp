/*
 * Fills in XDG_RUNTIME_DIR when it is unset or empty, so it has to run before Qt reads the
 * variable.
 */
#include "platform/qt/RuntimeDir.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

// Qt's own choice: QDir::tempPath() (TMPDIR, else /tmp) and the user's name.
std::string FallbackFolder() {
  const char* tmp = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset, and "/var/tmp/" loses its trailing slash.
  std::string folder = tmp != nullptr && tmp[0] != '\0' ? tmp : "/tmp";
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  const passwd* user = getpwuid(geteuid());
  const std::string name = user != nullptr ? user->pw_name : std::to_string(geteuid());
  return folder + "/runtime-" + name;
}

}  // namespace

void PrepareRuntimeDir() {
  const char* set = std::getenv("XDG_RUNTIME_DIR");
  if (set != nullptr && set[0] != '\0') return;
  const std::string folder = FallbackFolder();
  mkdir(folder.c_str(), 0700);  // EEXIST is fine: checked below
  struct stat info;
  // lstat does not follow a symbolic link, so a link at this path fails S_ISDIR and the variable
  // stays unset.
  if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid()) return;
  if ((info.st_mode & 0777) != 0700 && chmod(folder.c_str(), 0700) != 0) return;
  setenv("XDG_RUNTIME_DIR", folder.c_str(), 0);
}
