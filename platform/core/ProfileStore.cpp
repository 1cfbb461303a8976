/*
 * Turns each setting call into a pass over the whole file. Getters go through ReadStored, which
 * parses the file afresh; setters check the names, wrap their edit in a function and hand it to
 * Update. Update runs the edit on newly read text or, between BeginBatch and CommitBatch, queues
 * it. Failed writes leave their reason through Fail, while failed reads only yield the default.
 */
#include "platform/core/ProfileStore.h"

#include <cstring>
#include <string_view>

#include "platform/core/ProfileFile.h"
#include "platform/core/ProfileLocation.h"
#include "platform/core/ProfileText.h"
#include "platform/core/ProfileValue.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool HasControlBytes(std::string_view s) {
  for (char ch : s) {
    const unsigned char c = static_cast<unsigned char>(ch);
    // Without the unsigned cast, bytes from 0x80 up, as in UTF-8 names, would be negative where
    // char is signed and be refused. Tab is refused here too, unlike in ProfileText.
    if (c < 0x20 || c == 0x7F) return true;
  }
  return false;
}

// Needs a non-empty view, since front() and back() are undefined otherwise; both callers turn
// empty names away first.
bool HasEdgeBlanks(std::string_view s) { return IsBlank(s.front()) || IsBlank(s.back()); }

// Names are written into the file as they are, so they must read back as the
// same name: no line breaks or control bytes, no blanks at the ends, nothing
// that would make the line a header, a comment or a different entry.
bool IsSectionName(const char* name) {
  if (name == nullptr || name[0] == '\0') return false;
  const std::string_view s(name);
  return !HasControlBytes(s) && !HasEdgeBlanks(s) && s.find_first_of("[]") == std::string_view::npos;
}

bool IsEntryName(const char* name) {
  if (name == nullptr || name[0] == '\0') return false;
  const std::string_view s(name);
  // An '=' would move the split: the name "a=b" with value 1 gives the line "a=b=1", which reads
  // back as entry "a" with value "b=1".
  return !HasControlBytes(s) && !HasEdgeBlanks(s) && s.find('=') == std::string_view::npos &&
         s.front() != '[' && s.front() != ';' && s.front() != '#';
}

}  // namespace

ProfileStore::ProfileStore(const std::string& registryKey, const std::string& appName)
    : filePath_(ProfileFilePath(registryKey, appName)) {}

ProfileStore ProfileStore::AtPath(std::string filePath) { return ProfileStore(ExactPath{}, std::move(filePath)); }

bool ProfileStore::ReadStored(const char* section, const char* entry, std::string* stored) const {
  if (filePath_.empty() || !IsSectionName(section) || !IsEntryName(entry)) return false;
  std::string content;
  if (ReadProfileFile(filePath_, &content) != ProfileReadResult::Read) return false;
  ProfileText text;
  text.Parse(content);
  // The pointer leads into the local `text`, so the value must be copied out before returning.
  const std::string* value = text.FindValue(section, entry);
  if (value == nullptr) return false;
  *stored = *value;
  return true;
}

void ProfileStore::SetBeforeRenameHookForTesting(std::function<void()> hook) {
  // Calling an empty std::function throws, so an empty hook clears the slot instead of being
  // wrapped.
  if (!hook) {
    writeHook_ = {};
    return;
  }
  writeHook_ = [hook = std::move(hook)](ProfileWriteStep step) {
    if (step == ProfileWriteStep::BeforeRename) hook();
  };
}

ProfileReadResult ProfileStore::Probe(std::string* why) const {
  if (filePath_.empty()) {
    if (why != nullptr) *why = "no folder for the settings could be found";
    return ProfileReadResult::Failed;
  }
  std::string content;
  return ReadProfileFile(filePath_, &content, why);
}

// A later success does not reset the reason, so it is only meaningful right after a call that
// returned false.
bool ProfileStore::Fail(const std::string& why) {
  lastProblem_ = why;
  return false;
}

