// The application's settings, in place of the registry's
// HKEY_CURRENT_USER\Software\<key>\<app>: one file per application,
// $XDG_CONFIG_HOME/<key>/<app>.ini (see ProfileLocation.h), one "[section]"
// per registry section. The calls mirror the framework's profile calls.
//
// Every call reads the file afresh and every write replaces it whole (see
// ProfileFile.h), so entries written by anyone else, in this section or
// another, survive a write. A missing or unreadable file, a missing entry or
// a damaged line gives the caller's default. A write that fails returns
// false and leaves its reason in LastProblem(); Probe() tells whether the
// file can be read at all.
//
// Several writes that belong together go in a batch: BeginBatch, the writes,
// CommitBatch. They are then applied to the file in one replacement, so that
// a crash leaves either all of them or none.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/ProfileFile.h"
#include "platform/core/WinTypes.h"

class ProfileText;

class ProfileStore {
 public:
  // The store of the registry key `registryKey` (e.g. "Velta") and the
  // application `appName` (the executable's name without extension).
  ProfileStore(const std::string& registryKey, const std::string& appName);
  // A store on a file of the caller's choice.
  static ProfileStore AtPath(std::string filePath);

  // Empty when no place for the file could be found: reads then give the
  // defaults and writes fail.
  const std::string& FilePath() const { return filePath_; }

  // The stored DWORD. -1 written with WriteProfileInt comes back as
  // 0xFFFFFFFF, which a caller that reads it as signed sees as -1.
  UINT GetProfileInt(const char* section, const char* entry, int defaultValue) const;
  bool WriteProfileInt(const char* section, const char* entry, int value);

  // A null default gives an empty string.
  std::string GetProfileString(const char* section, const char* entry, const char* defaultValue = nullptr) const;
  // A null `value` removes the entry; a null `entry` removes the whole section.
  bool WriteProfileString(const char* section, const char* entry, const char* value);

  // From here on, writes are collected (their names checked at once) and
  // the file is left alone until CommitBatch.
  void BeginBatch();
  // Applies every write collected since BeginBatch to the file as it is now,
  // in one replacement. True when they are all stored (or there were none).
  bool CommitBatch();

  // Whether the file can be read: Read, Missing (nothing stored yet) or
  // Failed, with `why` saying why ("larger than 1 MB", "not a regular file",
  // the system's reason).
  ProfileReadResult Probe(std::string* why) const;
  // Why the last write that failed failed (the system's reason, or a reason
  // of the store's own); empty while no write has failed.
  const std::string& LastProblem() const { return lastProblem_; }

  // Called after the new file is written and flushed, before it replaces the
  // old one: tests stop a write there to see that nothing is lost.
  void SetBeforeRenameHookForTesting(std::function<void()> hook);
  // Called at every step of a replacement (ProfileFile.h).
  void SetWriteHookForTesting(ProfileWriteHook hook) { writeHook_ = std::move(hook); }

 private:
  struct ExactPath {};
  ProfileStore(ExactPath, std::string filePath) : filePath_(std::move(filePath)) {}

  // The stored (escaped) text of an entry; false when it cannot be read.
  bool ReadStored(const char* section, const char* entry, std::string* stored) const;
  // Reads the file, lets `change` edit its text and writes it back when the
  // text changed. False when the file exists but cannot be read (it is left
  // alone rather than replaced by what little we know) or the write fails.
  // In a batch, the change is only collected.
  bool Update(std::function<void(ProfileText&)> change);
  bool Fail(const std::string& why);

  std::string filePath_;
  ProfileWriteHook writeHook_;
  bool batching_ = false;
  std::vector<std::function<void(ProfileText&)>> batch_;
  std::string lastProblem_;
};
