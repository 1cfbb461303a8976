/*
 * Makes temporary changes to the disk, the environment and the effective user, each undone by a
 * destructor. The last two belong to the whole process, so objects changing the same thing must
 * nest, the newest going first.
 */
#include "tests/platform/core/testing/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

constexpr uid_t kNobody = 65534;

// Removing an entry needs write and search rights on its folder, so only folders are changed. Each
// is opened up before the iterator steps into it. Links are skipped because the change would reach
// their target.
void MakeWritable(const std::filesystem::path& root) {
  std::error_code ignored;
  std::filesystem::permissions(root, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
  for (auto it = std::filesystem::recursive_directory_iterator(root, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
    }
  }
}

}  // namespace

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "velta-test-XXXXXX").string();
  // mkdtemp fills in the X's in place. On failure path_ stays empty and the destructor removes
  // nothing.
  if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

TempFolder::~TempFolder() {
  if (path_.empty()) return;
  MakeWritable(path_);
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

ScopedEnv::ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
  if (const char* old = std::getenv(name)) saved_ = old;
  if (value) {
    setenv(name, value->c_str(), 1);
  } else {
    unsetenv(name);
  }
}

ScopedEnv::~ScopedEnv() {
  if (saved_) {
    setenv(name_.c_str(), saved_->c_str(), 1);
  } else {
    unsetenv(name_.c_str());
  }
}

ScopedUnprivileged::ScopedUnprivileged() {
  // For an ordinary user ok_ stays true and switched_ false, so nothing is switched back later.
  if (geteuid() != 0) return;
  ok_ = seteuid(kNobody) == 0;
  switched_ = ok_;
}

ScopedUnprivileged::~ScopedUnprivileged() {
  if (switched_) (void)seteuid(0);
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  // A file that cannot be opened reads as an empty string, just like an empty file.
  out << in.rdbuf();
  return out.str();
}

void WriteWholeFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}
