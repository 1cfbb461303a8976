#include "platform/core/ProfileStore.h"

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
    if (c < 0x20 || c == 0x7F) return true;
  }
  return false;
}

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
  const std::string* value = text.FindValue(section, entry);
  if (value == nullptr) return false;
  *stored = *value;
  return true;
}

bool ProfileStore::Update(const std::function<void(ProfileText&)>& change) {
  if (filePath_.empty()) return false;
  std::string content;
  const ProfileReadResult read = ReadProfileFile(filePath_, &content);
  if (read == ProfileReadResult::Failed) return false;
  ProfileText text;
  text.Parse(content);
  change(text);
  const std::string updated = text.Serialize();
  if (read == ProfileReadResult::Read && updated == content) return true;
  return ReplaceProfileFile(filePath_, updated, beforeRename_);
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
  if (!IsSectionName(section) || !IsEntryName(entry)) return false;
  const std::string stored = FormatProfileDword(static_cast<DWORD>(value));
  return Update([&](ProfileText& text) { text.SetValue(section, entry, stored); });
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
  if (!IsSectionName(section)) return false;
  if (entry == nullptr) {
    return Update([&](ProfileText& text) { text.RemoveSection(section); });
  }
  if (!IsEntryName(entry)) return false;
  if (value == nullptr) {
    return Update([&](ProfileText& text) { text.RemoveEntry(section, entry); });
  }
  const std::string stored = EscapeProfileValue(value);
  return Update([&](ProfileText& text) { text.SetValue(section, entry, stored); });
}
