// Reading and replacing the settings file as a whole.
//
// A replacement never leaves a half-written file behind: the new text goes to
// a temporary file in the same folder, is flushed to the disk, and is then
// renamed over the old file. Whatever fails before the rename (a full disk, a
// read-only folder, a crash) leaves the old file as it was.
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

// mkdir -p with mode 0700 for every folder it makes; folders that already
// exist keep their modes. False when `folder` is not a folder afterwards.
bool MakeFolders(const std::string& folder);

ProfileReadResult ReadProfileFile(const std::string& path, std::string* content);

// Creates the missing folders of `path` (mode 0700), writes `content` to a
// new temporary file (mode 0600) beside it, flushes it, calls `beforeRename`
// when given (tests use it to stop the write at that point), and renames it
// over `path`. A symbolic link at `path` is kept: its target is replaced.
// False, with the old file untouched and no temporary file left, on failure.
bool ReplaceProfileFile(const std::string& path, std::string_view content,
                        const std::function<void()>& beforeRename = {});
