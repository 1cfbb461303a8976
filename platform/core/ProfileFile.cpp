#include "platform/core/ProfileFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

constexpr const char* kTemporaryTag = ".tmp-";
constexpr std::size_t kTemporaryRandomLength = 6;  // mkostemp's XXXXXX
// More links in a row than this is a loop (the kernel's own limit).
constexpr int kMaxLinkHops = 40;

std::string SystemReason(int error) { return std::strerror(error); }

void SetWhy(std::string* why, const std::string& reason) {
  if (why != nullptr) *why = reason;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file that a symbolic link at `path` leads to, following a chain of
// links, so that replacing it keeps the links; the path itself when it is no
// link. A link that leads nowhere yet gives the path it names, so that the
// file is created there. False (errno ELOOP) for a loop of links.
bool ResolveTarget(const std::string& path, std::string* target) {
  std::string at = path;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat info {};
    if (lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
      *target = at;
      return true;
    }
    char link[PATH_MAX];
    const ssize_t length = readlink(at.c_str(), link, sizeof link - 1);
    if (length < 0) return false;
    const std::string next(link, static_cast<std::size_t>(length));
    at = !next.empty() && next[0] == '/' ? next : FolderOf(at) + "/" + next;
  }
  errno = ELOOP;
  return false;
}

bool WriteAll(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t n = write(fd, content.data(), content.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    content.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Makes the rename itself durable. The new file is already in place when
// this runs, so its failure is not the write's failure.
void SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// When this process started, in seconds since the epoch; 0 when the system
// does not say (nothing is then old enough to be removed).
std::time_t ProcessStartTime() {
  std::FILE* stat = std::fopen("/proc/self/stat", "r");
  if (stat == nullptr) return 0;
  char line[1024] = {};
  const bool read = std::fgets(line, sizeof line, stat) != nullptr;
  std::fclose(stat);
  // The command name in parentheses may hold spaces: count fields after it.
  const char* at = read ? std::strrchr(line, ')') : nullptr;
  if (at == nullptr) return 0;
  unsigned long long startTicks = 0;
  // Fields 3..21 come before the start time (field 22).
  for (int field = 3; field <= 22 && at != nullptr; ++field) {
    at = std::strchr(at + 1, ' ');
    if (field == 22 && at != nullptr) startTicks = std::strtoull(at + 1, nullptr, 10);
  }
  std::FILE* system = std::fopen("/proc/stat", "r");
  if (system == nullptr) return 0;
  unsigned long long bootTime = 0;
  while (std::fgets(line, sizeof line, system) != nullptr) {
    if (std::sscanf(line, "btime %llu", &bootTime) == 1) break;
  }
  std::fclose(system);
  const long ticksPerSecond = sysconf(_SC_CLK_TCK);
  if (bootTime == 0 || ticksPerSecond <= 0) return 0;
  return static_cast<std::time_t>(bootTime + startTicks / static_cast<unsigned long long>(ticksPerSecond));
}

bool IsTemporaryName(const std::string& name, const std::string& prefix) {
  return name.size() == prefix.size() + kTemporaryRandomLength && name.compare(0, prefix.size(), prefix) == 0;
}

// Removes the temporary files of `target` that crashed writers left: each
// must be a regular file older than this process that nobody holds locked
// (a writer at work holds its lock until it has renamed or removed it).
void RemoveStaleTemporaries(const std::string& target) {
  const std::string folder = FolderOf(target);
  const std::string prefix = ProfileTemporaryPrefix(target);
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return;
  const std::time_t started = ProcessStartTime();
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (!IsTemporaryName(name, prefix)) continue;
    const std::string path = folder + "/" + name;
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_mtime < started &&
        flock(fd, LOCK_EX | LOCK_NB) == 0) {
      unlink(path.c_str());
    }
    close(fd);
  }
  closedir(dir);
}

}  // namespace

bool MakeFolders(const std::string& folder) {
  struct stat info {};
  if (stat(folder.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return true;
    errno = ENOTDIR;
    return false;
  }
  if (errno != ENOENT) return false;
  const std::string parent = FolderOf(folder);
  if (parent != folder && !MakeFolders(parent)) return false;
  if (mkdir(folder.c_str(), 0700) != 0) return errno == EEXIST;
  // The umask may have taken bits away; the folder holds private settings
  // and must not be wider than 0700 either.
  return chmod(folder.c_str(), 0700) == 0;
}

std::string ProfileTemporaryPrefix(const std::string& target) { return NameOf(target) + kTemporaryTag; }

ProfileReadResult ReadProfileFile(const std::string& path, std::string* content, std::string* why) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    SetWhy(why, SystemReason(errno));
    return errno == ENOENT ? ProfileReadResult::Missing : ProfileReadResult::Failed;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    SetWhy(why, "not a regular file");
    close(fd);
    return ProfileReadResult::Failed;
  }
  if (static_cast<std::size_t>(info.st_size) > kMaxProfileFileSize) {
    SetWhy(why, kProfileFileTooLarge);
    close(fd);
    return ProfileReadResult::Failed;
  }
  std::string text;
  char buffer[8192];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      SetWhy(why, SystemReason(errno));
      close(fd);
      return ProfileReadResult::Failed;
    }
    if (text.size() + static_cast<std::size_t>(n) > kMaxProfileFileSize) {
      SetWhy(why, kProfileFileTooLarge);
      close(fd);
      return ProfileReadResult::Failed;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  *content = std::move(text);
  return ProfileReadResult::Read;
}

bool ReplaceProfileFile(const std::string& path, std::string_view content, const ProfileWriteHook& hook,
                        std::string* why) {
  // The reader would refuse such a file at every later start.
  if (content.size() > kMaxProfileFileSize) {
    SetWhy(why, kProfileFileTooLarge);
    return false;
  }
  std::string target;
  if (!ResolveTarget(path, &target)) {
    SetWhy(why, SystemReason(errno));
    return false;
  }
  const std::string folder = FolderOf(target);
  if (!MakeFolders(folder)) {
    SetWhy(why, SystemReason(errno));
    return false;
  }
  RemoveStaleTemporaries(target);

  std::string temporary = folder + "/" + ProfileTemporaryPrefix(target) + std::string(kTemporaryRandomLength, 'X');
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    SetWhy(why, SystemReason(errno));
    return false;
  }
  // Held until the file is renamed or removed, and dropped by the kernel when
  // the writer dies: a later writer removes only an unlocked one.
  flock(fd, LOCK_EX);
  if (hook) hook(ProfileWriteStep::TemporaryCreated);
  int error = 0;
  if (fchmod(fd, 0600) != 0 || !WriteAll(fd, content) || fsync(fd) != 0) error = errno;
  if (error == 0 && hook) hook(ProfileWriteStep::TemporaryWritten);
  if (error == 0) {
    if (hook) hook(ProfileWriteStep::BeforeRename);
    if (rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  }
  if (error != 0) {
    unlink(temporary.c_str());
    close(fd);
    SetWhy(why, SystemReason(error));
    return false;
  }
  if (hook) hook(ProfileWriteStep::Renamed);
  close(fd);
  SyncFolder(folder);
  return true;
}