void ProfileStore::BeginBatch() {
  batching_ = true;
  // Starting again before a commit drops the writes collected so far.
  batch_.clear();
}

bool ProfileStore::CommitBatch() {
  // Must come before Update, which would otherwise queue the combined change again and report
  // success with nothing written.
  batching_ = false;
  // The batch is emptied whatever the outcome: after a failed commit the caller has to repeat the
  // writes, as a second CommitBatch finds none and returns true.
  std::vector<std::function<void(ProfileText&)>> changes = std::move(batch_);
  batch_.clear();
  if (changes.empty()) return true;
  return Update([&changes](ProfileText& text) {
    // Run in the order of the calls, so the last write to an entry wins.
    for (const auto& change : changes) change(text);
  });
}

bool ProfileStore::Update(std::function<void(ProfileText&)> change) {
  if (batching_) {
    batch_.push_back(std::move(change));
    // True here means collected only; trouble with the file shows up at CommitBatch.
    return true;
  }
  if (filePath_.empty()) return Fail("no folder for the settings could be found");
  std::string content;
  std::string why;
  const ProfileReadResult read = ReadProfileFile(filePath_, &content, &why);
  // Missing is let through, so that the first write can create the file.
  if (read == ProfileReadResult::Failed) return Fail(why);
  ProfileText text;
  text.Parse(content);
  change(text);
  const std::string updated = text.Serialize();
  // An edit that changes nothing leaves the file untouched. A missing file is written even if the
  // text comes out empty.
  if (read == ProfileReadResult::Read && updated == content) return true;
  if (!ReplaceProfileFile(filePath_, updated, writeHook_, &why)) return Fail(why);
  return true;
}

UINT ProfileStore::GetProfileInt(const char* section, const char* entry, int defaultValue) const {
  std::string stored;
  DWORD value = 0;
  if (!ReadStored(section, entry, &stored) || !ParseProfileDword(stored, &value)) {
    return static_cast<UINT>(defaultValue);
  }
  return value;
}

bool ProfileStore::WriteProfileInt(const char* section, const char* entry, int value) {
  if (!IsSectionName(section) || !IsEntryName(entry)) return Fail("the name cannot be stored");
  // The change may run later, in a batch: it keeps copies of the names.
  return Update([section = std::string(section), entry = std::string(entry),
                 stored = FormatProfileDword(static_cast<DWORD>(value))](ProfileText& text) {
    text.SetValue(section, entry, stored);
  });
}

std::string ProfileStore::GetProfileString(const char* section, const char* entry, const char* defaultValue) const {
  std::string stored;
  std::string value;
  if (!ReadStored(section, entry, &stored) || !UnescapeProfileValue(stored, &value)) {
    return defaultValue == nullptr ? std::string() : std::string(defaultValue);
  }
  return value;
}

bool ProfileStore::WriteProfileString(const char* section, const char* entry, const char* value) {
  if (!IsSectionName(section)) return Fail("the section name cannot be stored");
  // Tested before IsEntryName, which refuses null and would make removing a section impossible.
  if (entry == nullptr) {
    return Update([section = std::string(section)](ProfileText& text) { text.RemoveSection(section); });
  }
  if (!IsEntryName(entry)) return Fail("the entry name cannot be stored");
  if (value == nullptr) {
    return Update([section = std::string(section), entry = std::string(entry)](ProfileText& text) {
      text.RemoveEntry(section, entry);
    });
  }
  // The limit applies to the escaped text, as that is what lands on the line. For "Mute", 4 + 1 +
  // 65531 bytes just fit into 65536.
  std::string stored = EscapeProfileValue(value);
  // A longer line would be kept but never read again.
  if (std::strlen(entry) + 1 + stored.size() > ProfileText::kMaxLineLength) return Fail("the value is too long");
  return Update([section = std::string(section), entry = std::string(entry), stored = std::move(stored)](
                    ProfileText& text) { text.SetValue(section, entry, stored); });
}
