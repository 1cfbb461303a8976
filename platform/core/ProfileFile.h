// Reading and replacing the settings file as a whole.
//
// A replacement never leaves a half-written file behind: the new text goes to
// a temporary file in the same folder, is flushed to the disk, and is then
// renamed over the old file. Whatever fails before the rename (a full disk, a
// read-only folder, a crash) leaves the old file as it was.
//
// Temporary files are named "<file name>.tmp-XXXXXX" (six random characters)
// and are locked (flock) by their writer for as long as it works on them. One
// that a crashed writer left behind is removed by the next replacement: a
// file of that name that is older than the running process and that nobody
// holds locked.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

enum class ProfileReadResult {
  Read,     // *content holds the whole file
  Missing,  // no file there: nothing stored yet
  Failed,   // there is something that cannot be read (not a file, no access, I/O error, too big)
};

// Nothing our settings need comes near this; a bigger file is not ours.
constexpr std::size_t kMaxProfileFileSize = 1024 * 1024;
// Why a file over that size is neither read nor replaced.
constexpr const char* kProfileFileTooLarge = "larger than 1 MB";

// mkdir -p with mode 0700 for every folder it makes; folders that already
// exist keep their modes. False, with errno set, when `folder` is not a
// folder afterwards.
bool MakeFolders(const std::string& folder);

// `why`, when given, receives the reason of a failure: the system's
// ("Permission denied"), "not a regular file" or kProfileFileTooLarge.
ProfileReadResult ReadProfileFile(const std::string& path, std::string* content, std::string* why = nullptr);

// The points of a replacement at which tests stop the writer.
enum class ProfileWriteStep { TemporaryCreated, TemporaryWritten, BeforeRename, Renamed };
using ProfileWriteHook = std::function<void(ProfileWriteStep)>;

// Creates the missing folders of `path` (mode 0700), writes `content` to a
// new temporary file (mode 0600) beside it, flushes it, and renames it over
// `path`; `hook`, when given, is called at each step. A symbolic link at
// `path` is kept: its target is replaced, and created when the link leads
// nowhere yet. Stale temporary files beside the target are removed first.
// False, with the old file untouched and no temporary file left, on failure;
// `why` then gets the system's reason (or kProfileFileTooLarge for content
// that the reader would refuse).
bool ReplaceProfileFile(const std::string& path, std::string_view content, const ProfileWriteHook& hook = {},
                        std::string* why = nullptr);

// The name a temporary file of `target` starts with ("velta.ini.tmp-").
std::string ProfileTemporaryPrefix(const std::string& target);
