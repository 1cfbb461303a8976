// The settings file parser on any bytes: the text reads and writes back byte for byte, changing one value changes
// that value and no other, and every stored value either unescapes or is refused.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/ProfileText.h"
#include "platform/core/ProfileValue.h"

namespace {

void Require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
  }
}

constexpr const char* Sections[] = {"Params", "Other"};
constexpr const char* Entries[] = {"FntSizSel", "Mute", "LastTextPath", "A"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  ProfileText text;
  text.Parse(file);
  Require(text.Serialize() == file, "the text did not write back byte for byte");

  for (const char* section : Sections) {
    for (const char* entry : Entries) {
      if (const std::string* stored = text.FindValue(section, entry)) {
        std::string raw;
        if (UnescapeProfileValue(*stored, &raw)) {
          Require(raw.find('\0') == std::string::npos, "a NUL came out of a value");
        }
        DWORD number = 0;
        ParseProfileDword(*stored, &number);
      }
    }
  }

  // One value changed, by the last byte's choice: it reads back, and nothing else moved.
  const std::uint8_t choice = size > 0 ? data[size - 1] : 0;
  const char* section = Sections[choice % 2];
  const char* entry = Entries[(choice / 2) % 4];
  const std::string value = EscapeProfileValue(std::string("v\r\n\\ ") + std::to_string(choice));
  ProfileText changed;
  changed.Parse(file);
  changed.SetValue(section, entry, value);
  ProfileText reread;
  reread.Parse(changed.Serialize());
  for (const char* s : Sections) {
    for (const char* e : Entries) {
      const std::string* after = reread.FindValue(s, e);
      if (s == section && e == entry) {
        Require(after != nullptr && *after == value, "the changed value did not read back");
        continue;
      }
      const std::string* before = text.FindValue(s, e);
      Require((before == nullptr) == (after == nullptr) && (before == nullptr || *before == *after),
              "another value changed");
    }
  }
  return 0;
}
